// Frame shapes of pictures as polygons in the destination's coordinates.
#include "engine/Geometry.h"
#include "images/DIB.h"
#include "images/FrameShapeTable.h"
#include "images/ImageAdjustSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// Turns a frame shape setting into a polygon. FrameShapePolygon places the shape's box inside the
// destination, then gets points from one of several sources: RegularShapeOf for evenly spaced
// corners, an outline table flattened by BezierShapePoints and FlattenBezier, the user's stored
// line, or a plain triangle or rectangle. Offset and turn are applied next, and mirroring last. A
// false return means that the points must not be used, while true with no points means there is no
// shape.
struct RegularShape {
    int vertices;
    int innerPercent;
    double startAngle;
};

// Corners are spread evenly around the box, and innerPercent pulls in every second one. Ten
// corners at 55 percent therefore give a five-pointed star, and 90 corners at 100 percent a near
// ellipse. startAngle is in radians from the top. For other kinds the function returns false and
// leaves shape unset.
bool RegularShapeOf(int kind, RegularShape& shape) {
    const double pi = std::numbers::pi;
    switch (kind) {
    case 1:
        shape = {90, 100, 0};
        return true;
    case 2:
        shape = {4, 100, 0};
        return true;
    case 3:
        shape = {10, 55, 0};
        return true;
    case 6:
        shape = {5, 100, 0};
        return true;
    case 7:
        shape = {6, 100, pi / 6};
        return true;
    case 11:
        shape = {40, 75, 0};
        return true;
    case 19:
        shape = {10, 38, 0};
        return true;
    default:
        return false;
    }
}

} // namespace

// Expects 3 * segments + 1 control points, neighbouring segments sharing an end point, and room
// for kFlattenMaxPoints in out. Returns how many segments were finished; fewer than asked means
// that out filled up, and count then tells how many points were written.
int CDIB::FlattenBezier(int divisor, const POINT* p, int segments, POINT* out, int* count) {
    const int d = divisor < 1 ? 6 : divisor;
    int n = 0;
    out[n++] = p[0];
    for (int seg = 0; seg < segments; ++seg) {
        const POINT p0 = p[3 * seg], p1 = p[3 * seg + 1], p2 = p[3 * seg + 2], p3 = p[3 * seg + 3];
        // Control points lying on the end points give a straight line, for which the end point
        // alone is enough.
        const bool straight = p1.x == p0.x && p1.y == p0.y && p2.x == p3.x && p2.y == p3.y;
        if (!straight) {
            const long long sx = -(3ll * (p1.x + p2.x) + p3.x) / 8;
            const long long sy = -(3ll * (p1.y + p2.y) + p3.y) / 8;
            // A rough size of the curve in coordinate units, divided by d, sets the number of
            // steps, so a larger divisor gives fewer points. For (0,0), (0,40), (40,80), (80,80)
            // the sum is 55 + 25 + 25 + 55 = 160, and a divisor of 6 makes that 26 steps.
            long long steps = std::llabs(p0.x - sx - p3.x) + std::llabs(p0.y - sy - p3.y) +
                              std::llabs(sx) + std::llabs(sy);
            if (steps > 2) {
                steps /= d;
            }
            steps = steps < 2 ? 2 : (steps > 2048 ? 2048 : steps);
            // Coefficients of the cubic in powers of t, relative to p0, so each step needs only
            // three products per axis.
            const float ax = 3.0f * static_cast<float>(p1.x - p0.x);
            const float bx = 3.0f * static_cast<float>(p0.x - 2 * p1.x + p2.x);
            const float cx = static_cast<float>(p3.x + 3 * (p1.x - p2.x) - p0.x);
            const float ay = 3.0f * static_cast<float>(p1.y - p0.y);
            const float by = 3.0f * static_cast<float>(p0.y - 2 * p1.y + p2.y);
            const float cy = static_cast<float>(p3.y + 3 * (p1.y - p2.y) - p0.y);
            // Stops short of t = 1; the end point is added exactly after the loop, so rounding
            // cannot open a gap between segments.
            for (long long k = 1; k < steps; ++k) {
                if (n >= kFlattenMaxPoints) {
                    *count = n;
                    return seg;
                }
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                const float t2 = t * t, t3 = t2 * t;
                out[n++] = POINT{p0.x + static_cast<LONG>(t * ax + t2 * bx + t3 * cx + 0.5f),
                                 p0.y + static_cast<LONG>(t * ay + t2 * by + t3 * cy + 0.5f)};
            }
        }
        if (n >= kFlattenMaxPoints) {
            *count = n;
            return seg;
        }
        out[n++] = p3;
    }
    *count = n;
    return segments;
}

