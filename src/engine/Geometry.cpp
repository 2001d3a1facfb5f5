/*
 * Supplies the rounding, angle, rotation and wave arithmetic for frames and gradient fills.
 * Conversions to int meet in TruncateToInt, angle folding in FoldAngle, and rotations in
 * RotatePoint, which takes a point's direction from VectorAngle and so shares its y-down
 * convention. The functions keep no state between calls.
 */
#include "engine/Geometry.h"

#include "platform/base/CRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;

// Stepping by whole periods keeps the exact results callers rely on for angles near the range;
// far-off values are brought near it first so that the loops end.
double FoldAngle(double a, double period) {
    if (!std::isfinite(a)) {
        return 0.0;
    }
    if (std::fabs(a) > period * 1024.0) {
        a = std::fmod(a, period);
    }
    while (a < 0.0) {
        a += period;
    }
    // A tiny negative angle such as -1e-20 is rounded to exactly one period by the loop above, and
    // this one takes it to 0.
    while (a >= period) {
        a -= period;
    }
    return a;
}

// The value that fixed-point text with the given decimals reads back as.
double RoundByFormat(double v, int decimals) {
    return crt::atof(crt::FormatFixed(v, decimals).c_str());
}

} // namespace

int RoundHalfAway(double x) {
    return TruncateToInt(x < 0.0 ? x - 0.5 : x + 0.5);
}

