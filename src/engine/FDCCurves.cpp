// Elliptic arcs as polylines whose density follows the device resolution, and cubic Bezier
// curves flattened into polylines of about six device pixels a step.
#include "engine/FDC.h"
#include "engine/Geometry.h"
#include "platform/base/CException.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// ArcPoints adds at most 364 points: the centre, the start, up to 361 steps and the end. ArcBounds
// checks against this size itself.
constexpr int kArcBufferSize = 370;
constexpr int kBezierBufferSize = 8192;
// The coarsest flattening step tried before a curve is drawn through its control points.
constexpr int kMaxBezierStep = 2048;
constexpr int kMaxSubdivisions = 2048;

// Points of one ellipse turned about a pivot. The point at angle a (degrees) comes out of one
// formula wherever it is asked for, so that exact comparisons of repeated points hold.
class TurnedEllipse {
public:
    TurnedEllipse(double cx, double cy, double rx, double ry, double turn, double pivotX,
                  double pivotY)
        : m_cx(cx), m_cy(cy), m_rx(rx), m_ry(ry), m_px(pivotX), m_py(pivotY) {
        const double t = NormalizeAngle360(turn) * kDegree;
        m_sin = std::sin(t);
        m_cos = std::cos(t);
    }
    // A turn of 90 degrees takes a point one unit right of the pivot to one unit less in y, the
    // same sense in which the angles of Plain grow.
    DPoint Turn(DPoint p) const {
        const double dx = p.x - m_px;
        const double dy = p.y - m_py;
        return {m_px + dx * m_cos + dy * m_sin, m_py + dy * m_cos - dx * m_sin};
    }
    // Turned like a vector: no pivot.
    DPoint TurnDirection(double dx, double dy) const {
        return {dx * m_cos + dy * m_sin, dy * m_cos - dx * m_sin};
    }
    DPoint Plain(double degrees) const {
        const double a = degrees * kDegree;
        return {m_cx + m_rx * std::cos(a), m_cy - m_ry * std::sin(a)};
    }
    DPoint At(double degrees) const { return Turn(Plain(degrees)); }

private:
    double m_cx, m_cy, m_rx, m_ry, m_px, m_py;
    double m_sin = 0.0;
    double m_cos = 1.0;
};

// The arc's geometry from the box and the two radial points: centre, radii and the start and
// end angles in degrees, the end not yet moved past the start.
struct ArcAngles {
    double cx, cy, rx, ry, a0, a1;
};

// Both angles are parameters for TurnedEllipse, not plain ray angles. With radii 20 and 10, a ray
// (10, 5) is stretched to (10, 10), so that the point computed from its angle lies on the ray. The
// radius test also keeps a flat box from dividing by zero.
ArcAngles MeasureArc(const DRect& box, DPoint start, DPoint end) {
    ArcAngles g;
    g.cx = (box.left + box.right) / 2.0;
    g.cy = (box.top + box.bottom) / 2.0;
    g.rx = (box.right - box.left) / 2.0;
    g.ry = (box.bottom - box.top) / 2.0;
    double sx = start.x - g.cx;
    double sy = start.y - g.cy;
    double ex = end.x - g.cx;
    double ey = end.y - g.cy;
    // Measure the angle on the ellipse, not on its circle.
    if (g.rx > 1.0 && g.ry > 1.0) {
        sy *= g.rx / g.ry;
        ey *= g.rx / g.ry;
    }
    g.a0 = VectorAngle(sx, sy) / kDegree;
    g.a1 = VectorAngle(ex, ey) / kDegree;
    return g;
}

