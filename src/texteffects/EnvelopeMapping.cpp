/*
 * Bends outlines by treating the x and y of a cubic as two separate one-dimensional Bezier
 * polynomials. GetCharEnvelope cuts a pair of curves down to one character's share, and
 * MapEnvelopeSegment then moves a segment's four control points into that share. Since only
 * control points are mapped, the result stays a single cubic that approximates the bent outline.
 */
#include "texteffects/EnvelopeMapping.h"

#include "texteffects/BezierFunctions.h"

namespace {

void Coordinates(const CubicCurve& c, double xs[4], double ys[4]) {
    for (int k = 0; k < 4; ++k) {
        xs[k] = c.p[k].x;
        ys[k] = c.p[k].y;
    }
}

// Builds the piece from its end values and end slopes: each inner control value lies a third of
// the span along the slope. For c = {0, 0, 0, 1} from 0 to 0.5, third is 1/6, b is 0.125 and the
// slope there 0.75, giving {0, 0, 0, 0.125}.
void SubCoordinate(const double c[4], double from, double to, double out[4]) {
    const double third = (to - from) / 3.0;
    const double a = EvalBezier(c, from);
    const double b = EvalBezier(c, to);
    out[0] = a;
    out[1] = a + third * EvalBezierDerivative(c, from);
    out[2] = b - third * EvalBezierDerivative(c, to);
    out[3] = b;
}

} // namespace

CubicCurve SubCurve(const CubicCurve& c, double from, double to) {
    double xs[4];
    double ys[4];
    Coordinates(c, xs, ys);
    double ox[4];
    double oy[4];
    SubCoordinate(xs, from, to, ox);
    SubCoordinate(ys, from, to, oy);
    CubicCurve out;
    for (int k = 0; k < 4; ++k) {
        out.p[k] = {ox[k], oy[k]};
    }
    return out;
}

CubicCurve LerpCurves(const CubicCurve& a, const CubicCurve& b, double f) {
    CubicCurve out;
    for (int k = 0; k < 4; ++k) {
        out.p[k] = {a.p[k].x + f * (b.p[k].x - a.p[k].x), a.p[k].y + f * (b.p[k].y - a.p[k].y)};
    }
    return out;
}

CharEnvelope GetCharEnvelope(const CubicCurve& first, const CubicCurve& second, bool alongCurves,
                             double s, double e, double c0, double c1) {
    if (alongCurves) {
        const CubicCurve a = SubCurve(first, s, e);
        const CubicCurve b = SubCurve(second, s, e);
        return {LerpCurves(a, b, c0), LerpCurves(a, b, c1)};
    }
    return {SubCurve(LerpCurves(first, second, s), c0, c1),
            SubCurve(LerpCurves(first, second, e), c0, c1)};
}

void MapEnvelopeSegment(double segment[8], const CharEnvelope& envelope,
                        const EnvelopeGlyphBox& box, bool exchange) {
    double ax[4];
    double ay[4];
    double bx[4];
    double by[4];
    Coordinates(envelope.a, ax, ay);
    Coordinates(envelope.b, bx, by);
    const double w = box.x1 - box.x0;
    const double h = box.y1 - box.y0;
    for (int k = 0; k < 4; ++k) {
        double u = (segment[k] - box.x0) / w;
        // The box has y up, so its top edge y1 gives v = 0 and lands on curve a. Width and height
        // are divisors and must not be zero.
        double v = 1.0 - (segment[4 + k] - box.y0) / h;
        if (exchange) {
            const double t = u;
            u = v;
            v = t;
        }
        const double x0 = EvalBezier(ax, u);
        const double y0 = EvalBezier(ay, u);
        segment[k] = x0 + v * (EvalBezier(bx, u) - x0);
        segment[4 + k] = y0 + v * (EvalBezier(by, u) - y0);
    }
}
