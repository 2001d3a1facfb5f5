/*
 * Draws label cells with GDI pens and brushes. One routine paints a single shape, mostly with the
 * pen already selected, and the others work out rectangles, pick pens and call it for the outline
 * with margin and hole, for a label's place on the sheet and for decorations. Cell rectangles are
 * laid around the origin and cut to whole units. Pens and brushes made here are deselected before
 * they go out of scope, since GDI does not delete one that is still selected in a context.
 */
#include "document/CellOutlines.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "print/SheetForm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <variant>

namespace {

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

void CornerMarks(CDC* dc, int l, int t, int r, int b) {
    // Each arm is a third of its side, at most 20 units: a 90 by 30 cell gets arms 20 wide and 10
    // tall.
    const int v = std::min((b - t) / 3, 20);
    const int h = std::min((r - l) / 3, 20);
    const POINT corners[4][3] = {{{l, t + v}, {l, t}, {l + h, t}},
                                 {{r - h, t}, {r, t}, {r, t + v}},
                                 {{r, b - v}, {r, b}, {r - h, b}},
                                 {{l + h, b}, {l, b}, {l, b - v}}};
    for (const auto& c : corners) {
        dc->MoveTo(c[0]);
        dc->LineTo(c[1]);
        dc->LineTo(c[2]);
    }
}

// The rectangle inside its circle, then the circle inside the rectangle.
void CircleCutRectangle(CDC* dc, int l, int t, int r, int b) {
    // The circle takes the longer side as diameter and shares the rectangle's centre: for x 0 to
    // 100 and y 0 to 60, side is 100, cl 0 and ct -20.
    const int side = std::max(r - l, b - t);
    const int cl = l + (r - l - side) / 2;
    const int ct = t + (b - t - side) / 2;
    POINT square[2] = {{cl, ct}, {cl + side, ct + side}};
    // Clip regions are in device pixels, unlike the drawing calls. The mapping may reverse an
    // axis, so the corners are put in order below.
    dc->LPtoDP(square, 2);
    CRgn circle;
    const int saved = dc->SaveDC();
    if (circle.CreateEllipticRgn(
            std::min(square[0].x, square[1].x), std::min(square[0].y, square[1].y),
            std::max(square[0].x, square[1].x), std::max(square[0].y, square[1].y))) {
        dc->SelectClipRgn(&circle, RGN_AND);
    }
    dc->Rectangle(l, t, r, b);
    dc->RestoreDC(saved);
    // The circle clip is gone by now; the second one, in logical units, trims the ellipse where it
    // leaves the rectangle.
    const int again = dc->SaveDC();
    dc->IntersectClipRect(l, t, r, b);
    dc->Ellipse(cl, ct, cl + side, ct + side);
    dc->RestoreDC(again);
}

// As DrawLabelShape draws them, these are the rectangle, the line and the rounded rectangle.
bool HasNoInset(int kind) {
    return kind == 0 || kind == 2 || kind == 7;
}

} // namespace

void CellOutlines::DrawLabelShape(CDC* dc, int left, int top, int right, int bottom, int shapeKind,
                                  int style, CBrush* fill) const {
    CBrush* oldBrush =
        fill ? dc->SelectObject(fill) : static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    CPen dotted;
    CPen* oldPen = nullptr;
    const bool round = shapeKind == 1 || shapeKind == 3 || shapeKind == 4;
    if (style == 3 && round && dotted.CreatePen(PS_DOT, 0, RGB(0, 0, 0))) {
        oldPen = dc->SelectObject(&dotted);
    }
    switch (shapeKind) {
    case 1:
    case 3:
        dc->Ellipse(left, top, right, bottom);
        break;
    case 2:
        dc->MoveTo(left, top);
        dc->LineTo(right, bottom);
        break;
    case 4:
        CircleCutRectangle(dc, left, top, right, bottom);
        break;
    case 7:
        dc->RoundRect(left, top, right, bottom, (right - left) / 5, (bottom - top) / 5);
        break;
    default:
        if (style == 3) {
            CornerMarks(dc, left, top, right, bottom);
        } else {
            dc->Rectangle(left, top, right, bottom);
        }
        break;
    }
    if (oldPen) {
        dc->SelectObject(oldPen);
    }
    dc->SelectObject(oldBrush);
}