int TruncateToInt(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    const double r = std::trunc(x);
    // The range checks come before the cast because converting an out-of-range double to int is
    // undefined; infinities end here too.
    if (r >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(r);
}

RECT DRectToRect(const DRect& r) {
    return RECT{TruncateToInt(r.left), TruncateToInt(r.top), TruncateToInt(r.right),
                TruncateToInt(r.bottom)};
}

DPoint* RoundDPoint(DPoint* out, DPoint p, int mode) {
    if (mode == 0) {
        *out = {static_cast<double>(RoundHalfAway(p.x)), static_cast<double>(RoundHalfAway(p.y))};
    } else {
        const int decimals = mode == 2 ? 2 : 1;
        *out = {RoundByFormat(p.x, decimals), RoundByFormat(p.y, decimals)};
    }
    return out;
}

double NormalizeAngle2Pi(double a) {
    return FoldAngle(a, kTwoPi);
}

double NormalizeAngle360(double a) {
    return FoldAngle(a, 360.0);
}

double VectorAngle(double dx, double dy) {
    // Negating a dy of 0 gives a negative zero, for which atan2 returns -pi when dx is negative,
    // so this case is settled without it.
    if (dy == 0.0) {
        return dx >= 0.0 ? 0.0 : kPi;
    }
    return NormalizeAngle2Pi(std::atan2(-dy, dx));
}

double PointsAngle(double x1, double y1, double x2, double y2) {
    return VectorAngle(x2 - x1, y2 - y1);
}

void RotatePoint(double angle, double cx, double cy, DPoint& p) {
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    // A quarter turn of (10, 0) about the origin has angle pi/2 and r = 10, so the point lands at
    // about (0, -10), above the centre.
    const double a = VectorAngle(dx, dy) + angle;
    const double r = std::sqrt(dx * dx + dy * dy);
    p.x = cx + r * std::cos(a);
    p.y = cy - r * std::sin(a);
}

void RotatePoints(double angle, double cx, double cy, DPoint* pts, int n) {
    for (int i = n - 1; i >= 0; --i) {
        RotatePoint(angle, cx, cy, pts[i]);
    }
}

DPoint* RectToCorners(double left, double top, double right, double bottom, DPoint out[4]) {
    out[0] = {left, top};
    out[1] = {right, top};
    out[2] = {right, bottom};
    out[3] = {left, bottom};
    return out;
}

void RotatedRectCorners(double angle, double left, double top, double right, double bottom,
                        DPoint out[4]) {
    RectToCorners(left, top, right, bottom, out);
    RotatePoints(angle, (left + right) / 2.0, (top + bottom) / 2.0, out, 4);
}

void RotatedRectFromDiagonal(double angle, const DPoint pair[2], DPoint out[4], bool diagonalIs02) {
    const double a = NormalizeAngle2Pi(angle);
    // The turn is undone about pair[1], so that the diagonal's ends belong to an upright rectangle
    // and the missing corners just mix their coordinates: at angle 0, (0, 0) and (10, 5) give (10,
    // 0) and (0, 5).
    const DPoint c = pair[1];
    if (diagonalIs02) {
        out[0] = pair[0];
        out[2] = pair[1];
        RotatePoint(-a, c.x, c.y, out[0]);
        RotatePoint(-a, c.x, c.y, out[2]);
        out[1] = {out[2].x, out[0].y};
        out[3] = {out[0].x, out[2].y};
    } else {
        out[1] = pair[0];
        out[3] = pair[1];
        RotatePoint(-a, c.x, c.y, out[1]);
        RotatePoint(-a, c.x, c.y, out[3]);
        out[2] = {out[1].x, out[3].y};
        out[0] = {out[3].x, out[1].y};
    }
    RotatePoints(a, c.x, c.y, out, 4);
}

DRect* InscribeRotatedRect(DRect* out, double angle, DRect r) {
    *out = DRect{};
    r.NormalizeRect();
    double a = NormalizeAngle2Pi(angle);
    // Half turns and mirrored angles give the same bounding box, so the angle is brought into
    // 0..pi/2: 300 degrees goes to 120 and then to 60.
    if (a >= kPi) {
        a -= kPi;
    }
    if (a >= kHalfPi) {
        a = kPi - a;
    }
    const DPoint c = {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
    const double w = r.right - r.left;
    const double h = r.bottom - r.top;
    double l = 0.0;
    double corner = 0.0;
    if (h > w) {
        const double phi = PointsAngle(c.x, c.y, r.right, r.top);
        const double cosine = std::cos(phi - a);
        if (cosine == 0.0) {
            return out;
        }
        l = (w / 2.0) / cosine;
        corner = phi;
    } else {
        // l is half the diagonal of the result. A square of side 100 at 45 degrees has m = 45
        // degrees, a cosine of 1 and l = 50, which leaves a side of about 70.7.
        const double m = PointsAngle(c.x, c.y, r.left, r.top) - kHalfPi;
        const double cosine = std::cos(m - a);
        if (cosine == 0.0) {
            return out;
        }
        l = (h / 2.0) / cosine;
        corner = kHalfPi - m;
    }
    *out = {c.x - l * std::cos(corner), c.y - l * std::sin(corner), c.x + l * std::cos(corner),
            c.y + l * std::sin(corner)};
    out->NormalizeRect();
    return out;
}

DRect* GetPointsBoundingBox(DRect* out, const DPoint* pts, int n) {
    if (n <= 0) {
        *out = DRect{};
        return out;
    }
    double minX = pts[0].x;
    double maxX = pts[0].x;
    double minY = pts[0].y;
    double maxY = pts[0].y;
    auto take = [&](const DPoint& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    int i = 1;
    // With n = 6 this loop takes points 1 to 4 and the next one takes point 5.
    for (; i + 4 <= n; i += 4) {
        take(pts[i]);
        take(pts[i + 1]);
        take(pts[i + 2]);
        take(pts[i + 3]);
    }
    for (; i < n; ++i) {
        take(pts[i]);
    }
    *out = {minX, minY, maxX, maxY};
    return out;
}

double TriangleWave(double x) {
    if (!std::isfinite(x)) {
        return 0.0;
    }
    if (x < 0.0) {
        // Reflecting about pi/2 keeps a sine's value and makes x positive: -pi/4 becomes 5 pi/4,
        // where q = 2 and f = 0.5 give -0.5.
        x = kPi - x;
    }
    const double q = std::trunc(x / kHalfPi);
    const double f = (x - q * kHalfPi) / kHalfPi;
    // Reducing q before the cast keeps the switch value in 0..3 however large x is.
    switch (static_cast<int>(std::fmod(q, 4.0))) {
    case 0:
        return f;
    case 1:
        return 1.0 - f;
    case 2:
        return -f;
    default:
        return f - 1.0;
    }
}

double TriangleWaveCos(double x) {
    return TriangleWave(x + kHalfPi);
}

double SawtoothWave(double x) {
    const double a = x + kHalfPi;
    const double m = std::fabs(a);
    const double sign = a < 0.0 ? -1.0 : 1.0;
    // At x = 0, m is pi/2 and the result is 0.5 - 1 = -0.5. The sign continues the same ramp where
    // a is negative.
    return sign * ((m - std::trunc(m / kTwoPi) * kTwoPi) / kPi - 1.0);
}

double SawtoothWaveCos(double x) {
    return SawtoothWave(x + kHalfPi);
}