bool SamePoint(const DPoint& a, const DPoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

int CFDC::EllipseArcPoints(DPoint* out, int index, double cx, double cy, double rx, double ry,
                           double start, double end, double turn, double pivotX, double pivotY) {
    if (!std::isfinite(start) || !std::isfinite(end)) {
        return index;
    }
    // Beyond one turn the points would only repeat; cutting the sweep also bounds what is
    // written into the caller's buffer.
    end = std::min(end, start + 360.0);
    const TurnedEllipse ellipse(cx, cy, rx, ry, turn, pivotX, pivotY);
    // Seeding with the point already in the buffer drops a repeated first point; the huge default
    // stands for having no predecessor.
    DPoint previous = index > 0 ? out[index - 1] : DPoint{2147483647.0, 2147483647.0};
    const int halfPerimeter = TruncateToInt((rx + ry) * std::numbers::pi / 2.0);
    const int device = LogicalToDeviceX(halfPerimeter);
    // One step covers about one device pixel, as 180 degrees span the half perimeter. 60 pixels
    // give 3 degrees; 200 would give 0 and is raised to 1; under 4 pixels the step stays at 45.
    const int step = device < 4 ? 45 : std::max(1, 180 / device);
    double a = start;
    // The counter caps the output at 361 points even if the angle is so large that adding the step
    // no longer changes it.
    for (int n = 0; a <= end && n <= 360; ++n, a += step) {
        const DPoint p = ellipse.At(a);
        if (!SamePoint(p, previous)) {
            out[index++] = p;
            previous = p;
        }
    }
    return index;
}

int CFDC::ArcPoints(DPoint* out, int index, const DRect& box, DPoint start, DPoint end, double turn,
                    DPoint pivot, BOOL withCentre) {
    ArcAngles g = MeasureArc(box, start, end);
    // An arc from 300 to 30 degrees runs from 300 to 390. Equal angles become a full turn.
    if (g.a1 <= g.a0) {
        g.a1 += 360.0;
    }
    const TurnedEllipse ellipse(g.cx, g.cy, g.rx, g.ry, turn, pivot.x, pivot.y);
    if (withCentre) {
        out[index++] = ellipse.Turn({g.cx, g.cy});
    }
    // The start is written here, and EllipseArcPoints then skips its own first point because it
    // compares equal. That relies on both using the same formula with the same arguments.
    out[index++] = ellipse.At(g.a0);
    index =
        EllipseArcPoints(out, index, g.cx, g.cy, g.rx, g.ry, g.a0, g.a1, turn, pivot.x, pivot.y);
    // The steps rarely land on the end angle: a sweep of 90 degrees in steps of 7 stops at 84, so
    // the exact end is added unless it is already there.
    const DPoint last = ellipse.At(g.a1);
    if (!SamePoint(last, out[index - 1])) {
        out[index++] = last;
    }
    return index;
}

DRect CFDC::ArcBounds(const DRect& box, DPoint start, DPoint end, BOOL withCentre) {
    ArcAngles g = MeasureArc(box, start, end);
    if (g.a1 < g.a0) {
        g.a1 += 360.0;
    }
    const TurnedEllipse ellipse(g.cx, g.cy, g.rx, g.ry, 0.0, 0.0, 0.0);
    DPoint points[kArcBufferSize];
    int n = 0;
    if (withCentre) {
        points[n++] = {g.cx, g.cy};
    }
    points[n++] = ellipse.Plain(g.a0);
    // Sampled at one-degree steps, with the last slot of the buffer kept free for the end point.
    for (double a = g.a0 + 1.0; a < g.a1 && n < kArcBufferSize - 1; a += 1.0) {
        points[n++] = ellipse.Plain(a);
    }
    points[n++] = ellipse.Plain(g.a1);
    DRect bounds;
    GetPointsBoundingBox(&bounds, points, n);
    return bounds;
}

void CFDC::DrawArc(const DRect& box, DPoint start, DPoint end, double turn, DPoint pivot) {
    DPoint points[kArcBufferSize];
    const int n = ArcPoints(points, 0, box, start, end, turn, pivot, FALSE);
    // Heads are drawn only if the stroke reports that there was a line to draw.
    if (StrokePolyline(points, n, FALSE) == 1 && (m_arrowEnds & 3)) {
        DrawArcArrowHeads(box, start, end, turn, pivot);
    }
}

void CFDC::DrawArcArrowHeads(const DRect& box, DPoint start, DPoint end, double turn,
                             DPoint pivot) {
    if (!(m_arrowEnds & 3)) {
        return;
    }
    const ArcAngles g = MeasureArc(box, start, end);
    const TurnedEllipse ellipse(g.cx, g.cy, g.rx, g.ry, turn, pivot.x, pivot.y);
    if (m_arrowEnds & 1) {
        const double a = g.a0 * kDegree;
        const DPoint tip = ellipse.At(g.a0);
        // This is the derivative of the ellipse point by its angle, so it points along the arc
        // away from its start, as DrawArrowHead expects. The head at the end uses the negated
        // derivative, which leads back into the arc.
        const DPoint dir = ellipse.TurnDirection(-g.rx * std::sin(a), -g.ry * std::cos(a));
        DrawArrowHead(tip.x, tip.y, dir.x, dir.y);
    }
    if (m_arrowEnds & 2) {
        const double a = g.a1 * kDegree;
        const DPoint tip = ellipse.At(g.a1);
        const DPoint dir = ellipse.TurnDirection(g.rx * std::sin(a), g.ry * std::cos(a));
        DrawArrowHead(tip.x, tip.y, dir.x, dir.y);
    }
}

int FlattenBezier(const DPoint* points, int count, DPoint* out, int capacity, int step) {
    // Each segment takes three points beyond the shared anchor, so 7 points make 2 segments;
    // points left over are ignored.
    const int segments = (count - 1) / 3;
    if (!points || segments < 1) {
        return 0;
    }
    // Doubling a step of 0 would never reach the coarsest step; the subdivision counts every
    // step below 6 as 6 anyway.
    step = std::max(step, 1);
    for (;;) {
        const int n = FlattenBezierSegments(points, segments, step, out, capacity);
        // A full buffer yields 0 in the first segment and a negative number in later ones, so only
        // a positive count is a success.
        if (n > 0) {
            return n;
        }
        // The check comes before doubling, so the step never passes the limit. Starting at 6, the
        // tries end with 1536.
        if (step > kMaxBezierStep / 2) {
            return 0;
        }
        step *= 2;
    }
}

int FlattenBezierSegments(const DPoint* points, int segments, int step, DPoint* out, int capacity) {
    if (!out || capacity < 1) {
        return 0;
    }
    step = std::max(step, 6);
    out[0] = points[0];
    int n = 1;
    for (int s = 0; s < segments; ++s) {
        const DPoint& p0 = points[3 * s];
        const DPoint& p1 = points[3 * s + 1];
        const DPoint& p2 = points[3 * s + 2];
        const DPoint& p3 = points[3 * s + 3];
        // With both control points on their anchors the segment is straight, and its end point
        // alone is enough.
        if (!(SamePoint(p1, p0) && SamePoint(p3, p2))) {
            // The size of the curve from its midpoint's distances to the two anchors.
            const double mx = std::trunc((p0.x + 3.0 * p1.x + 3.0 * p2.x + p3.x) / 8.0);
            const double my = std::trunc((p0.y + 3.0 * p1.y + 3.0 * p2.y + p3.y) / 8.0);
            double d = std::trunc(std::fabs(mx - p0.x) + std::fabs(my - p0.y) +
                                  std::fabs(mx - p3.x) + std::fabs(my - p3.y));
            if (d > 2.0) {
                d = std::trunc(d / step);
            }
            // The size divided by the step is the number of pieces: 300 at a step of 6 gives 50,
            // that is 49 inner points plus the anchor. NaN is sorted out first because clamping
            // would let it through to the integer conversion, which is undefined for it.
            const int k =
                std::isnan(d) ? 2 : static_cast<int>(std::clamp(d, 2.0, double(kMaxSubdivisions)));
            // Coefficients of the curve as a polynomial in t: p0 + a1 t + a2 t² + a3 t³. At t = 1
            // they add up to p3.
            const DPoint a1{3.0 * (p1.x - p0.x), 3.0 * (p1.y - p0.y)};
            const DPoint a2{3.0 * (p0.x - 2.0 * p1.x + p2.x), 3.0 * (p0.y - 2.0 * p1.y + p2.y)};
            const DPoint a3{p3.x - 3.0 * p2.x + 3.0 * p1.x - p0.x,
                            p3.y - 3.0 * p2.y + 3.0 * p1.y - p0.y};
            for (int i = 1; i < k; ++i) {
                if (n >= capacity) {
                    return -s;
                }
                const double t = static_cast<double>(i) / k;
                out[n++] = {p0.x + a1.x * t + a2.x * t * t + a3.x * t * t * t + 0.5,
                            p0.y + a1.y * t + a2.y * t * t + a3.y * t * t * t + 0.5};
            }
        }
        if (n >= capacity) {
            return -s;
        }
        // The anchor is copied rather than computed, so neighbouring segments meet exactly.
        out[n++] = p3;
    }
    return n;
}

const DPoint* CFDC::FlattenOnDevice(const DPoint* points, int& count,
                                    std::unique_ptr<DPoint[]>& buffer) {
    buffer.reset(new (std::nothrow) DPoint[kBezierBufferSize]);
    if (!buffer) {
        AfxThrowMemoryException();
    }
    const int n =
        FlattenBezier(points, count, buffer.get(), kBezierBufferSize, DeviceToLogicalX(6));
    // On this path count keeps its old value and the result is the caller's own array; otherwise
    // the result points into buffer, which must outlive its use.
    if (n < 2) {
        return points;
    }
    count = n;
    return buffer.get();
}

void CFDC::DrawBezier(const DPoint* points, int count) {
    if (!points || count < 4) {
        return;
    }
    std::unique_ptr<DPoint[]> buffer;
    const DPoint* flat = FlattenOnDevice(points, count, buffer);
    DrawPolyline(flat, count);
}
