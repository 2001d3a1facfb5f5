#include "FDCTestSupport.h"
#include "engine/Geometry.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(FdcArcs, DensityFollowsTheDeviceSizeOfTheEllipse) {
    struct Case {
        const char* name;
        double rx, ry;
        int zoom;
        int points;
    };
    const Case cases[] = {
        // Half perimeter 2 device pixels: a point every 45 degrees, 0 to 360.
        {"2 x 1 pixels", 1.0, 0.5, 1, 9},
        // 31 pixels: 180 / 31 = 5 degrees.
        {"radius 10", 10.0, 10.0, 1, 73},
        // The same ellipse three times larger on the device: 94 pixels, 1 degree.
        {"radius 10 zoomed", 10.0, 10.0, 3, 361},
        // Never finer than one degree.
        {"radius 100", 100.0, 100.0, 1, 361},
    };
    for (const Case& k : cases) {
        FdcCanvas c(4, 4, k.zoom);
        std::vector<DPoint> out(400);
        const int n = c.Fdc().EllipseArcPoints(out.data(), 0, 0, 0, k.rx, k.ry, 0, 360, 0, 0, 0);
        EXPECT_EQ(n, k.points) << k.name;
    }
}

TEST(FdcArcs, PointsRunCounterClockwiseOnTheScreenAndTurnAboutThePivot) {
    FdcCanvas c(4, 4);
    DPoint out[8];
    // 45-degree steps on a tiny ellipse; 90 degrees is straight up (y smaller).
    int n = c.Fdc().EllipseArcPoints(out, 0, 10, 10, 1, 1, 0, 90, 0, 0, 0);
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(out[0].x, 11, 1e-9);
    EXPECT_NEAR(out[2].y, 9, 1e-9);
    // Turned by 90 degrees about the origin, (11, 10) goes to (10, -11).
    n = c.Fdc().EllipseArcPoints(out, 0, 10, 10, 1, 1, 0, 0, 90, 0, 0);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(out[0].x, 10, 1e-9);
    EXPECT_NEAR(out[0].y, -11, 1e-9);
}

TEST(FdcArcs, RepeatedPointsAndOverlongOrDamagedSweepsAreLeftOut) {
    FdcCanvas c(4, 4);
    std::vector<DPoint> out(400);
    // A zero-size ellipse gives one point; the previous point already in the buffer counts.
    out[0] = {5, 5};
    EXPECT_EQ(c.Fdc().EllipseArcPoints(out.data(), 1, 5, 5, 0, 0, 0, 360, 0, 0, 0), 1);
    // A sweep of several turns is cut to one, so the buffer cannot overflow.
    EXPECT_EQ(c.Fdc().EllipseArcPoints(out.data(), 0, 0, 0, 100, 100, 0, 7200, 0, 0, 0), 361);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(c.Fdc().EllipseArcPoints(out.data(), 0, 0, 0, 100, 100, 0, inf, 0, 0, 0), 0);
    EXPECT_EQ(c.Fdc().EllipseArcPoints(out.data(), 0, 0, 0, 100, 100, 1e300, 1e300 + 10, 0, 0, 0),
              1);
}

TEST(FdcArcs, EqualRadialPointsGiveAFullEllipseButASinglePointOfBounds) {
    FdcCanvas c(4, 4);
    const DRect box{0, 0, 100, 60};
    const DPoint ray{100, 30};
    std::vector<DPoint> out(370);
    const int n = c.Fdc().ArcPoints(out.data(), 0, box, ray, ray, 0, {}, FALSE);
    EXPECT_GT(n, 300);
    DRect b;
    GetPointsBoundingBox(&b, out.data(), n);
    EXPECT_NEAR(b.left, 0, 0.01);
    EXPECT_NEAR(b.right, 100, 0.01);
    EXPECT_NEAR(b.top, 0, 0.01);
    const DRect bounds = c.Fdc().ArcBounds(box, ray, ray, FALSE);
    EXPECT_DOUBLE_EQ(bounds.left, 100);
    EXPECT_DOUBLE_EQ(bounds.right, 100);
    EXPECT_DOUBLE_EQ(bounds.top, 30);
}

