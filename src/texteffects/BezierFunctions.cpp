/*
 * Turns control values into polynomial coefficients and samples these at even steps of t.
 * WalkChords serves both length functions and the search for a point at a length; it stops below t
 * = 1, so the length functions add the last chord to P3 themselves. Coefficients passed in must
 * come from BezierToPolynomial on the same control points. GetBezierBounds does not sample but
 * solves for the turning points.
 */
#include "texteffects/BezierFunctions.h"

#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinSteps = 2;
constexpr int kMaxSteps = 2047;

void Coefficients(const double c[4], double a[4]) {
    a[0] = c[0];
    a[1] = 3.0 * (c[1] - c[0]);
    a[2] = 3.0 * (c[0] - 2.0 * c[1] + c[2]);
    a[3] = 3.0 * (c[1] - c[2]) - c[0] + c[3];
}

double Poly(const double a[4], double t) {
    return a[0] + t * (a[1] + t * (a[2] + t * a[3]));
}

// A step count from a length: NaN and lengths beyond the range take the bounds.
int StepsFor(double length) {
    const double n = length / 5.0;
    // Written as a negated test so that NaN, which fails every comparison, lands here too. Both
    // bounds are tested before the cast, because converting NaN or a value too large for int is
    // undefined. A length of 100 gives 20 steps.
    if (!(n >= kMinSteps)) {
        return kMinSteps;
    }
    return n >= kMaxSteps ? kMaxSteps : static_cast<int>(n);
}

// Walks the chords from P0 through the samples at step, 2 step, ... below 1, handing each sample
// and the length so far to visit until it answers true; returns the length and the last
// sample.
template <class Visit>
double WalkChords(const double x[4], const double y[4], const double ax[4], const double ay[4],
                  double step, double& px, double& py, Visit visit) {
    double sum = 0.0;
    px = x[0];
    py = y[0];
    // Rounding adds up in t: ten additions of 0.1 give slightly less than 1, so a sample almost on
    // P3 can still be taken. The closing chord is then nearly zero and the total hardly changes.
    for (double t = step; t < 1.0; t += step) {
        const double qx = Poly(ax, t);
        const double qy = Poly(ay, t);
        sum += std::hypot(qx - px, qy - py);
        px = qx;
        py = qy;
        if (visit(sum)) {
            break;
        }
    }
    return sum;
}

} // namespace

double EvalBezier(const double c[4], double t) {
    double a[4];
    Coefficients(c, a);
    return Poly(a, t);
}

// This is a1 + 2 a2 t + 3 a3 t^2 written out in the control values; 0, 1, 2, 3 gives 3 at every t.
double EvalBezierDerivative(const double c[4], double t) {
    return 3.0 * ((c[1] - c[0]) + 2.0 * t * (c[0] - 2.0 * c[1] + c[2]) +
                  t * t * (3.0 * (c[1] - c[2]) - c[0] + c[3]));
}

void BezierToPolynomial(const double x[4], const double y[4], double ax[4], double ay[4]) {
    Coefficients(x, ax);
    Coefficients(y, ay);
}

int ApproxBezierLength(const double x[4], const double y[4], const double ax[4],
                       const double ay[4]) {
    double px = 0.0;
    double py = 0.0;
    const double sum = WalkChords(x, y, ax, ay, 0.1, px, py, [](double) { return false; });
    // A length is not negative, so adding 0.5 before truncating rounds to the nearest whole
    // number.
    return TruncateToInt(sum + std::hypot(x[3] - px, y[3] - py) + 0.5);
}

double BezierLength(const double x[4], const double y[4], const double ax[4], const double ay[4],
                    int n) {
    if (x[1] == x[0] && y[1] == y[0] && x[2] == x[3] && y[2] == y[3]) {
        return std::hypot(x[3] - x[0], y[3] - y[0]);
    }
    double px = 0.0;
    double py = 0.0;
    const double sum =
        WalkChords(x, y, ax, ay, 1.0 / std::max(n, 1), px, py, [](double) { return false; });
    return sum + std::hypot(x[3] - px, y[3] - py);
}

void BezierPointAtLength(const double x[4], const double y[4], double s, double* outX,
                         double* outY) {
    double ax[4];
    double ay[4];
    BezierToPolynomial(x, y, ax, ay);
    const int approx = ApproxBezierLength(x, y, ax, ay);
    // The estimate is cut to a multiple of 5 first: 23 becomes 20, which gives 4 steps.
    const int n = StepsFor(approx - approx % 5);
    double px = 0.0;
    double py = 0.0;
    bool reached = false;
    // The lambda assigns and returns reached, so the walk stops with px, py on the sample that
    // reached s. If s lies beyond the last sample, reached stays false and P3 is given.
    WalkChords(x, y, ax, ay, 1.0 / n, px, py, [&](double sum) { return reached = s <= sum; });
    *outX = reached ? px : x[3];
    *outY = reached ? py : y[3];
}