bool CDIB::BezierShapePoints(const RECT& box, const POINT* table, int segments,
                             std::vector<POINT>& points) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    std::vector<POINT> controls(static_cast<size_t>(3 * segments + 1));
    for (size_t i = 0; i < controls.size(); ++i) {
        // Table coordinates are in 256ths of the box: 128 falls in its middle.
        controls[i] = POINT{MulDiv(width, table[i].x, 256) + box.left,
                            MulDiv(height, table[i].y, 256) + box.top};
    }
    points.resize(kFlattenMaxPoints);
    int count = 0;
    int done = FlattenBezier(6, controls.data(), segments, points.data(), &count);
    if (done < segments) {
        // The buffer filled up, so the divisor is raised in proportion to the segments that did
        // not fit: with 10 segments and 4 done, (60 + 24 - 6) / 4 = 19. The loop then doubles it
        // until everything fits.
        int d = done == 0 ? 64 : (6 * segments + 6 * done - 6) / done;
        if (d > 2048) {
            return false;
        }
        for (;;) {
            done = FlattenBezier(d, controls.data(), segments, points.data(), &count);
            if (done == segments) {
                break;
            }
            d *= 2;
            // Ends the search, since FlattenBezier keeps two steps for a curve however large the
            // divisor is. On false, points still has its full working size and no usable outline.
            if (d > 2046 && d != 2048) {
                return false;
            }
        }
    }
    points.resize(static_cast<size_t>(count));
    return true;
}

bool CDIB::FrameShapePolygon(const RECT& dest, const ImageAdjustSettings& s, int flags, int angle,
                             std::vector<POINT>& points) {
    points.clear();
    angle %= 360;
    if (angle < 0) {
        angle += 360;
    }
    const int kind = s.frameShapeKind;
    const int destWidth = dest.right - dest.left, destHeight = dest.bottom - dest.top;
    RECT box = dest;
    int ox = 0, oy = 0;
    if (kind != 0) {
        // The frame size is a percentage of the destination, and half of the remainder goes to
        // each side: 400 wide at 80 percent gives dx = 40 and a box 320 wide. Kind 0 skips this
        // and takes the whole destination.
        const int dx = MulDiv(destWidth, 100 - s.frameWidth, 200);
        const int dy = MulDiv(destHeight, 100 - s.frameHeight, 200);
        box = RECT{dest.left + dx, dest.top + dy, dest.right - dx, dest.bottom - dy};
        ox = MulDiv(destWidth, s.frameOffsetX, 100);
        oy = MulDiv(destHeight, s.frameOffsetY, 100);
    }
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    // Negated because y grows downwards here: a positive angle turns the shape anticlockwise on
    // the screen.
    const double theta = -angle * std::numbers::pi / 180.0;
    const double c = std::cos(theta), sn = std::sin(theta);

    RegularShape regular;
    if (RegularShapeOf(kind, regular)) {
        for (int k = 0; k < regular.vertices; ++k) {
            const double phi = 2 * std::numbers::pi * k / regular.vertices + regular.startAngle;
            const double scale = (k % 2 == 1) ? regular.innerPercent / 100.0 : 1.0;
            // The offset is added before the turn, so it turns about the box centre together with
            // the shape.
            const double X = rx * scale * std::sin(phi) + ox;
            const double Y = oy - ry * scale * std::cos(phi);
            if (angle != 0) {
                points.push_back(POINT{static_cast<LONG>(cx + X * c - Y * sn),
                                       static_cast<LONG>(cy + Y * c + X * sn)});
            } else {
                points.push_back(POINT{static_cast<LONG>(X + cx), static_cast<LONG>(Y + cy)});
            }
        }
    } else {
        const FrameOutline* outline = FindFrameOutline(kind);
        if (kind == 4) {
            points = {POINT{(box.left + box.right) / 2, box.top}, POINT{box.right, box.bottom},
                      POINT{box.left, box.bottom}};
        } else if (outline) {
            if (!BezierShapePoints(box, outline->points, outline->segments, points)) {
                return false;
            }
        } else if (kind == 255) {
            // Limits the stored count to what the point array can hold.
            const int count = std::clamp(s.freeLinePointCount, 0, kFreeLineMaxPoints);
            // A stored box of no size cannot place the points: the line has no shape.
            if (s.freeLineBoxWidth == 0 || s.freeLineBoxHeight == 0) {
                return true;
            }
            const double bw = box.right - box.left, bh = box.bottom - box.top;
            for (int i = 0; i < count; ++i) {
                const DWORD v = s.freeLinePoints[i];
                // Each stored point packs x in the low and y in the high word. They are read as
                // signed, so points left of or above the stored box keep their place.
                const auto xs = static_cast<SHORT>(LOWORD(v));
                const auto ys = static_cast<SHORT>(HIWORD(v));
                points.push_back(POINT{RoundHalfAway(xs * bw / s.freeLineBoxWidth) + box.left,
                                       RoundHalfAway(ys * bh / s.freeLineBoxHeight) + box.top});
            }
        } else {
            points = {POINT{box.left, box.top}, POINT{box.right, box.top},
                      POINT{box.right, box.bottom}, POINT{box.left, box.bottom}};
        }
        for (POINT& p : points) {
            if (angle != 0) {
                const double F = p.x - cx + ox, G = p.y - cy + oy;
                p = POINT{static_cast<LONG>(cx + F * c - G * sn),
                          static_cast<LONG>(cy + F * sn + G * c)};
            } else {
                p.x += ox;
                p.y += oy;
            }
        }
    }
    for (POINT& p : points) {
        if (flags & 1) {
            // Mirrors about the exact centre, which may lie on a half: in a box from 0 to 101 the
            // centre is 50.5, and 0 and 101 change places.
            p.x = static_cast<LONG>(cx - (p.x - cx));
        }
        if (flags & 2) {
            p.y = static_cast<LONG>(cy - (p.y - cy));
        }
    }
    return true;
}
