/*
 * Draws a paper form as a scaled picture, and one label's outline on its own, on a device context.
 * SetPreviewMapping fits the sheet into a box and puts logical (0, 0) at the sheet's centre;
 * DrawPreview and DrawLabelOutline start from that origin and call MoveOriginToCorner, so that
 * form coordinates multiplied by PreviewScale can be used as they are. ForEachLabel turns grid
 * groups and free items into one numbered sequence of labels, and both drawing methods count along
 * it. A turned view is made by rotating a copy of the form and drawing the copy as it is.
 */
#include "engine/Geometry.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "print/SheetForm.h"

#include <algorithm>
#include <cmath>

namespace {

// Coordinates stay well inside what a device context can map, whatever a form file says.
constexpr double kMaxPreviewCoord = 134217727.0;

// The clamp comes before the conversion, because a double outside the int range has no defined int
// value: 1e12 comes out as 134217727. The difference of two such results still fits an int, which
// DrawShape needs for its widths and heights.
int PreviewCoord(double v) {
    return TruncateToInt(std::clamp(v, -kMaxPreviewCoord, kMaxPreviewCoord));
}

RECT TruncatedRect(const DRect& r) {
    return RECT{PreviewCoord(r.left), PreviewCoord(r.top), PreviewCoord(r.right),
                PreviewCoord(r.bottom)};
}

// One label as the preview sees it: its cut line, shape, bleed, hole and decorations.
struct PreviewLabel {
    // In the form's own units, measured from the sheet's corner and not yet scaled.
    DRect cut;
    int shape = 0;
    // Hundredths of a form unit: 300 is a bleed of 3.0.
    UINT bleed = 0;
    double holeDiameter = 0.0;
    // Points into the form's item, so it holds while the form's items stay unchanged.
    const std::vector<FORMDATA_DECO>* decorations = nullptr;
};

// Calls visit for every label in label order until it returns false.
template <typename Visit>
void ForEachLabel(const CSheetForm& form, Visit visit) {
    // Label numbers come from this order: items as stored, then row by row, then column by column.
    // In a single group of 2 rows and 3 columns, the first label of the second row is number 3.
    for (const SheetFormEntry& e : form.items) {
        // An entry whose type does not fit the form's kind is skipped and takes no number.
        if (const auto* g = form.IsFixedGrid() ? std::get_if<CSheetFormItem>(&e) : nullptr) {
            for (double y : g->rowPositions) {
                for (double x : g->columnPositions) {
                    const PreviewLabel label{DRect{x, y, x + g->labelWidth, y + g->labelHeight},
                                             g->shape, g->bleed, g->holeDiameter, &g->decorations};
                    if (!visit(label)) {
                        return;
                    }
                }
            }
        } else if (const auto* f = form.IsFree() ? std::get_if<CSheetFormFreeItem>(&e) : nullptr) {
            const PreviewLabel label{DRect{f->x, f->y, f->x + f->labelWidth, f->y + f->labelHeight},
                                     f->shape, f->bleed, f->holeDiameter, &f->decorations};
            if (!visit(label)) {
                return;
            }
        }
    }
}

// Scaling is done in double, so rounding to whole units happens once, later, in TruncatedRect.
DRect Scaled(const DRect& r, double s) {
    return DRect{r.left * s, r.top * s, r.right * s, r.bottom * s};
}

} // namespace

