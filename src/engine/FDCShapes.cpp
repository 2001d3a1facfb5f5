// Closed shapes: each is filled first and outlined afterwards, its fill oriented by the
// part's frame.
#include "engine/FDC.h"
#include "engine/Geometry.h"

#include <algorithm>
#include <memory>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The arc functions are given no buffer size, so this must hold the longest outline that
// DrawEllipse, DrawPie or DrawChord can ask for.
constexpr int kArcBufferSize = 370;
// Must hold all four corner arcs of DrawRoundRect together.
constexpr int kRoundRectBufferSize = 400;

// The rectangle's corners turned about the pivot; an angle of 0 leaves them exact.
void TurnedCorners(double left, double top, double right, double bottom, double folded,
                   DPoint pivot, DPoint out[4]) {
    RectToCorners(left, top, right, bottom, out);
    if (folded != 0.0) {
        RotatePoints(folded * kDegree, pivot.x, pivot.y, out, 4);
    }
}

DRect BoundsOf(const DPoint* points, int count) {
    DRect box;
    GetPointsBoundingBox(&box, points, count);
    return box;
}

} // namespace

// The outline is turned before it is drawn, while FillPolygon also receives the unturned rectangle
// with the angle and pivot, so that it can orient the fill by the part's own frame. The result is
// that of StrokePolyline: 0 when there is no line to draw, even though the fill has been
// requested.
int CFDC::DrawRotatedRect(double left, double top, double right, double bottom, double angle,
                          DPoint pivot) {
    const double folded = NormalizeAngle360(angle);
    DPoint corners[4];
    TurnedCorners(left, top, right, bottom, folded, pivot, corners);
    FillPolygon(corners, 4, DRect{left, top, right, bottom}, folded, pivot);
    return StrokePolyline(corners, 4, TRUE);
}

void CFDC::DrawRoundRect(double left, double top, double right, double bottom, double cornerWidth,
                         double cornerHeight, double angle, DPoint pivot) {
    // The corner sizes are full widths and heights, so they are halved and then limited to half
    // the rectangle. At a width of 100, a cornerWidth of 30 gives a radius of 15 and one of 300
    // gives 50; a negative one gives 0.
    const double rx = cornerWidth < 0.0 ? 0.0 : std::min((right - left) / 2.0, cornerWidth / 2.0);
    const double ry = cornerHeight < 0.0 ? 0.0 : std::min((bottom - top) / 2.0, cornerHeight / 2.0);
    const double folded = NormalizeAngle360(angle);
    DPoint points[kRoundRectBufferSize];
    // Four quarter arcs are joined into one contour: top left, bottom left, bottom right, top
    // right. Each call writes from index n and returns the new count. The straight sides come from
    // joining the end of one arc to the start of the next, so changing the order would make the
    // outline cross itself.
    int n =
        EllipseArcPoints(points, 0, left + rx, top + ry, rx, ry, 90, 180, folded, pivot.x, pivot.y);
    n = EllipseArcPoints(points, n, left + rx, bottom - ry, rx, ry, 180, 270, folded, pivot.x,
                         pivot.y);
    n = EllipseArcPoints(points, n, right - rx, bottom - ry, rx, ry, 270, 360, folded, pivot.x,
                         pivot.y);
    n = EllipseArcPoints(points, n, right - rx, top + ry, rx, ry, 0, 90, folded, pivot.x, pivot.y);
    FillPolygon(points, n, DRect{left, top, right, bottom}, folded, pivot);
    StrokePolyline(points, n, TRUE);
}

void CFDC::DrawEllipse(double left, double top, double right, double bottom, double angle,
                       DPoint pivot) {
    const double folded = NormalizeAngle360(angle);
    DPoint points[kArcBufferSize];
    const int n = EllipseArcPoints(points, 0, (left + right) / 2.0, (top + bottom) / 2.0,
                                   (right - left) / 2.0, (bottom - top) / 2.0, 0, 360, folded,
                                   pivot.x, pivot.y);
    FillPolygon(points, n, DRect{left, top, right, bottom}, folded, pivot);
    StrokePolyline(points, n, TRUE);
}

// DrawPie and DrawChord differ just in the flag given to ArcPoints and ArcBounds. Both calls need
// the same flag, or the frame of the fill would not belong to the outline.
void CFDC::DrawPie(const DRect& box, DPoint start, DPoint end, double angle, DPoint pivot) {
    DPoint points[kArcBufferSize];
    const int n = ArcPoints(points, 0, box, start, end, angle, pivot, TRUE);
    FillPolygon(points, n, ArcBounds(box, start, end, TRUE), angle, pivot);
    StrokePolyline(points, n, TRUE);
}

void CFDC::DrawChord(const DRect& box, DPoint start, DPoint end, double angle, DPoint pivot) {
    DPoint points[kArcBufferSize];
    const int n = ArcPoints(points, 0, box, start, end, angle, pivot, FALSE);
    FillPolygon(points, n, ArcBounds(box, start, end, FALSE), angle, pivot);
    StrokePolyline(points, n, TRUE);
}

// The points are used as they are; the angle goes to the fill alone, about the centre of their
// bounding box.
void CFDC::DrawPolygon(const DPoint* points, int count, double angle) {
    if (!points || count < 2) {
        return;
    }
    const DRect frame = BoundsOf(points, count);
    FillPolygon(points, count, frame, angle, CenterOfDRect(frame));
    StrokePolyline(points, count, TRUE);
}

void CFDC::DrawBezierPolygon(const DPoint* points, int count, double angle) {
    if (!points || count < 4) {
        return;
    }
    // Declared out here because flat may point into it, so it has to live until DrawPolygon
    // returns. The fill's frame is then taken from the flattened points rather than the control
    // points.
    std::unique_ptr<DPoint[]> buffer;
    const DPoint* flat = FlattenOnDevice(points, count, buffer);
    DrawPolygon(flat, count, angle);
}

int CFDC::DrawPolyPolygon(const DPoint* points, const int* counts, int polygons, double angle) {
    if (!points || !counts || polygons <= 0) {
        return 0;
    }
    int total = 0;
    // All counts are checked before anything is drawn, so a polygon with fewer than 2 points
    // leaves the picture untouched.
    for (int k = 0; k < polygons; ++k) {
        if (counts[k] < 2) {
            return k;
        }
        total += counts[k];
    }
    // One frame spans all the polygons, so they share a single fill orientation and centre.
    const DRect frame = BoundsOf(points, total);
    FillPolyPolygon(points, counts, polygons, frame, angle, CenterOfDRect(frame));
    StrokePolyPolygon(points, counts, polygons);
    return 1;
}
