/*
 * Repaints white whatever a rectangular clip let through around an elliptic label.
 * DrawLabelShapeOverlay has MakeWhiteCellBitmap move the window origin and build a small white
 * DIB, then stretches that one picture twice through PaintWhite: first over the label with the
 * shape inverted, then over its hole, if it has one. The second pass relies on the origin set by
 * the first step.
 */
#include "document/CellOverlay.h"

#include "document/CellShapes.h"
#include "document/VexaroDoc.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "images/ImageAdjustSettings.h"
#include "platform/gdi/CDC.h"
#include "print/SheetForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

// Cuts the picture to an ellipse over the whole rectangle and leaves everything else alone.
const ImageAdjustSettings& EllipseRecord() {
    static const ImageAdjustSettings record = [] {
        ImageAdjustSettings s;
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        s.keyColours[0] = 0xFFFFFF;
        s.keyColours[1] = s.keyColours[2] = s.keyColours[3] = 0xFFFFFFFF;
        s.frameShapeKind = 1;
        s.frameWidth = 100;
        s.frameHeight = 100;
        s.gamma = 1.0;
        s.fadeStrength = 50;
        return s;
    }();
    return record;
}

RECT ToRect(const DRect& r) {
    return RECT{Trunc(r.left), Trunc(r.top), Trunc(r.right), Trunc(r.bottom)};
}

// outside: white where the rectangle lies outside its ellipse; else inside the ellipse.
void PaintWhite(CDC* dc, CDIB& white, const DRect& rect, bool outside) {
    // The flag lives on the picture, which both passes share, so it is set anew for each draw.
    white.m_bInvertShape = outside ? 1 : 0;
    white.Draw(dc, ToRect(rect), &EllipseRecord(), 0, 0, dc->IsPrinting(), TRUE, FALSE, 0, FALSE,
               FALSE);
}

} // namespace

HGLOBAL CellOverlay::MakeWhiteCellBitmap(CDC* dc, double width, double height, DRect* rectOut,
                                         double x, double y) const {
    // The origin moves before the allocation, so it stays moved even when null is returned.
    CellShapes(m_form, 1).PlaceCell(dc, x, y, width, height);
    *rectOut = DRect{0.0, 0.0, width, height};
    // One pixel a millimetre is plenty for a picture of one colour; a label under a millimetre
    // still gets its pixel.
    HGLOBAL dib = AllocDib(std::max(1, Trunc(width) / 10), std::max(1, Trunc(height) / 10), 1);
    if (!dib) {
        return nullptr;
    }
    DibLock lock(dib);
    RGBQUAD* table = DibColorTable(lock.header());
    // Index 0 is white, so pixel bits of zero read as white.
    table[0] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    table[1] = RGBQUAD{0, 0, 0, 0};
    return dib;
}

void CellOverlay::DrawLabelShapeOverlay(CDC* dc, const LabelCell& label, double x, double y,
                                        double width, double height, int shapeKind,
                                        int printMarginFlag) const {
    const bool printing = dc->IsPrinting();
    double margin = printing && printMarginFlag ? kPrintMargin : 0;
    // A label with a radius uses its own margin, even when the print margin was chosen above.
    if (label.radius != 0) {
        margin = label.Margin();
    }
    const double w = width + 2 * margin;
    const double h = height + 2 * margin;
    DRect rect;
    // The grown size is placed at the label's own (x, y), which pushes its centre right and down
    // by the margin. With width 1200 and margin 30, w is 1260 and the shifted rectangle runs from
    // -660 to 600, centred on -30.
    HGLOBAL block = MakeWhiteCellBitmap(dc, w, h, &rect, x, y);
    if (!block) {
        return;
    }
    CDIB white;
    if (white.Attach(block) != 0) {
        // Until Attach succeeds the block still belongs to this method.
        GlobalFree(block);
        return;
    }
    // The label's centre lies margin units up and left of the placed cell's centre.
    rect.left -= margin + w / 2;
    rect.right -= margin + w / 2;
    rect.top -= margin + h / 2;
    rect.bottom -= margin + h / 2;
    rect.InflateRect(printing ? 1 : 5, printing ? 1 : 5);
    PaintWhite(dc, white, rect, true);

    DRect hole;
    if (label.holeDiameter > 0) {
        const double r = label.holeDiameter / 2;
        hole = DRect{-margin - r, -margin - r, -margin + r, -margin + r};
    } else if ((shapeKind == 3 || shapeKind == 4) && label.FirstDecoration()) {
        const FORMDATA_DECO& deco = *label.FirstDecoration();
        // Half the grown size already includes the margin, so no separate shift is needed here.
        const double dx = Trunc(w) / 2;
        const double dy = Trunc(h) / 2;
        hole = DRect{deco.x1 - dx, deco.y1 - dy, deco.x2 - dx, deco.y2 - dy};
    } else {
        return;
    }
    // Shrinking keeps the white off the hole's rim: printed without margin, a diameter of 150
    // paints -74 to 74.
    const double inset = margin + (printing ? 1 : 6);
    hole.DeflateRect(inset, inset);
    PaintWhite(dc, white, hole, false);
}

HGLOBAL CVexaroDoc::MakeWhiteCellBitmap(CDC* dc, double width, double height, DRect* rectOut,
                                        double x, double y) const {
    return CellOverlay(form).MakeWhiteCellBitmap(dc, width, height, rectOut, x, y);
}

void CVexaroDoc::DrawLabelShapeOverlay(CDC* dc, const CVxPartsList* page, double x, double y,
                                       double width, double height, int shapeKind,
                                       int printMarginFlag) const {
    // Size and shape kind come from the caller, the rest from the page's label.
    CellOverlay(form).DrawLabelShapeOverlay(dc, GetLabelCell(page), x, y, width, height, shapeKind,
                                            printMarginFlag);
}