void CSheetForm::SetPreviewMapping(CDC* dc, const RECT& box, const double* offset,
                                   BOOL exchange) const {
    const int s = PreviewScale();
    // An extent of 0 is not usable in a mapping, so a sheet without size still gets 1.
    int extX = std::max(1, PreviewCoord(width * s));
    int extY = std::max(1, PreviewCoord(height * s));
    // For a view turned by a quarter, the sheet's height runs across the box.
    if (exchange) {
        std::swap(extX, extY);
    }
    // MM_ISOTROPIC keeps circles round by shrinking one viewport extent to match the other. It
    // works from the window extent, so SetWindowExt has to come before SetViewportExt.
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(extX, extY);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportExt(std::max(1, static_cast<int>(box.right - box.left)),
                       std::max(1, static_cast<int>(box.bottom - box.top)));
    // Logical (0, 0) lands in the middle of the box; the drawing methods rely on this.
    dc->SetViewportOrg((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    if (offset) {
        // The sign is reversed because moving the window origin to -10 shows logical 0 ten units
        // further right, so a positive offset moves the picture right and down.
        dc->OffsetWindowOrg(-PreviewCoord(offset[0] * s), -PreviewCoord(offset[1] * s));
    }
}

// Expects the origin at the sheet's centre. With a scaled width of 2100, logical x = 0 moves 1050
// units to the left, onto the sheet's edge. The shift adds up when repeated, so callers enclose it
// in SaveDC and RestoreDC.
void CSheetForm::MoveOriginToCorner(CDC* dc) const {
    const int s = PreviewScale();
    dc->OffsetWindowOrg(PreviewCoord(width * s) / 2, PreviewCoord(height * s) / 2);
}

// Draws with the pen that is selected at the time. Without a brush the inside is left open, so
// that lines drawn earlier stay visible.
void CSheetForm::DrawShape(CDC* dc, const DRect& rect, int shape, CBrush* brush) {
    const RECT r = TruncatedRect(rect);
    CGdiObject* old = brush ? static_cast<CGdiObject*>(dc->SelectObject(brush))
                            : dc->SelectStockObject(NULL_BRUSH);
    switch (shape) {
    case 1:
    case 3:
        dc->Ellipse(&r);
        break;
    // Here the rectangle is not a box but the start and end point of a line.
    case 2:
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.bottom);
        break;
    case 4: {
        // A disc cut by two parallel edges: the rectangle inside the circle on its longer side,
        // and the circle inside the rectangle.
        RECT circle = r;
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        // The circle takes the longer side as its diameter and keeps the centre: for 100 by 60,
        // top and bottom each move out by 20, giving 100 by 100.
        if (h < w) {
            circle.top -= (w - h) / 2;
            circle.bottom += (w - h) / 2;
        } else {
            circle.left -= (h - w) / 2;
            circle.right += (h - w) / 2;
        }
        RECT device = circle;
        // Clip regions are measured in device units, unlike the drawing calls, so the box is
        // converted first.
        dc->LPtoDP(&device);
        // The first clip must be undone before the second is set, as RGN_AND would otherwise cut
        // the circle with both.
        int saved = dc->SaveDC();
        CRgn round;
        round.CreateEllipticRgnIndirect(&device);
        dc->SelectClipRgn(&round, RGN_AND);
        dc->Rectangle(&r);
        dc->RestoreDC(saved);
        device = r;
        dc->LPtoDP(&device);
        saved = dc->SaveDC();
        CRgn square;
        square.CreateRectRgnIndirect(&device);
        dc->SelectClipRgn(&square, RGN_AND);
        dc->Ellipse(&circle);
        dc->RestoreDC(saved);
        break;
    }
    case 7:
        // The corner ellipse is a fifth of each side: 20 by 10 for a box of 100 by 50.
        dc->RoundRect(r.left, r.top, r.right, r.bottom, (r.right - r.left) / 5,
                      (r.bottom - r.top) / 5);
        break;
    default:
        dc->Rectangle(&r);
        break;
    }
    dc->SelectObject(old);
}

void CSheetForm::DrawPreview(CDC* dc, BOOL asIs, BOOL innerInsets, BOOL anticlockwise,
                             const int* markedLabel, std::span<const int> hatched,
                             const COLORREF* paperColor) const {
    // The copy is drawn with innerInsets off, whatever the caller passed, and markedLabel and
    // hatched are counted in the copy's label order.
    if (!asIs) {
        CSheetForm turned(*this);
        turned.Rotate(anticlockwise);
        turned.DrawPreview(dc, TRUE, FALSE, anticlockwise, markedLabel, hatched, paperColor);
        return;
    }
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    const double s = PreviewScale();

    // The paper is drawn around the centre, so this has to happen before MoveOriginToCorner. Its
    // outline uses the pen the caller had selected.
    const int left = PreviewCoord(-(width * s / 2));
    const int top = PreviewCoord(-(height * s / 2));
    const RECT paper{left, top, PreviewCoord(left + width * s), PreviewCoord(top + height * s)};
    if (paperColor) {
        CBrush fill(*paperColor);
        dc->FillRect(&paper, &fill);
    }
    dc->MoveTo(paper.left, paper.top);
    dc->LineTo(paper.right, paper.top);
    dc->LineTo(paper.right, paper.bottom);
    dc->LineTo(paper.left, paper.bottom);
    dc->LineTo(paper.left, paper.top);
    MoveOriginToCorner(dc);

    // A pen of width 0 stays one pixel wide under any mapping.
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CBrush hatch(HS_FDIAGONAL, RGB(0, 0, 0));
    // Three device pixels are turned into logical units, so the mark looks equally thick at any
    // zoom. The minimum of 1 keeps the pen from becoming a hairline.
    SIZE redWidth{3, 3};
    dc->DPtoLP(&redWidth);
    CPen red(PS_SOLID, std::max(1, static_cast<int>(redWidth.cx)), RGB(255, 0, 0));
    CPen inner(PS_SOLID, 0, RGB(0, 0, 0));
    CPen grey(PS_SOLID, 0, RGB(128, 128, 128));
    CPen* callerPen = dc->SelectObject(&black);

    // A list shorter than the number of labels is allowed; labels beyond its end are not hatched.
    auto hatchedAt = [&](int index) {
        return index >= 0 && static_cast<size_t>(index) < hatched.size() && hatched[index] != 0;
    };
    const auto drawnDeco = [](int shape) { return shape != 0 && shape != 2 && shape != 7; };

    if (IsPlain()) {
        for (const SheetFormEntry& e : items) {
            const auto* deco = std::get_if<FORMDATA_DECO>(&e);
            if (!deco || !drawnDeco(deco->shape)) {
                continue;
            }
            dc->SelectObject(&black);
            // A sheet without labels counts as label 0 for hatching.
            DrawShape(dc, Scaled(DRect{deco->x1, deco->y1, deco->x2, deco->y2}, s), deco->shape,
                      hatchedAt(0) ? &hatch : nullptr);
        }
    } else {
        int index = 0;
        ForEachLabel(*this, [&](const PreviewLabel& label) {
            const double b = label.bleed / 100.0;
            DRect outer = label.cut;
            outer.InflateRect(b, b);
            CBrush* brush = hatchedAt(index) ? &hatch : nullptr;
            const bool marked = markedLabel && *markedLabel == index;
            // Without bleed the outer line and the cut line coincide, so the cut line is drawn
            // separately just for labels that have one.
            if (label.bleed != 0) {
                dc->SelectObject(&black);
                DrawShape(dc, Scaled(label.cut, s), label.shape, nullptr);
            }
            dc->SelectObject(marked ? &red : callerPen);
            DrawShape(dc, Scaled(outer, s), label.shape, brush);

            // Hole and decorations are given from the label's own corner, so the origin moves
            // there. The call returns the former origin, which is set again below; otherwise the
            // shifts would add up from label to label.
            const CPoint origin = dc->OffsetWindowOrg(-PreviewCoord(label.cut.left * s),
                                                      -PreviewCoord(label.cut.top * s));
            const double w = label.cut.right - label.cut.left;
            const double h = label.cut.bottom - label.cut.top;
            if (label.holeDiameter > 0) {
                const double d = label.holeDiameter;
                // The inner circle lies one bleed inside the hole's edge: a hole of 15 with a
                // bleed of 1 gives 13.
                const double d2 = d - 2 * b;
                dc->SelectObject(&black);
                DrawShape(
                    dc,
                    Scaled(DRect{w / 2 - d / 2, h / 2 - d / 2, w / 2 + d / 2, h / 2 + d / 2}, s), 1,
                    nullptr);
                dc->SelectObject(&inner);
                DrawShape(
                    dc,
                    Scaled(DRect{w / 2 - d2 / 2, h / 2 - d2 / 2, w / 2 + d2 / 2, h / 2 + d2 / 2},
                           s),
                    1, nullptr);
            }
            for (const FORMDATA_DECO& deco : *label.decorations) {
                dc->SelectObject(deco.shape == 1 ? &black : &grey);
                DrawShape(dc, Scaled(DRect{deco.x1, deco.y1, deco.x2, deco.y2}, s), deco.shape,
                          nullptr);
                if (!drawnDeco(deco.shape)) {
                    continue;
                }
                DRect in{deco.x1, deco.y1, deco.x2, deco.y2};
                // A box shrinks by the bleed on all four sides. A decoration with no width or no
                // height changes along its length alone, as an inset across it would turn it
                // inside out.
                if (deco.x1 != deco.x2 && deco.y1 != deco.y2) {
                    in = DRect{deco.x1 + b, deco.y1 + b, deco.x2 - b, deco.y2 - b};
                } else if (deco.x1 == deco.x2) {
                    in = DRect{deco.x1, deco.y1 + b, deco.x2, deco.y2 - b};
                } else {
                    // With b = 2, a line from 10 to 40 becomes 12 to 38 with innerInsets and 8 to
                    // 42 without.
                    const double c = innerInsets ? b : -b;
                    in = DRect{deco.x1 + c, deco.y1, deco.x2 - c, deco.y2};
                }
                dc->SelectObject(&inner);
                DrawShape(dc, Scaled(in, s), deco.shape, nullptr);
            }
            dc->SetWindowOrg(origin);
            ++index;
            return true;
        });
    }
    // The pens above are local, and a pen must not be selected any more when it is destroyed.
    dc->SelectObject(callerPen);
    dc->RestoreDC(saved);
}

// Uses the mapping and label numbers of DrawPreview, and the pen the caller has selected. A number
// outside the sheet's labels draws nothing.
void CSheetForm::DrawLabelOutline(CDC* dc, BOOL asIs, BOOL anticlockwise, int index) const {
    if (!asIs) {
        CSheetForm turned(*this);
        turned.Rotate(anticlockwise);
        turned.DrawLabelOutline(dc, TRUE, anticlockwise, index);
        return;
    }
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    MoveOriginToCorner(dc);
    int current = 0;
    ForEachLabel(*this, [&](const PreviewLabel& label) {
        if (current++ != index) {
            return true;
        }
        DrawShape(dc, Scaled(label.cut, PreviewScale()), label.shape, nullptr);
        // Ends the walk, as the label has been found.
        return false;
    });
    dc->RestoreDC(saved);
}
