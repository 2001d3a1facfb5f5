#include "texteffects/BezierFunctions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Segment {
    double x[4];
    double y[4];
};

TEST(BezierFunctionsTest, EvaluationAndDerivativeFollowTheControlPoints) {
    const double c[4] = {0, 10, 20, 60};
    EXPECT_DOUBLE_EQ(EvalBezier(c, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(EvalBezier(c, 1.0), 60.0);
    // B(0.5) = (c0 + 3 c1 + 3 c2 + c3) / 8.
    EXPECT_DOUBLE_EQ(EvalBezier(c, 0.5), (0 + 30 + 60 + 60) / 8.0);
    EXPECT_DOUBLE_EQ(EvalBezierDerivative(c, 0.0), 30.0);
    EXPECT_DOUBLE_EQ(EvalBezierDerivative(c, 1.0), 120.0);
    double ax[4];
    double ay[4];
    BezierToPolynomial(c, c, ax, ay);
    EXPECT_DOUBLE_EQ(ax[0] + ax[1] + ax[2] + ax[3], 60.0);
}

TEST(BezierFunctionsTest, LengthOfAStraightSegmentIsItsChord) {
    const Segment s{{0, 0, 30, 30}, {0, 0, 40, 40}};
    double ax[4];
    double ay[4];
    BezierToPolynomial(s.x, s.y, ax, ay);
    EXPECT_EQ(BezierLength(s.x, s.y, ax, ay, 3), 50.0);
    EXPECT_EQ(ApproxBezierLength(s.x, s.y, ax, ay), 50);
}

TEST(BezierFunctionsTest, PointAtLengthGivesSamplePointsOnly) {
    // A line from 0 to 100 along x, control points at the thirds: uniform in t. The approximate
    // length 100 gives 20 steps of 5 units.
    const Segment s{{0, 100.0 / 3, 200.0 / 3, 100}, {0, 0, 0, 0}};
    double x = -1;
    double y = -1;
    BezierPointAtLength(s.x, s.y, 12.0, &x, &y);
    EXPECT_NEAR(x, 15.0, 1e-9); // between the samples at 10 and 15: the later one
    BezierPointAtLength(s.x, s.y, 500.0, &x, &y);
    EXPECT_EQ(x, 100.0);
    // A very short curve is still walked in two steps.
    const Segment tiny{{0, 1, 2, 3}, {0, 0, 0, 0}};
    BezierPointAtLength(tiny.x, tiny.y, 0.5, &x, &y);
    EXPECT_NEAR(x, 1.5, 1e-9);
}

TEST(BezierFunctionsTest, ParamOfPointStaysInsideTheCurve) {
    const Segment arc{{0, 0, 100, 100}, {0, 100, 100, 0}};
    const double t =
        BezierParamOfPoint(arc.x, arc.y, EvalBezier(arc.x, 0.3), EvalBezier(arc.y, 0.3));
    EXPECT_NEAR(t, 0.3, 1e-9);
    const double far = BezierParamOfPoint(arc.x, arc.y, 1000, -1000);
    EXPECT_GE(far, 0.0);
    EXPECT_LE(far, 1.0);
    // x linear in t and no quadratic term: the linear solution comes back unclamped.
    const Segment skew{{0, 10, 20, 30}, {0, 0, 0, 30}};
    EXPECT_DOUBLE_EQ(BezierParamOfPoint(skew.x, skew.y, 60, 0), 2.0);
}

TEST(BezierFunctionsTest, RangesAndBounds) {
    const Segment arc{{0, 0, 100, 100}, {0, 100, 100, 0}};
    double r[4];
    GetBezierBounds(arc.x, arc.y, r);
    EXPECT_DOUBLE_EQ(r[0], 0.0);
    EXPECT_DOUBLE_EQ(r[2], 100.0);
    EXPECT_DOUBLE_EQ(r[1], 0.0);
    EXPECT_DOUBLE_EQ(r[3], 75.0); // the top of the arch at t = 0.5
    double range[2];
    BezierCoordRange(arc.y, range);
    EXPECT_EQ(range[0], 0.0);
    EXPECT_NEAR(range[1], 75.0, 0.5);
    // A derivative root at exactly t = 0 counts with the end value only.
    const double flatStart[4] = {0, 0, 50, 100};
    GetBezierBounds(flatStart, flatStart, r);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[2], 100.0);
}

} // namespace
