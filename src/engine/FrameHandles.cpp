/*
 * Turns the four corners of a frame into its handle points and its outline. Handle points are read
 * straight from the corner array, after a change to the bounding box where the frame is not freely
 * editable. For drawing, ClosedFramePoints makes the five integer points that DrawFrameOutline
 * expects.
 */
#include "engine/FrameHandles.h"

#include "engine/DRect.h"
#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"

namespace {

DPoint Middle(const DPoint& a, const DPoint& b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

} // namespace

DPoint FrameHandlePoint(const DPoint corners[4], int handle) {
    switch (handle) {
    case 1:
        return Middle(corners[0], corners[1]);
    case 2:
        return corners[1];
    case 3:
        return Middle(corners[1], corners[2]);
    case 4:
        return corners[2];
    case 5:
        return Middle(corners[2], corners[3]);
    case 6:
        return corners[3];
    case 7:
        return Middle(corners[3], corners[0]);
    default:
        return corners[0];
    }
}

void BoundingBoxCorners(DPoint corners[4]) {
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    RectToCorners(box.left, box.top, box.right, box.bottom, corners);
}

DPoint FrameOrCornerHandlePoint(DPoint corners[4], bool freely, int handle) {
    // The caller's own array is overwritten here and holds the bounding box afterwards. Doubling
    // maps corner numbers onto the even handles: 3 becomes 6, which is corner 3.
    if (!freely) {
        BoundingBoxCorners(corners);
        handle *= 2;
    }
    return FrameHandlePoint(corners, handle);
}

void ClosedFramePoints(const DPoint corners[4], POINT out[5]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = {static_cast<LONG>(corners[i].x), static_cast<LONG>(corners[i].y)};
    }
    out[4] = out[0];
}

void DrawFrameOutline(CDC* dc, const POINT pts[5]) {
    dc->Polyline(pts, 5);
    const POINT mark[3] = {pts[3], {(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2}, pts[2]};
    dc->Polyline(mark, 3);
}