TEST(FdcArcs, AnglesAreMeasuredOnTheEllipse) {
    // A radial point on the box's corner diagonal is 45 degrees on the ellipse, whatever its
    // proportions, so the arc from the right to that corner is an eighth of the ellipse.
    FdcCanvas c(4, 4);
    const DRect box{-100, -20, 100, 20};
    const DRect bounds = c.Fdc().ArcBounds(box, {100, 0}, {100, -20}, FALSE);
    EXPECT_NEAR(bounds.left, 100 * std::cos(kPi / 4), 1e-6);
    EXPECT_NEAR(bounds.top, -20 * std::sin(kPi / 4), 1e-6);
    const DRect pie = c.Fdc().ArcBounds(box, {100, 0}, {100, -20}, TRUE);
    EXPECT_DOUBLE_EQ(pie.left, 0);
    std::vector<DPoint> out(370);
    const int n = c.Fdc().ArcPoints(out.data(), 0, box, {100, 0}, {100, -20}, 0, {}, TRUE);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[1].x, 100);
    EXPECT_NEAR(out[n - 1].x, 100 * std::cos(kPi / 4), 1e-9);
}

TEST(FdcArcs, ArcsCarryTheirArrowheads) {
    FdcCanvas with(120, 120);
    FdcCanvas without(120, 120);
    with.Fdc().m_arrowEnds = 2;
    with.Fdc().m_arrowShape = 1;
    const DRect box{10, 10, 110, 110};
    for (FdcCanvas* c : {&with, &without}) {
        c->Fdc().DrawArc(box, {110, 60}, {60, 10}, 0, {});
    }
    // The end head sits at the top of the circle and opens to the right, back along the arc.
    EXPECT_TRUE(without.IsWhite(66, 12));
    EXPECT_FALSE(with.IsWhite(66, 12));
    EXPECT_EQ(with.RunsAlongRow(80, 0, 120), without.RunsAlongRow(80, 0, 120));
}

TEST(FdcBezier, SegmentsAreSubdividedByTheirSize) {
    // The midpoint (30, 60) is 90 units from each anchor in x + y: 180 / 6 = 30 subdivisions.
    const DPoint curve[] = {{0, 0}, {0, 80}, {60, 80}, {60, 0}};
    DPoint out[64];
    const int n = FlattenBezierSegments(curve, 1, 6, out, 64);
    EXPECT_EQ(n, 31);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[30].x, 60);
    // Intermediate points carry half a unit on both coordinates; anchors are exact.
    EXPECT_DOUBLE_EQ(out[15].x, 30.5);
    EXPECT_DOUBLE_EQ(out[15].y, 60.5);
    EXPECT_EQ(out[30].y, 0);
    // Steps below 6 count as 6; a step larger than the curve gives the minimum of 2.
    EXPECT_EQ(FlattenBezierSegments(curve, 1, 1, out, 64), 31);
    EXPECT_EQ(FlattenBezierSegments(curve, 1, 1000, out, 64), 3);
}

TEST(FdcBezier, StraightSegmentsContributeOnlyTheirEndAnchor) {
    const DPoint pts[] = {{0, 0}, {0, 0}, {40, 40}, {40, 40}, {40, 40}, {80, 0}, {80, 0}};
    DPoint out[16];
    const int n = FlattenBezier(pts, 7, out, 16, 6);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[1].x, 40);
    EXPECT_EQ(out[2].x, 80);
}

