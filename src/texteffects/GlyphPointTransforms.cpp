/*
 * Rewrites contours in place, one step per function: flip y and move to an origin, mirror, then
 * offset. The mirror centre must be given in the coordinates the points have at that moment, so
 * changing the order of steps means changing the centre as well.
 */
#include "texteffects/GlyphPointTransforms.h"

#include "engine/Geometry.h"

void GlyphPointsToDevice(POINT* pts, int n, int ox, int oy) {
    for (int i = 0; i < n; ++i) {
        pts[i] = {ox + pts[i].x, oy - pts[i].y};
    }
}

void GlyphPointsToDevice(Gdiplus::PointF* pts, int n, float ox, float oy) {
    for (int i = 0; i < n; ++i) {
        pts[i] = {ox + pts[i].X, oy - pts[i].Y};
    }
}

// With both bits set the contour is turned by half a turn. For cx = 10.25, x = 3 becomes 17.5 and
// rounds to 18.
void MirrorGlyphPoints(POINT* pts, int n, double cx, double cy, WORD flags) {
    for (int i = 0; i < n; ++i) {
        if (flags & 1) {
            pts[i].x = RoundHalfAway(2.0 * cx - pts[i].x);
        }
        if (flags & 2) {
            pts[i].y = RoundHalfAway(2.0 * cy - pts[i].y);
        }
    }
}

void MirrorGlyphPoints(Gdiplus::PointF* pts, int n, float cx, float cy, WORD flags) {
    for (int i = 0; i < n; ++i) {
        if (flags & 1) {
            pts[i].X = 2.0f * cx - pts[i].X;
        }
        if (flags & 2) {
            pts[i].Y = 2.0f * cy - pts[i].Y;
        }
    }
}

void OffsetGlyphPoints(POINT* pts, int n, double dx, double dy) {
    for (int i = 0; i < n; ++i) {
        pts[i] = {RoundHalfAway(pts[i].x + dx), RoundHalfAway(pts[i].y + dy)};
    }
}

void OffsetGlyphPoints(Gdiplus::PointF* pts, int n, float dx, float dy) {
    for (int i = 0; i < n; ++i) {
        pts[i] = {pts[i].X + dx, pts[i].Y + dy};
    }
}
