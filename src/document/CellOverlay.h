// The white overlay of elliptic and CD labels on a sheet. A block that cannot be clipped to its
// label's ellipse (a metafile sets its own clip while it plays) is clipped to the label's
// rectangle instead; afterwards the corners outside the ellipse and the hole of a CD label are
// painted white again with a white picture cut to an ellipse.
#pragma once

#include "document/LabelCell.h"
#include "engine/DRect.h"
#include "platform/base/GlobalMemory.h"

class CDC;
class CSheetForm;

class CellOverlay {
public:
    explicit CellOverlay(const CSheetForm& form) : m_form(form) {}

    // Places a width × height cell whose top-left corner is at (x, y) on the paper (its centre
    // becomes the logical origin), sets rectOut to (0, 0, width, height) and answers an all-white
    // 1-bit packed DIB of one pixel a millimetre. Null when memory runs out.
    HGLOBAL MakeWhiteCellBitmap(CDC* dc, double width, double height, DRect* rectOut, double x,
                                double y) const;
    // Paints white what lies outside the ellipse of the label at (x, y) with size (width,
    // height), grown by its margin, and inside its hole. Leaves the cell's window origin set:
    // the caller restores the DC.
    void DrawLabelShapeOverlay(CDC* dc, const LabelCell& label, double x, double y, double width,
                               double height, int shapeKind, int printMarginFlag) const;

private:
    const CSheetForm& m_form;
};
