/*
 * Drags single handles of rectangular frames and checks the scale factors reported and where the
 * frame ends up. Frame builds the part from two opposite corners and turns it if asked;
 * ResizeFrameByHandle then changes the part in place and returns the factors through its last two
 * arguments. The cases go from upright frames to turned, flat and mirrored ones.
 */
#include "engine/FrameResize.h"

#include "engine/VxRectParts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

CVxRectParts Frame(double left, double top, double right, double bottom, double angle = 0.0) {
    CVxRectParts part;
    const DPoint pts[2] = {{left, top}, {right, bottom}};
    part.SetPoints(pts, 2);
    part.UpdateDrawPoints();
    if (angle != 0.0) {
        part.SetAngle(angle);
    }
    return part;
}

void ExpectNear(const DPoint& a, const DPoint& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
}

} // namespace

TEST(FrameResize, HandlesOfAnUprightFrameMoveTheirSideAndKeepTheOppositeCorner) {
    struct {
        int handle;
        double dx, dy;
        double wantX, wantY;
        DRect wantFrame;
    } const cases[] = {
        {5, 0, 100, 1.0, 1.1, {0, 0, 2000, 1100}},
        {5, 70, 100, 1.0, 1.1, {0, 0, 2000, 1100}}, // an edge keeps the other side
        {0, -200, -100, 1.1, 1.1, {-200, -100, 2000, 1000}},
        {3, -1000, 0, 0.5, 1.0, {0, 0, 1000, 1000}},
        {7, 3000, 0, 0.5, 1.0, {2000, 0, 3000, 1000}}, // dragged past the fixed side
    };
    for (const auto& c : cases) {
        CVxRectParts part = Frame(0, 0, 2000, 1000);
        // Starts at 0, which no case expects, so a factor left unwritten shows up.
        double sx = 0;
        double sy = 0;
        ResizeFrameByHandle(part, c.handle, c.dx, c.dy, sx, sy);
        EXPECT_DOUBLE_EQ(sx, c.wantX) << "handle " << c.handle;
        EXPECT_DOUBLE_EQ(sy, c.wantY) << "handle " << c.handle;
        // The points are compared in order, so a frame dragged past its fixed side must come back
        // with its left side first. Handle 7 moves the left side from 0 to 3000, past 2000: the
        // frame spans 2000 to 3000, and the factor is 1000 / 2000, without a sign.
        const DPoint* p = part.GetPoints();
        EXPECT_NEAR(p[0].x, c.wantFrame.left, 1e-9) << "handle " << c.handle;
        EXPECT_NEAR(p[0].y, c.wantFrame.top, 1e-9) << "handle " << c.handle;
        EXPECT_NEAR(p[1].x, c.wantFrame.right, 1e-9) << "handle " << c.handle;
        EXPECT_NEAR(p[1].y, c.wantFrame.bottom, 1e-9) << "handle " << c.handle;
    }
}

TEST(FrameResize, ATurnedFrameGrowsAlongItsOwnAxes) {
    CVxRectParts part = Frame(0, 0, 1000, 500, 30.0);
    DPoint before[4];
    part.GetFrameCorners(before, 0.0);
    const double w = std::hypot(before[1].x - before[0].x, before[1].y - before[0].y);
    // Unit vector along the turned top side. A drag of 100 along it has no part across the frame,
    // so only the width grows, from 1000 to 1100.
    const DPoint along{(before[1].x - before[0].x) / w, (before[1].y - before[0].y) / w};

    double sx = 0;
    double sy = 0;
    ResizeFrameByHandle(part, 4, 100 * along.x, 100 * along.y, sx, sy);
    EXPECT_NEAR(sx, 1.1, 1e-9);
    EXPECT_NEAR(sy, 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(part.GetAngle(), 30.0);
    DPoint after[4];
    part.GetFrameCorners(after, 0.0);
    ExpectNear(after[0], before[0], "the top-left corner stays");
    EXPECT_NEAR(std::hypot(after[1].x - after[0].x, after[1].y - after[0].y), 1100, 1e-6);
}

TEST(FrameResize, AFrameWithoutHeightKeepsItAndReportsFactorOne) {
    CVxRectParts part = Frame(100, 100, 600, 100);
    double sx = 0;
    double sy = 0;
    // The width doubles from 500 to 1000. The height is 0, so new height over old would divide by
    // zero; the factor has to be 1 instead.
    ResizeFrameByHandle(part, 4, 500, 80, sx, sy);
    EXPECT_DOUBLE_EQ(sx, 2.0);
    EXPECT_DOUBLE_EQ(sy, 1.0);
    EXPECT_TRUE(std::isfinite(part.GetPoints()[1].y));
    EXPECT_DOUBLE_EQ(part.GetPoints()[1].x, 1100);
}

TEST(FrameResize, AMirroredFrameTakesTheHandleOfItsMirrorImage) {
    // Mirrored left to right, the right edge handle drags the side shown at the right, which is
    // the frame's left side: the frame shrinks from the left.
    CVxRectParts part = Frame(0, 0, 1000, 500);
    part.SetFlips(1);
    double sx = 0;
    double sy = 0;
    ResizeFrameByHandle(part, 3, 100, 0, sx, sy);
    // The left side moves from 0 to 100 and the right one stays at 1000, so 900 / 1000 is left.
    EXPECT_DOUBLE_EQ(sx, 0.9);
    EXPECT_DOUBLE_EQ(sy, 1.0);
    EXPECT_DOUBLE_EQ(part.GetPoints()[0].x, 100);
    EXPECT_DOUBLE_EQ(part.GetPoints()[1].x, 1000);
}
