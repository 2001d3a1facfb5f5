/*
 * Places, scales, turns and archives a single label that carries its own corner and size.
 * CSheetForm calls these through its item list, passing the paper size from before a turn.
 */
#include "print/SheetFormFreeItem.h"

#include "platform/base/CArchive.h"
#include "print/SheetFormArchive.h"

DRect CSheetFormFreeItem::LabelRect() const {
    DRect r{x, y, x + labelWidth, y + labelHeight};
    if (bleed != 0) {
        // The margin goes on every side: 25 hundredths move each edge out by 0.25 units.
        r.InflateRect(bleed / 100.0, bleed / 100.0);
    }
    return r;
}

void CSheetFormFreeItem::Scale(int factor) {
    labelWidth *= factor;
    labelHeight *= factor;
    x *= factor;
    y *= factor;
    for (FORMDATA_DECO& deco : decorations) {
        deco.Scale(factor);
    }
    holeDiameter *= factor;
    bleed *= static_cast<UINT>(factor);
}

// On a paper of 2100 by 2970, a label of 500 by 300 at (100, 200) goes anticlockwise to (200,
// 1500) and clockwise to (2470, 100), and becomes 300 by 500.
void CSheetFormFreeItem::Rotate(BOOL anticlockwise, double paperWidth, double paperHeight) {
    const double w = labelWidth;
    const double h = labelHeight;
    const double oldX = x;
    const double oldY = y;
    if (anticlockwise) {
        x = oldY;
        y = paperWidth - (oldX + w);
    } else {
        x = paperHeight - (oldY + h);
        y = oldX;
    }
    labelWidth = h;
    labelHeight = w;
    for (FORMDATA_DECO& deco : decorations) {
        deco.Rotate(anticlockwise, w, h);
    }
}

void CSheetFormFreeItem::Store(CArchive& ar) const {
    ar << shape << labelWidth << labelHeight << x << y;
    WriteFormHoleBlock(ar, holeDiameter, reservedBlock);
    WriteFormDecorations(ar, decorations);
    // The margin comes last here, whereas a label group stores it ahead of the hole block.
    ar << bleed;
}

void CSheetFormFreeItem::Load(CArchive& ar) {
    ar >> shape >> labelWidth >> labelHeight >> x >> y;
    ReadFormHoleBlock(ar, holeDiameter, reservedBlock);
    ReadFormDecorations(ar, decorations);
    ar >> bleed;
}
