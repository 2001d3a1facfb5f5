/*
 * Resizes a frame in place: it picks a moving and a fixed corner for the handle, turns both
 * upright about the fixed one, measures a factor per axis, then scales the part's draw points in
 * that upright position, turns them back and commits them.
 */
#include "engine/FrameResize.h"

#include "engine/Geometry.h"
#include "engine/VxRectParts.h"

#include <cmath>
#include <numbers>

namespace {

// The factor that moves m to moved about o, along one axis; 1 where the frame has no extent.
double AxisFactor(double o, double m, double moved) {
    // With o = 100, m = 0 and moved = -50 the factor is 150 / 100 = 1.5; a drag past o makes it
    // negative.
    const double span = o - m;
    return span == 0.0 ? 1.0 : (o - moved) / span;
}

} // namespace

void ResizeFrameByHandle(CVxRectParts& part, int handle, double dx, double dy, double& xFactor,
                         double& yFactor) {
    xFactor = 1.0;
    yFactor = 1.0;
    if (handle < 0 || handle > 7) {
        return;
    }
    DPoint corners[4];
    part.GetFrameCorners(corners, 0.0);
    const short flips = part.GetFlips();
    const bool flipX = (flips & 1) != 0;
    const bool flipY = (flips & 2) != 0;
    int h = handle;
    // One mirroring exchanges 0 with 6, 1 with 5 and 2 with 4, while two cancel out. Handle 7 is
    // left alone because 6 - 7 would index before the tables.
    if (flipX != flipY && h != 7) {
        h = 6 - h;
    }
    const double mx = flipX ? -dx : dx;
    const double my = flipY ? -dy : dy;

    // Moving and fixed corner of each pair of handles.
    static constexpr int kMoving[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    static constexpr int kFixed[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    DPoint m = corners[kMoving[h]];
    const DPoint o = corners[kFixed[h]];
    DPoint moved{m.x + mx, m.y + my};
    const double radians = part.GetAngle() * std::numbers::pi / 180.0;
    RotatePoint(-radians, o.x, o.y, m);
    RotatePoint(-radians, o.x, o.y, moved);

    double sx = AxisFactor(o.x, m.x, moved.x);
    double sy = AxisFactor(o.y, m.y, moved.y);
    // An edge handle borrows a corner from the tables, so the factor along the edge has to be
    // dropped.
    if (h == 1 || h == 5) {
        sx = 1.0;
    }
    if (h == 3 || h == 7) {
        sy = 1.0;
    }

    const int count = part.GetPointCount();
    DPoint* pts = part.GetDrawPoints();
    RotatePoints(-radians, o.x, o.y, pts, count);
    part.ScalePoints(o.x, o.y, pts, sx, sy);
    RotatePoints(radians, o.x, o.y, pts, count);
    for (int i = 0; i < count; ++i) {
        if (flipX) {
            pts[i].x += dx;
        }
        if (flipY) {
            pts[i].y += dy;
        }
    }
    part.CommitDrawPoints(1);
    xFactor = std::fabs(sx);
    yFactor = std::fabs(sy);
}