TEST(FdcBezier, OnlyCompleteSegmentsCount) {
    const DPoint pts[] = {{0, 0}, {0, 50}, {50, 50}, {50, 0}, {90, 90}};
    DPoint out[64];
    const int five = FlattenBezier(pts, 5, out, 64, 6);
    EXPECT_EQ(out[five - 1].x, 50);
    EXPECT_EQ(FlattenBezier(pts, 4, out, 64, 6), five);
    EXPECT_EQ(FlattenBezier(pts, 3, out, 64, 6), 0);
}

TEST(FdcBezier, AFullBufferDoublesTheStepThenGivesUp) {
    const DPoint curve[] = {{0, 0}, {0, 800}, {600, 800}, {600, 0}};
    DPoint out[64];
    // 1800 / 6 = 300 subdivisions do not fit in 64, nor 150 or 75; 1800 / 48 = 37 do.
    EXPECT_LE(FlattenBezierSegments(curve, 1, 6, out, 64), 0);
    EXPECT_EQ(FlattenBezier(curve, 4, out, 64, 6), 38);
    // A step of 0 or below still ends: it doubles from 1 (counted as 6) to 32.
    EXPECT_EQ(FlattenBezier(curve, 4, out, 64, 0), 57);
    EXPECT_EQ(FlattenBezier(curve, 4, out, 64, -7), 57);
    // Every curved segment needs two points: 4096 of them never fit 8192.
    std::vector<DPoint> many(3 * 4096 + 1);
    for (size_t i = 0; i < many.size(); ++i) {
        many[i] = {static_cast<double>(i), static_cast<double>(i % 3 == 1 ? 5 : 0)};
    }
    std::vector<DPoint> big(8192);
    EXPECT_EQ(FlattenBezier(many.data(), static_cast<int>(many.size()), big.data(), 8192, 6), 0);
    EXPECT_EQ(FlattenBezierSegments(curve, 1, 6, out, 0), 0);
}

TEST(FdcBezier, AnUnflattenableCurveIsDrawnThroughItsControlPoints) {
    FdcCanvas c(200, 40);
    std::vector<DPoint> many(3 * 4096 + 1);
    for (size_t i = 0; i < many.size(); ++i) {
        // Zig-zag controls: flattening would stay near y = 20, the controls reach y = 5.
        many[i] = {10 + static_cast<double>(i) / 70.0, i % 3 == 1 ? 5.0 : 20.0};
    }
    c.Fdc().DrawBezier(many.data(), static_cast<int>(many.size()));
    EXPECT_FALSE(c.IsWhite(50, 5) && c.IsWhite(51, 5) && c.IsWhite(52, 5));
}

TEST(FdcBezier, CurvesFollowTheZoom) {
    // At a zoom of 4 six device pixels are 2 logical units, so the same curve gets more
    // points on the device than at a zoom of 1 (but never below the 6-unit step).
    FdcCanvas c(400, 400, 4);
    const DPoint curve[] = {{5, 5}, {5, 90}, {90, 90}, {90, 5}};
    c.Fdc().m_arrowEnds = 3;
    c.Fdc().DrawBezier(curve, 4);
    // The curve's midpoint (47.5, 68.75) lies on the drawn line.
    EXPECT_FALSE(c.IsWhite(190, 275) && c.IsWhite(190, 276) && c.IsWhite(191, 275));
    FdcCanvas none(40, 40);
    none.Fdc().DrawBezier(curve, 3);
    EXPECT_EQ(none.CountNonWhite(), 0);
}