// Multiplies x(t) - px by the cubic coefficient of y and y(t) - py by that of x, then subtracts.
// The cubic terms cancel and A t^2 + B t + C = 0 remains, which a point on the curve satisfies.
double BezierParamOfPoint(const double x[4], const double y[4], double px, double py) {
    const double dx1 = x[1] - x[0];
    const double dx2 = x[2] - x[1];
    const double axc = x[3] - 3.0 * (x[2] - x[1]) - x[0];
    const double dy1 = y[1] - y[0];
    const double dy2 = y[2] - y[1];
    const double ayc = y[3] - 3.0 * (y[2] - y[1]) - y[0];
    const double A = 3.0 * ((dx2 - dx1) * ayc - (dy2 - dy1) * axc);
    const double B = 3.0 * (dx1 * ayc - dy1 * axc);
    const double C = (x[0] - px) * ayc - (y[0] - py) * axc;
    if (A == 0.0) {
        return B != 0.0 ? -C / B : 0.0;
    }
    // A point off the curve can make the discriminant negative; it is held at 0 so that sqrt does
    // not return NaN.
    const double root = std::sqrt(std::max(B * B - 4.0 * A * C, 0.0));
    const double r1 = (root - B) / (2.0 * A);
    const double r2 = (-B - root) / (2.0 * A);
    const auto inside = [](double r) { return r >= 0.0 && r <= 1.0; };
    double r = r1;
    if (!inside(r1)) {
        r = r2;
    } else if (inside(r2)) {
        const auto distance = [&](double t) {
            return std::hypot(EvalBezier(x, t) - px, EvalBezier(y, t) - py);
        };
        // With both roots in [0, 1] the one whose curve point lies closer wins, and a tie keeps
        // r1.
        r = distance(r2) < distance(r1) ? r2 : r1;
    }
    return std::clamp(r, 0.0, 1.0);
}

void BezierCoordRange(const double c[4], double range[2]) {
    double a[4];
    Coefficients(c, a);
    // A first pass in tenths adds up the rises and falls to choose the step count: a variation of
    // 100 gives 20 steps, a flat coordinate 2. The second pass can miss a peak between two
    // samples.
    double variation = 0.0;
    double prev = c[0];
    for (double t = 0.1; t < 1.0; t += 0.1) {
        const double v = Poly(a, t);
        variation += std::fabs(v - prev);
        prev = v;
    }
    variation += std::fabs(c[3] - prev);
    const int n = StepsFor(variation);
    const double step = 1.0 / n;
    range[0] = std::min(c[0], c[3]);
    range[1] = std::max(c[0], c[3]);
    for (double t = step; t < 1.0; t += step) {
        const double v = Poly(a, t);
        range[0] = std::min(range[0], v);
        range[1] = std::max(range[1], v);
    }
}

namespace {

// Extremes lie at the ends or where the derivative a1 + 2 a2 t + 3 a3 t^2 is zero; roots outside
// (0, 1) are ignored. Controls 0, 1, 1, 0 give a1 = 3, a2 = -3, a3 = 0, so t = 0.5 and the maximum
// is 0.75.
void ExactRange(const double c[4], double& lo, double& hi) {
    double a[4];
    Coefficients(c, a);
    lo = std::min(c[0], c[3]);
    hi = std::max(c[0], c[3]);
    const auto take = [&](double t) {
        if (t > 0.0 && t < 1.0) {
            const double v = Poly(a, t);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    const double d = a[2] * a[2] - 3.0 * a[1] * a[3];
    // The derivative has no real root, so the coordinate runs one way and its ends are the range.
    if (d < 0.0) {
        return;
    }
    if (a[3] == 0.0) {
        if (a[2] != 0.0) {
            take(-a[1] / (2.0 * a[2]));
        }
        return;
    }
    const double root = std::sqrt(d);
    take((root - a[2]) / (3.0 * a[3]));
    take((-root - a[2]) / (3.0 * a[3]));
}

} // namespace

void GetBezierBounds(const double x[4], const double y[4], double rect[4]) {
    ExactRange(x, rect[0], rect[2]);
    ExactRange(y, rect[1], rect[3]);
}
