/*
 * Checks the engine's plane geometry against values worked out by hand: rounding, angles,
 * rotation, turned rectangles, bounding boxes and periodic waves. Tables of cases run through one
 * function each, and a few tests check properties instead, such as right angles between sides.
 * Angles are in radians except for NormalizeAngle360, and y grows downwards, so a
 * counter-clockwise turn takes a point at the right to the top, where y is negative.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Slack for results that pass through sine and cosine: in doubles the cosine of kPi / 2 is not
// exactly 0.
constexpr double kNear = 1e-9;

void ExpectNear(const DPoint& actual, const DPoint& expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
}

} // namespace

// Values beyond int stop at its limits and NaN gives 0, as a plain cast of them would be
// undefined. The case just below 0.5 expects 1 where std::round gives 0, so std::round cannot take
// its place.
TEST(Geometry, RoundHalfAwayFromZeroAndSaturates) {
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.4, 0},
        {0.4, 0},
        {1.4999, 1},
        {-1.5, -2},
        {0.49999999999999994, 1}, // x + 0.5 is already 1.0 in doubles
        {1e20, INT_MAX},
        {-1e20, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfAway(c.x), c.expected) << c.x;
    }
}

// Truncation is not floor: -10.99 becomes -10, not -11. Each side is converted by itself, so a
// rectangle with swapped sides stays swapped.
TEST(Geometry, DRectToRectTruncatesTowardZeroAndSaturates) {
    struct Case {
        DRect in;
        RECT out;
    };
    const Case cases[] = {
        {{1.9, 2.5, 10.99, 20.01}, {1, 2, 10, 20}},
        {{-1.9, -0.5, -10.99, 0.0}, {-1, 0, -10, 0}},
        {{-1e20, 1e20, std::numeric_limits<double>::quiet_NaN(), 3.0}, {INT_MIN, INT_MAX, 0, 3}},
    };
    for (const Case& c : cases) {
        const RECT r = DRectToRect(c.in);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.right, c.out.right);
        EXPECT_EQ(r.bottom, c.out.bottom);
    }
}

TEST(Geometry, RoundDPointByMode) {
    struct Case {
        DPoint p;
        int mode;
        DPoint expected;
    };
    const Case cases[] = {
        {{1.5, -1.5}, 0, {2.0, -2.0}},         {{1.25, -1.35}, 1, {1.3, -1.4}},
        {{1.25, -1.35}, 7, {1.3, -1.4}},       {{0.125, -0.125}, 2, {0.13, -0.13}},
        {{3.14159, 2.71828}, 2, {3.14, 2.72}},
    };
    for (const Case& c : cases) {
        DPoint out{99.0, 99.0};
        EXPECT_EQ(RoundDPoint(&out, c.p, c.mode), &out);
        // Compared exactly: the result must be the same double as the literal, not just close to
        // it.
        EXPECT_EQ(out.x, c.expected.x) << c.p.x << " mode " << c.mode;
        EXPECT_EQ(out.y, c.expected.y) << c.p.y << " mode " << c.mode;
    }
}

TEST(Geometry, AnglesFoldIntoOneTurn) {
    EXPECT_EQ(NormalizeAngle2Pi(-0.1), 2 * kPi - 0.1);
    // The range includes 0 but not the full turn, so exactly one turn folds to 0.
    EXPECT_EQ(NormalizeAngle2Pi(2 * kPi), 0.0);
    EXPECT_NEAR(NormalizeAngle2Pi(5 * kPi), kPi, kNear);
    EXPECT_EQ(NormalizeAngle360(360.0), 0.0);
    EXPECT_EQ(NormalizeAngle360(-90.0), 270.0);
    EXPECT_EQ(NormalizeAngle360(725.0), 5.0);
    for (double wild : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
        const double folded = NormalizeAngle360(wild);
        // Both comparisons are false for NaN, so a NaN result fails here as well.
        EXPECT_TRUE(folded >= 0.0 && folded < 360.0) << wild;
    }
}

// The zero vector gives 0, also with -0.0 as dx. A bare atan2 tells the two zeros apart and would
// give half a turn there.
TEST(Geometry, VectorAnglesAreCounterClockwiseOnTheScreen) {
    struct Case {
        double dx, dy, expected;
    };
    const Case cases[] = {
        {0, 0, 0},           {1, 0, 0},        {-1, 0, kPi},         {0, -1, kPi / 2},
        {0, 1, 3 * kPi / 2}, {1, -1, kPi / 4}, {-1, 1, 5 * kPi / 4}, {-0.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(VectorAngle(c.dx, c.dy), c.expected, kNear) << c.dx << "," << c.dy;
        // Starting away from the origin shows that the angle is taken from the difference, second
        // point minus first.
        EXPECT_NEAR(PointsAngle(10, 20, 10 + c.dx, 20 + c.dy), c.expected, kNear);
    }
}

TEST(Geometry, RotatePointTurnsCounterClockwiseOnTheScreen) {
    struct Case {
        double angle, cx, cy;
        DPoint p, expected;
    };
    const Case cases[] = {
        {kPi / 2, 0, 0, {1, 0}, {0, -1}}, {-kPi / 2, 0, 0, {1, 0}, {0, 1}},
        {kPi, 10, 5, {11, 5}, {9, 5}},    {kPi / 3, 7, -3, {7, -3}, {7, -3}},
        {2 * kPi, 1, 1, {4, 5}, {4, 5}},
    };
    for (const Case& c : cases) {
        DPoint p = c.p;
        RotatePoint(c.angle, c.cx, c.cy, p);
        ExpectNear(p, c.expected);
    }
    DPoint pts[3] = {{1, 0}, {0, 1}, {-1, 0}};
    RotatePoints(kPi / 2, 0, 0, pts, 3);
    ExpectNear(pts[0], {0, -1});
    ExpectNear(pts[1], {1, 0});
    ExpectNear(pts[2], {0, 1});
    // With a count of 0 the array stays as the turn before left it.
    RotatePoints(kPi / 2, 0, 0, pts, 0);
    ExpectNear(pts[0], {0, -1});
}

TEST(Geometry, CornersRunClockwiseFromTopLeft) {
    DPoint corners[4];
    EXPECT_EQ(RectToCorners(0, 0, 4, 2, corners), corners);
    const DPoint plain[4] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(corners[i], plain[i]);
    }
    // A quarter turn counter-clockwise about the centre (2, 1): the top-left corner comes to
    // the bottom left.
    RotatedRectCorners(kPi / 2, 0, 0, 4, 2, corners);
    // Corner (0, 0) lies at (-2, -1) from the centre; the turn makes that (-1, 2), which is (1, 3)
    // after adding the centre again.
    const DPoint turned[4] = {{1, 3}, {1, -1}, {3, -1}, {3, 3}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(corners[i], turned[i]);
    }
}

TEST(Geometry, RotatedRectFromDiagonalKeepsTheDiagonalAndTheSideDirections) {
    const DPoint pair[2] = {{-3, -1}, {5, 4}};
    for (double angle : {0.0, 0.3, kPi / 2, 2.0, -0.7, 4.0}) {
        for (bool diagonalIs02 : {true, false}) {
            DPoint out[4];
            RotatedRectFromDiagonal(angle, pair, out, diagonalIs02);
            // The pair holds either corners 0 and 2 or corners 1 and 3, so the second point is
            // always two places after the first.
            const int first = diagonalIs02 ? 0 : 1;
            ExpectNear(out[first], pair[0]);
            ExpectNear(out[first + 2], pair[1]);
            // Opposite sides are equal and parallel, adjacent sides perpendicular.
            const DPoint top = {out[1].x - out[0].x, out[1].y - out[0].y};
            const DPoint left = {out[3].x - out[0].x, out[3].y - out[0].y};
            EXPECT_NEAR(out[2].x - out[3].x, top.x, kNear);
            EXPECT_NEAR(out[2].y - out[3].y, top.y, kNear);
            EXPECT_NEAR(top.x * left.x + top.y * left.y, 0.0, kNear);
            // The top side runs along the angle (or against it when the diagonal is reversed).
            const double side = VectorAngle(top.x, top.y);
            const double offset = NormalizeAngle2Pi(side - angle);
            // A side a hair below the angle folds to just under a full turn, which the third test
            // accepts.
            EXPECT_TRUE(std::fabs(offset) < kNear || std::fabs(offset - kPi) < kNear ||
                        std::fabs(offset - 2 * kPi) < kNear)
                << angle << " " << diagonalIs02 << " " << side;
        }
    }
    DPoint out[4];
    RotatedRectFromDiagonal(0.0, pair, out, false);
    // The pair gives corners 1 and 3, so corner 0 is (5, -1) and the top side runs leftwards,
    // against the angle.
    const DPoint expected[4] = {{5, -1}, {-3, -1}, {-3, 4}, {5, 4}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(out[i], expected[i]);
    }
}

// The result is the box before turning, with the proportions of r and the same centre. A 20 by 10
// box turned a quarter would stand 20 high in a height of 10, so it is halved to 10 by 5 about
// (10, 5). Without width it shrinks to the centre.
TEST(Geometry, InscribeRotatedRectFitsTheTurnedBoxInTheNarrowerSide) {
    struct Case {
        double angle;
        DRect r, expected;
    };
    // A square of side 10 turned by 45 degrees spans 10 times the root of 2, so its side shrinks
    // by that root; this is half of it.
    const double half = 5.0 / std::sqrt(2.0);
    const Case cases[] = {
        {0.0, {0, 0, 20, 10}, {0, 0, 20, 10}},
        {0.0, {0, 0, 10, 20}, {0, 0, 10, 20}},
        {kPi, {20, 10, 0, 0}, {0, 0, 20, 10}},
        {kPi / 2, {0, 0, 20, 10}, {5, 2.5, 15, 7.5}},
        {-kPi / 2, {0, 0, 10, 20}, {2.5, 5, 7.5, 15}},
        {kPi / 4, {0, 0, 10, 10}, {5 - half, 5 - half, 5 + half, 5 + half}},
        {3 * kPi / 4, {0, 0, 10, 10}, {5 - half, 5 - half, 5 + half, 5 + half}},
        {0.0, {0, 0, 0, 10}, {0, 5, 0, 5}},
    };
    for (const Case& c : cases) {
        DRect out{1, 2, 3, 4};
        EXPECT_EQ(InscribeRotatedRect(&out, c.angle, c.r), &out);
        EXPECT_NEAR(out.left, c.expected.left, kNear) << c.angle;
        EXPECT_NEAR(out.top, c.expected.top, kNear) << c.angle;
        EXPECT_NEAR(out.right, c.expected.right, kNear) << c.angle;
        EXPECT_NEAR(out.bottom, c.expected.bottom, kNear) << c.angle;
    }
}

TEST(Geometry, BoundingBoxOfAnyCountOfPoints) {
    DRect box{1, 2, 3, 4};
    // Null is allowed when there are no points, and the old contents give way to an all-zero box.
    EXPECT_EQ(GetPointsBoundingBox(&box, nullptr, 0), &box);
    EXPECT_EQ(box.left, 0.0);
    EXPECT_EQ(box.bottom, 0.0);
    GetPointsBoundingBox(&box, nullptr, -3);
    EXPECT_EQ(box.right, 0.0);

    // Every count from 1 to 11, with the two extreme points at every position in turn, so that
    // the four-at-a-time scan and its remainder both have to find them.
    for (int n = 1; n <= 11; ++n) {
        for (int at = 0; at < n; ++at) {
            // The filler (1, 1) lies inside both extremes, so it cannot hide one that the scan
            // missed.
            std::vector<DPoint> pts(static_cast<size_t>(n), DPoint{1.0, 1.0});
            pts[static_cast<size_t>(at)] = {-5.0, 7.0};
            // With a single point the wrapped index is the same slot and would overwrite the first
            // extreme.
            if (n > 1) {
                pts[static_cast<size_t>((at + 1) % n)] = {9.0, -2.0};
            }
            GetPointsBoundingBox(&box, pts.data(), n);
            const DRect expected = n == 1 ? DRect{-5, 7, -5, 7} : DRect{-5, -2, 9, 7};
            EXPECT_EQ(box.left, expected.left) << n << " " << at;
            EXPECT_EQ(box.top, expected.top) << n << " " << at;
            EXPECT_EQ(box.right, expected.right) << n << " " << at;
            EXPECT_EQ(box.bottom, expected.bottom) << n << " " << at;
        }
    }
}

// TriangleWave has the zeros and peaks of a sine with straight lines between, so kPi / 4 gives
// 0.5. SawtoothWave climbs from -1 at -kPi / 2 to 1 just before 3 * kPi / 2 and then drops. In
// these cases the Cos forms match the plain ones a quarter turn further on.
TEST(Geometry, PeriodicProfiles) {
    struct Case {
        double (*wave)(double);
        double x, expected;
    };
    const Case cases[] = {
        {TriangleWave, 0, 0},
        {TriangleWave, kPi / 4, 0.5},
        {TriangleWave, kPi / 2, 1},
        {TriangleWave, kPi, 0},
        {TriangleWave, 3 * kPi / 2, -1},
        {TriangleWave, -kPi / 2, -1},
        {TriangleWave, -kPi / 4, -0.5},
        {TriangleWave, 2 * kPi + kPi / 4, 0.5},
        {TriangleWaveCos, 0, 1},
        {TriangleWaveCos, kPi, -1},
        {SawtoothWave, -kPi / 2, -1},
        {SawtoothWave, kPi / 2, 0},
        {SawtoothWave, kPi, 0.5},
        {SawtoothWave, -kPi, 0.5},
        {SawtoothWave, 3 * kPi / 2 - 1e-12, 1},
        {SawtoothWaveCos, -kPi, -1},
        {SawtoothWaveCos, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.wave(c.x), c.expected, 1e-9) << c.x;
    }
    // Infinity has no place within a period, so the wave answers 0 rather than NaN.
    EXPECT_EQ(TriangleWave(std::numeric_limits<double>::infinity()), 0.0);
}
