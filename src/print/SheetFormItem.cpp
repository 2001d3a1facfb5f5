/*
 * Handles a group of equal labels through two position lists rather than one entry per label. A
 * label's place is worked out from its index when asked for, while scaling and turning act on the
 * lists.
 */
#include "print/SheetFormItem.h"

#include "platform/base/CArchive.h"
#include "print/SheetFormArchive.h"

// The index must lie from 0 up to LabelCount() - 1, as GetLabelRect ensures. With 3 columns, index
// 7 is column 7 % 3 = 1 in row 7 / 3 = 2.
DRect CSheetFormItem::LabelRect(int index) const {
    const size_t columns = columnPositions.size();
    const double x = columnPositions[static_cast<size_t>(index) % columns];
    const double y = rowPositions[static_cast<size_t>(index) / columns];
    DRect r{x, y, x + labelWidth, y + labelHeight};
    if (bleed != 0) {
        r.InflateRect(bleed / 100.0, bleed / 100.0);
    }
    return r;
}

void CSheetFormItem::Scale(int factor) {
    labelWidth *= factor;
    labelHeight *= factor;
    for (double& v : columnPositions) {
        v *= factor;
    }
    for (double& v : rowPositions) {
        v *= factor;
    }
    for (FORMDATA_DECO& deco : decorations) {
        deco.Scale(factor);
    }
    holeDiameter *= factor;
    bleed *= static_cast<UINT>(factor);
}

// Columns become rows and the reverse, so labels are renumbered: with 2 columns and 5 rows, index
// 1 becomes index 5.
void CSheetFormItem::Rotate(BOOL anticlockwise, double paperWidth, double paperHeight) {
    const double w = labelWidth;
    const double h = labelHeight;
    std::vector<double> columns;
    std::vector<double> rows;
    if (anticlockwise) {
        columns = rowPositions;
        for (double x : columnPositions) {
            // The far edge of the label becomes its top. On a paper 2100 wide, columns 100 and
            // 1100 of width 900 give rows 1100 and 100, so ascending columns turn into descending
            // rows.
            rows.push_back(paperWidth - (x + w));
        }
    } else {
        for (double y : rowPositions) {
            columns.push_back(paperHeight - (y + h));
        }
        rows = columnPositions;
    }
    columnPositions = std::move(columns);
    rowPositions = std::move(rows);
    labelWidth = h;
    labelHeight = w;
    for (FORMDATA_DECO& deco : decorations) {
        deco.Rotate(anticlockwise, w, h);
    }
}

void CSheetFormItem::Store(CArchive& ar) const {
    ar << shape << labelWidth << labelHeight << reserved << bleed;
    WriteFormHoleBlock(ar, holeDiameter, reservedBlock);
    WriteFormPositions(ar, columnPositions);
    WriteFormPositions(ar, rowPositions);
    WriteFormDecorations(ar, decorations);
    ar << 0;
}

void CSheetFormItem::Load(CArchive& ar) {
    ar >> shape >> labelWidth >> labelHeight >> reserved >> bleed;
    // Compared as stored, before any change of unit: 9 is dropped and 10 stays.
    if (bleed < 10) {
        bleed = 0;
    }
    ReadFormHoleBlock(ar, holeDiameter, reservedBlock);
    ReadFormPositions(ar, columnPositions);
    ReadFormPositions(ar, rowPositions);
    ReadFormDecorations(ar, decorations);
    int trailer = 0;
    ar >> trailer;
}
