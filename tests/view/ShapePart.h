// A frame part for the view tests that fills its frame, outlined in black.
#pragma once

#include "engine/VxRectParts.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

// A frame part that fills its frame as a rectangle or an ellipse.
class ShapePart : public CVxRectParts {
public:
    ShapePart(bool ellipse, COLORREF fill, const DRect& r) : m_ellipse(ellipse), m_fill(fill) {
        const DPoint pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    void Draw(CDC* dc, const PartDrawOptions* /*options*/) override {
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        CBrush brush(m_fill);
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CBrush* oldBrush = dc->SelectObject(&brush);
        CPen* oldPen = dc->SelectObject(&pen);
        const auto l = static_cast<int>(c[0].x);
        const auto t = static_cast<int>(c[0].y);
        const auto r = static_cast<int>(c[2].x);
        const auto b = static_cast<int>(c[2].y);
        if (m_ellipse) {
            dc->Ellipse(l, t, r, b);
        } else {
            dc->Rectangle(l, t, r, b);
        }
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }

    CVxParts* Clone() const override { return new ShapePart(*this); }

private:
    bool m_ellipse;
    COLORREF m_fill;
};