TEST(FdcArrowHeads, AnglesAreClampedToOneToEightyDegrees) {
    const auto render = [](int shape, double angle, double dirX = -1, double dirY = 0) {
        auto c = std::make_unique<FdcCanvas>(80, 80);
        c->Fdc().m_arrowShape = shape;
        c->Fdc().m_arrowAngle = angle;
        c->Fdc().m_arrowSize = 30;
        c->Fdc().m_lineWidth = 3;
        c->Fdc().DrawArrowHead(60, 40, dirX, dirY);
        return c->Image().copy();
    };
    for (int shape : {0, 1, 2}) {
        EXPECT_EQ(render(shape, 0), render(shape, 1)) << shape;
        EXPECT_EQ(render(shape, 120), render(shape, 80)) << shape;
        EXPECT_NE(render(shape, 60), render(shape, 80)) << shape;
    }
    // The round head ignores the angle.
    EXPECT_EQ(render(3, 10), render(3, 70));
    // No direction: as if the line ran from the tip toward positive x.
    EXPECT_EQ(render(1, 40, 0, 0), render(1, 40, 5, 0));
}

TEST(FdcArrowHeads, ShapesCoverTheirOwnArea) {
    const auto inked = [](int shape) {
        FdcCanvas c(80, 80);
        c.Fdc().m_arrowShape = shape;
        c.Fdc().m_arrowAngle = 60;
        c.Fdc().m_arrowSize = 30;
        c.Fdc().DrawArrowHead(10, 40, 1, 0);
        return c.CountNonWhite();
    };
    const int open = inked(0);
    const int filled = inked(1);
    const int notched = inked(2);
    const int round = inked(3);
    // A head of length 31 and opening 60 degrees covers about 31 x 36 / 2 pixels; the notch
    // halfway to the tip takes half of it away. The dot has a diameter of 30.
    EXPECT_LT(open, 100);
    EXPECT_NEAR(filled, 31 * 36 / 2, 80);
    EXPECT_NEAR(notched, filled / 2, 60);
    EXPECT_NEAR(round, kPi * 15 * 15, 110);
    // Other shapes draw as the open head.
    EXPECT_EQ(inked(9), open);
}

TEST(FdcArrowHeads, LinesAndPolylinesPutHeadsOnTheChosenEnds) {
    struct Case {
        int ends;
        bool atStart, atEnd;
    };
    for (const Case& k :
         {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        FdcCanvas c(100, 40);
        c.Fdc().m_arrowEnds = k.ends;
        c.Fdc().m_arrowShape = 1;
        c.Fdc().DrawLine(10, 20, 90, 20);
        EXPECT_EQ(!c.IsWhite(16, 18), k.atStart) << k.ends;
        EXPECT_EQ(!c.IsWhite(84, 18), k.atEnd) << k.ends;
        FdcCanvas p(100, 40);
        p.Fdc().m_arrowEnds = k.ends;
        p.Fdc().m_arrowShape = 1;
        const DPoint pts[] = {{10, 20}, {50, 20}, {90, 20}};
        p.Fdc().DrawPolyline(pts, 3);
        EXPECT_EQ(p.Image(), c.Image()) << k.ends;
    }
}

TEST(FdcArrowHeads, LineIntersection) {
    struct Case {
        int l[8];
        int result;
        POINT at;
    };
    const Case cases[] = {
        {{0, 0, 10, 10, 0, 10, 10, 0}, 1, {5, 5}}, {{0, 0, 10, 0, 0, 5, 10, 5}, 0, {}}, // parallel
        {{3, 0, 3, 10, 7, 0, 7, 10}, 0, {}},      // both vertical
        {{3, 0, 3, 10, 0, 1, 10, 11}, 1, {3, 4}}, // first vertical
        {{0, 1, 10, 11, 3, 0, 3, 10}, 1, {3, 4}}, // second vertical
        {{0, 0, 4, 1, 0, 3, 4, 2}, 1, {6, 2}},    // halves round away from zero: (6, 1.5)
    };
    for (const Case& k : cases) {
        POINT p{-99, -99};
        EXPECT_EQ(
            LineIntersection(k.l[0], k.l[1], k.l[2], k.l[3], k.l[4], k.l[5], k.l[6], k.l[7], &p),
            k.result);
        if (k.result) {
            EXPECT_EQ(p.x, k.at.x);
            EXPECT_EQ(p.y, k.at.y);
        }
    }
}

} // namespace
