/*
 * Tests curves built from clicked anchors. The point array has an anchor at every third index with
 * two control points between neighbours, and ends with a segment back to a copy of anchor 0, even
 * for an open curve. That makes 3 * segments + 4 points, a rule that AddPoint keeps, dragging must
 * respect and loading checks. Control points are recomputed as anchors arrive or move.
 */
#include "shapes/VxBezierParts.h"

#include "ShapeTestSupport.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchiveException.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CVxBezierParts> Clicked(std::initializer_list<DPoint> anchors, int closed = 0) {
    auto curve = std::make_unique<CVxBezierParts>();
    curve->m_closed = closed;
    for (const DPoint& p : anchors) {
        curve->AddPoint(p.x, p.y);
    }
    return curve;
}

void ExpectAt(const DPoint& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

} // namespace

TEST(VxBezierParts, TwoClicksAreStraightAndAThirdSmoothsTheMiddle) {
    auto curve = Clicked({{0, 0}, {90, 0}});
    ASSERT_EQ(curve->m_segments, 1);
    ASSERT_EQ(curve->GetPointCount(), 7);
    const DPoint* p = curve->GetPoints();
    ExpectAt(p[1], 0, 0);
    ExpectAt(p[2], 90, 0);

    curve->AddPoint(90, 90);
    ASSERT_EQ(curve->m_segments, 2);
    ASSERT_EQ(curve->GetPointCount(), 10);
    // Fetched again, since AddPoint has grown the array.
    p = curve->GetPoints();
    // The middle anchor's tangent runs along the chord from the first to the third anchor.
    const double cross = (p[4].x - p[2].x) * (90 - 0) - (p[4].y - p[2].y) * (90 - 0);
    EXPECT_NEAR(cross, 0.0, 1e-9);
    ExpectAt(p[9], 0, 0);
}

TEST(VxBezierParts, ClickingTheLastAnchorAgainAddsNothing) {
    auto curve = Clicked({{0, 0}, {50, 10}, {50, 10}});
    EXPECT_EQ(curve->m_segments, 1);
    EXPECT_EQ(curve->GetPointCount(), 7);
}

TEST(VxBezierParts, EndControlsOfAStraightOpenCurveLieAThirdAlong) {
    auto curve = Clicked({{0, 0}, {30, 0}, {90, 0}});
    const DPoint* p = curve->GetPoints();
    // A third of the way from 0 to 30 is 10; a third of the way back from 90 to 30 is 70.
    ExpectAt(p[1], 10, 0);
    ExpectAt(p[5], 70, 0);
}

TEST(VxBezierParts, MovingAnchorZeroOfAClosedCurveMovesItsClosingCopy) {
    CVxEventDefine env;
    auto curve = Clicked({{0, 0}, {60, 0}, {60, 60}}, 1);
    EXPECT_EQ(curve->GetHandleCount(&env), 3);
    curve->ResizeByHandle(&env, 0, -10, -10);
    const DPoint* p = curve->GetPoints();
    ExpectAt(p[0], -10, -10);
    ExpectAt(p[curve->GetPointCount() - 1], -10, -10);
    // Anchor 0 is smoothed along the chord from the last anchor to anchor 1.
    const double cross = (p[1].x - p[8].x) * (0 - 60) - (p[1].y - p[8].y) * (60 - 60);
    EXPECT_NEAR(cross, 0.0, 1e-9);
    // Three anchors have handles 0 to 2, so handle 7 must move nothing.
    curve->ResizeByHandle(&env, 7, 5, 5);
    ExpectAt(curve->GetPoints()[0], -10, -10);
}

TEST(VxBezierParts, RoundTripAndDamagedSegmentCount) {
    auto curve = Clicked({{0, 0}, {30, 40}, {80, 10}}, 1);
    curve->m_fill.type = 1;
    curve->m_figurePart = 1;
    const std::string bytes = StorePart(*curve);
    auto back = LoadPart<CVxBezierParts>(bytes, 0x311);
    EXPECT_EQ(back->m_segments, 2);
    EXPECT_EQ(back->m_closed, 1);
    EXPECT_EQ(back->m_figurePart, 1);
    EXPECT_EQ(back->m_shadowX, 10) << "the shadow block is not stored but has its defaults";
    EXPECT_EQ(back->m_shadowFill.type, 1);
    EXPECT_EQ(StorePart(*back), bytes);

    // A segment count that does not match the points would index past them.
    auto damaged = Clicked({{0, 0}, {30, 40}, {80, 10}});
    // Five segments would need 19 points, but three anchors store only 10.
    damaged->m_segments = 5;
    EXPECT_THROW(LoadPart<CVxBezierParts>(StorePart(*damaged), 0x311), CArchiveException);
}

TEST(VxBezierParts, ClosedCurveOfOneSegmentDrawsOpen) {
    MemoryCanvas canvas(100, 60);
    auto curve = Clicked({{10, 30}, {90, 30}}, 1);
    curve->m_fill.type = 1;
    curve->m_fill.colour1 = RGB(0, 200, 0);
    curve->m_arrow.ends = 2;
    curve->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(CountOther(canvas, RGB(0, 0, 0)), 0) << "no fill";
    EXPECT_EQ(canvas.At(50, 30), RGB(0, 0, 0));
    // The last point is at x = 90, so the wings are looked for in columns 75 to 90.
    EXPECT_GT(CountBlackOffRow(canvas, 30, 75, 91), 0) << "arrowhead";
}
