/*
 * Moves, mirrors and maps point lists relative to their bounding box, and passes attributes in and
 * out by id. The point functions measure the box first and then place each point by its offset
 * from a box edge. Gradients are mirrored separately, through their centre and angle.
 */
#include "shapes/PointShapeEdits.h"

#include "engine/Geometry.h"

#include <cmath>

// With x from 0 to 10, sx -2 and ax 0, the box becomes -20 to 0, and a point at 3 lands on -20 + 2
// * 3 = -14.
void ScalePointsInBox(DPoint* pts, int n, double sx, double sy, double ax, double ay) {
    if (n <= 0) {
        return;
    }
    DRect old;
    GetPointsBoundingBox(&old, pts, n);
    DPoint corners[4];
    RectToCorners(old.left, old.top, old.right, old.bottom, corners);
    for (DPoint& c : corners) {
        c = DPoint{ax + sx * (c.x - ax), ay + sy * (c.y - ay)};
    }
    DRect now;
    // A negative factor swaps the corners' sides, so the box is measured again to find its true
    // left and top.
    GetPointsBoundingBox(&now, corners, 4);
    for (int i = 0; i < n; ++i) {
        pts[i] = DPoint{now.left + std::abs(sx) * (pts[i].x - old.left),
                        now.top + std::abs(sy) * (pts[i].y - old.top)};
    }
}

std::vector<POINT> MapPointsIntoRect(const DPoint* pts, int n, int left, int top, int right,
                                     int bottom) {
    DRect box;
    GetPointsBoundingBox(&box, pts, n);
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    std::vector<POINT> mapped;
    // A flat box would divide by zero below.
    if (w == 0.0 || h == 0.0) {
        return mapped;
    }
    mapped.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The cast drops the fraction of the offset: 10 units into a box 30 wide, stretched to
        // 100, gives 33.
        mapped.push_back(POINT{left + static_cast<int>((right - left) / w * (pts[i].x - box.left)),
                               top + static_cast<int>((bottom - top) / h * (pts[i].y - box.top))});
    }
    return mapped;
}

void FlipPointsInBox(DPoint* pts, int n, int horizontal) {
    DRect box;
    GetPointsBoundingBox(&box, pts, n);
    for (int i = 0; i < n; ++i) {
        if (horizontal) {
            // The box was measured before the loop and stays fixed; between 10 and 50, x 20
            // becomes 40.
            pts[i].x = box.left + (box.right - pts[i].x);
        } else {
            pts[i].y = box.top + (box.bottom - pts[i].y);
        }
    }
}

// Kind 0 only turns, kinds 1 and 2 only move their centre, and kind 3 does both. The centre is in
// percent, so 30 becomes 70. With both flags an angle of 30 goes to 150, then to 210.
void FlipGradient(GradientAttr& g, int flags) {
    const bool turns = g.kind == 0 || g.kind == 3;
    const bool moves = g.kind >= 1 && g.kind <= 3;
    if (flags & 1) {
        if (moves) {
            g.centre.x = 100.0 - g.centre.x;
        }
        if (turns) {
            g.angle = NormalizeAngle360(180.0 - g.angle);
        }
    }
    if (flags & 2) {
        if (moves) {
            g.centre.y = 100.0 - g.centre.y;
        }
        if (turns) {
            g.angle = NormalizeAngle360(360.0 - g.angle);
        }
    }
}

int GetPointShapeParam(int id, void* value, const FillAttr& fill, const LineAttr& line) {
    switch (id) {
    case 1:
        return 1;
    case 10:
        *static_cast<FillAttr*>(value) = fill;
        return 1;
    case 12: {
        // The int holds the colour index on entry and the colour on return; any other index leaves
        // it unchanged.
        auto* io = static_cast<int*>(value);
        if (*io == 0 || *io == 1) {
            *io = static_cast<int>(*io == 0 ? fill.colour1 : fill.colour2);
            return 1;
        }
        return 0;
    }
    case 20:
        *static_cast<LineAttr*>(value) = line;
        return 1;
    default:
        return 0;
    }
}

int SetPointShapeParam(int id, const void* value, FillAttr& fill, LineAttr& line,
                       ArrowAttr& arrow) {
    switch (id) {
    case 1:
        return 1;
    case 10:
        fill = *static_cast<const FillAttr*>(value);
        return 1;
    case 20:
        line = *static_cast<const LineAttr*>(value);
        return 1;
    case 30:
        arrow = *static_cast<const ArrowAttr*>(value);
        return 1;
    default:
        return 0;
    }
}
