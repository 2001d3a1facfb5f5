/*
 * Computes bounding boxes, intersections and unions from the minima and maxima of edges, and puts
 * crossed edges in order.
 */
#include "platform/base/CRect.h"

#include <algorithm>
#include <utility>

CRect PointsBoundingRect(const POINT* points, int count) {
    if (count <= 0) {
        return CRect();
    }
    // Starting from the first point rather than from zero keeps the origin out of the box.
    CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    return box;
}

void CRect::NormalizeRect() {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
}

BOOL CRect::IntersectRect(const RECT& a, const RECT& b) {
    // Disjoint operands give crossed edges: 0..10 and 20..30 yield left 20 and right 10, which
    // counts as empty. The result is built aside because a or b may be this rectangle.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

BOOL CRect::UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a);
    const CRect rb(b);
    if (ra.IsRectEmpty()) {
        if (rb.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = rb;
        return TRUE;
    }
    if (rb.IsRectEmpty()) {
        *this = ra;
        return TRUE;
    }
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
    return TRUE;
}