void CellOutlines::DrawCellOutlines(CDC* dc, const LabelCell& label, int width, int style,
                                    CBrush* fill) const {
    if (style == 0) {
        return;
    }
    const COLORREF colour = width < 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const int pixels = std::abs(width);
    int penWidth = 0;
    // A pen of width 0 is one device pixel wide under any mapping, and printing keeps to it.
    // Otherwise the pixels are turned into the logical units CreatePen expects, with abs covering
    // a reversed axis.
    if (pixels >= 1 && !dc->IsPrinting()) {
        SIZE s{pixels, pixels};
        dc->DPtoLP(&s);
        penWidth = std::abs(s.cx);
    }
    CPen main;
    CPen inner;
    CPen edge;
    if (style == 2) {
        main.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        inner.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    } else {
        main.CreatePen(PS_SOLID, penWidth, colour);
        inner.CreatePen(PS_SOLID, 0, colour);
    }
    edge.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&main);
    if (label.plain) {
        const int l = -Trunc(label.width / 2);
        const int t = -Trunc(label.height / 2);
        DrawLabelShape(dc, l, t, l + Trunc(label.width), t + Trunc(label.height), 0, style, fill);
    } else {
        const int w = Trunc(label.width);
        const int h = Trunc(label.height);
        // The far edge is this one plus the size, not its mirror image, so odd sizes keep their
        // full width: 101 runs from -50 to 51.
        const int l = -(w / 2);
        const int t = -(h / 2);
        const int r = label.Margin();
        if (label.radius != 0) {
            dc->SelectObject(&edge);
            DrawLabelShape(dc, l, t, l + w, t + h, label.shape, style, fill);
            dc->SelectObject(&main);
        }
        // Grown by the margin on each side: w of 100 and r of 5 run from -55 to 55.
        DrawLabelShape(dc, l - r, t - r, l + w + r, t + h + r, label.shape, style, fill);
        if (label.holeDiameter > 0) {
            const int d = Trunc(label.holeDiameter);
            const int hl = -(d / 2);
            dc->SelectObject(&edge);
            DrawLabelShape(dc, hl, hl, hl + d, hl + d, 1, style, fill);
            dc->SelectObject(&inner);
            // Here the margin goes inward, into the hole: a diameter of 40 with r of 5 gives -20
            // to 20 dotted, then -15 to 15.
            DrawLabelShape(dc, hl + r, hl + r, hl + d - r, hl + d - r, 1, style, fill);
        }
    }
    dc->SelectObject(old);
}

void CellOutlines::DrawLabelFrame(CDC* dc, int labelIndex, CBrush* fill) const {
    DRect rect;
    int shape = 0;
    if (m_form.IsPlain() || !m_form.GetLabelRect(labelIndex, rect, &shape)) {
        return;
    }
    DrawLabelShape(dc, Trunc(rect.left), Trunc(rect.top), Trunc(rect.right), Trunc(rect.bottom),
                   shape, 1, fill);
}

void CellOutlines::DrawCellDecorations(CDC* dc, const LabelCell& label, DPoint cellSize,
                                       CBrush* fill) const {
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    CPen grey(PS_SOLID, 0, RGB(0x80, 0x80, 0x80));
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    // Moves decoration corners from an origin at the cell's corner to one at its centre: with
    // cellSize.x of 100, an x1 of 10 becomes -40.
    const auto place = [&](const FORMDATA_DECO& d) {
        return RECT{Trunc(d.x1 - cellSize.x / 2), Trunc(d.y1 - cellSize.y / 2),
                    Trunc(d.x2 - cellSize.x / 2), Trunc(d.y2 - cellSize.y / 2)};
    };
    if (!label.plain) {
        const int r = label.Margin();
        // Without m_upright the horizontal inset changes sign while the vertical one stays.
        const int rx = m_upright ? r : -r;
        for (const FORMDATA_DECO& d :
             label.decorations ? *label.decorations : std::vector<FORMDATA_DECO>{}) {
            const RECT p = place(d);
            dc->SelectObject(d.shape == 1 ? &dotted : &grey);
            DrawLabelShape(dc, p.left, p.top, p.right, p.bottom, d.shape, 1, fill);
            if (!HasNoInset(d.shape)) {
                dc->SelectObject(&black);
                DrawLabelShape(dc, p.left + rx, p.top + r, p.right - rx, p.bottom - r, d.shape, 1,
                               fill);
            }
        }
    } else {
        for (const SheetFormEntry& entry : m_form.items) {
            const auto* d = std::get_if<FORMDATA_DECO>(&entry);
            if (!d) {
                continue;
            }
            // This ends the walk, not just the entry: items after the first rectangle, line or
            // rounded rectangle are not drawn, whatever their shape.
            if (HasNoInset(d->shape)) {
                break;
            }
            const RECT p = place(*d);
            DrawLabelShape(dc, p.left, p.top, p.right, p.bottom, d->shape, 1, fill);
        }
    }
    dc->SelectObject(old);
}

void CellOutlines::DrawCellBase(CDC* dc, const LabelCell& label, int whiteFill) const {
    CBrush white;
    if (whiteFill) {
        white.CreateSolidBrush(RGB(255, 255, 255));
    }
    // The outline comes first because its white fill would cover decorations already drawn; those
    // are painted hollow and leave the fill visible. Width 0 and style 1 select the thin solid
    // black pen.
    DrawCellOutlines(dc, label, 0, 1, whiteFill ? &white : nullptr);
    DrawCellDecorations(dc, label, DPoint{label.width, label.height}, nullptr);
}
