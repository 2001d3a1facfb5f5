// One cubic Bezier segment as two control sets (the x and the y coordinates of P0..P3):
// evaluation, derivative, power-basis coefficients, length by chords, the point at an arc
// length, the parameter of a point, and coordinate ranges. The sampling functions follow the
// curve's size at about 5 units a step and never take more than 2047 steps.
#pragma once

// The coordinate at t in [0, 1].
double EvalBezier(const double c[4], double t);
double EvalBezierDerivative(const double c[4], double t);
// a0 + a1 t + a2 t^2 + a3 t^3 for each coordinate.
void BezierToPolynomial(const double x[4], const double y[4], double ax[4], double ay[4]);
// Ten chords, rounded to a whole number.
int ApproxBezierLength(const double x[4], const double y[4], const double ax[4],
                       const double ay[4]);
// n chords; a segment whose control points sit on its ends is measured as the straight line.
double BezierLength(const double x[4], const double y[4], const double ax[4], const double ay[4],
                    int n);
// The first sample point at which the chords from P0 reach s (no interpolation inside a chord);
// P3 when the curve is shorter than s.
void BezierPointAtLength(const double x[4], const double y[4], double s, double* outX,
                         double* outY);
// The parameter whose point is nearest (px, py), in [0, 1] unless the curve has no quadratic
// term, where the solution of the remaining linear equation is returned as it is.
double BezierParamOfPoint(const double x[4], const double y[4], double px, double py);
// The sampled (minimum, maximum) of one coordinate over the curve.
void BezierCoordRange(const double c[4], double range[2]);
// The exact bounding box as left, top, right, bottom.
void GetBezierBounds(const double x[4], const double y[4], double rect[4]);
