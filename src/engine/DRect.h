// A rectangle of the world in doubles. Normal when left <= right and top <= bottom; left and top
// belong to it, right and bottom do not.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"

struct DRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool PtInRect(double x, double y) const {
        return left <= x && x < right && top <= y && y < bottom;
    }

    void InflateRect(double dx, double dy) { InflateRectLTRB(dx, dy, dx, dy); }
    void DeflateRect(double dx, double dy) { InflateRectLTRB(-dx, -dy, -dx, -dy); }
    void InflateRectLTRB(double l, double t, double r, double b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void InflateRectByMargins(const DRect& m) { InflateRectLTRB(m.left, m.top, m.right, m.bottom); }
    void NormalizeRect();

    // Both store their result in this rectangle; a result with right < left or top > bottom
    // becomes all zero. Rectangles that only touch keep the degenerate strip. The answer is
    // false when the width or the height of the result is exactly 0.
    bool IntersectRect(const DRect& a, const DRect& b);
    BOOL UnionRect(const DRect& a, const DRect& b);
};

static_assert(sizeof(DRect) == 32, "rectangles are stored and copied as four packed doubles");

inline DPoint CenterOfDRect(const DRect& r) {
    return {(r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5};
}

// Exact equality of all four values.
inline bool SameDRect(const DRect& a, const DRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
