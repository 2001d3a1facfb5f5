/*
 * Sizes a part's frame from its content and keeps the part in place when its proportions change.
 * Both sizing functions hold points[0] and move points[1]; FitFrameAspect then has RefitFrame
 * shift the part back by the difference of two corner boxes. The first box must therefore be taken
 * before the points change.
 */
#include "images/FrameFit.h"

#include "engine/VxParts.h"
#include "images/VxImageParts.h"

#include <algorithm>

DRect FrameCornersBox(CVxParts& part) {
    DPoint corners[4];
    part.GetFrameCorners(corners, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    return box;
}

void RefitFrame(CVxParts& part, bool keepTopLeft, const DRect& before) {
    part.UpdateDrawPoints();
    const DRect after = FrameCornersBox(part);
    double dx = before.left - after.left;
    double dy = before.top - after.top;
    // Half the difference of the edge sums is the distance between the two centres.
    if (!keepTopLeft) {
        dx = (before.left + before.right - after.left - after.right) / 2.0;
        dy = (before.top + before.bottom - after.top - after.bottom) / 2.0;
    }
    part.MoveBy(dx, dy);
}

void SizeFrameFromContent(CVxParts& part, DPoint* points, double width, double height,
                          const double* maximum) {
    double w = width;
    double h = height;
    if (maximum != nullptr && maximum[0] > 0.0 && maximum[1] > 0.0 &&
        (w > maximum[0] || h > maximum[1])) {
        // The side that exceeds its limit more sets the factor: 400 x 300 into 200 x 200 gives
        // 0.5, so 200 x 150.
        const double factor = w / maximum[0] >= h / maximum[1] ? maximum[0] / w : maximum[1] / h;
        w *= factor;
        h *= factor;
    }
    points[1].x = points[0].x + std::max(w, 10.0);
    points[1].y = points[0].y + std::max(h, 10.0);
    part.UpdateDrawPoints();
}

void FitFrameAspect(CVxParts& part, DPoint* points, double width, double height,
                    const FitAspectRequest& request) {
    if (part.IsLocked() || request.mode == 2 || width <= 0.0 || height <= 0.0) {
        return;
    }
    const DRect before = FrameCornersBox(part);
    const double w = points[1].x - points[0].x;
    const double h = points[1].y - points[0].y;
    // Mode 0 keeps the height and derives the width; other modes except 2 do the reverse.
    if (request.mode == 0) {
        points[1].x = points[0].x + std::max(h * width / height, 1.0);
    } else {
        points[1].y = points[0].y + std::max(w * height / width, 1.0);
    }
    RefitFrame(part, request.anchor != 0, before);
}
