/*
 * Checks how a decorated text is bent along a circle and straightened again. The arch is kept in
 * m_deformation as a mode, a side and a centre measured from the frame's top left corner. From
 * these the layout centre, the ring geometry and the bounds are worked out, so a test adds the
 * frame's corner to get world positions. The arch command, the middle handle, the automatic arch
 * and flips change that state, while the static circle and ring helpers are tested on bare
 * numbers. World y grows downward, so a smaller y is higher.
 */
#include "DecoratedTextFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

// The centre (100, 20) is relative to a frame at (100, 200), which puts it at (200, 220) in the
// world. The ends of the middle line are (100, 220) and (300, 220), hence a radius of 100 and a
// top at y 120.
TEST(VexaTextArch, ArchCommandMakesAHalfCircleOverTheFrameCentre) {
    auto part = MakeText("アーチ", 100, 200, 200, 40);
    part->MakeArch();
    EXPECT_EQ(part->m_deformation.mode, 1);
    EXPECT_EQ(part->m_deformation.archSide, 0);
    EXPECT_EQ(part->m_deformation.archCentreX, 100.0);
    EXPECT_EQ(part->m_deformation.archCentreY, 20.0);
    DPoint middle;
    part->GetLayoutCentre(&middle, 0);
    EXPECT_DOUBLE_EQ(middle.x, 200.0);
    EXPECT_DOUBLE_EQ(middle.y, 220.0 - 100.0);
    DPoint c;
    double r = 0.0;
    ASSERT_EQ(CVexaTextParts::CircleThroughPoints(100, 220, middle.x, middle.y, 300, 220, &c, &r),
              1);
    EXPECT_DOUBLE_EQ(r, 100.0);
    EXPECT_DOUBLE_EQ(c.y, 220.0);
}

TEST(VexaTextArch, CircleThroughPointsRefusesCollinearPoints) {
    DPoint c{-1, -1};
    double r = -1;
    EXPECT_EQ(CVexaTextParts::CircleThroughPoints(0, 0, 5, 5, 10, 10, &c, &r), 0);
    // Equal first and third points leave infinitely many circles. The one chosen has the two
    // distinct points as its diameter, so its centre is (5, 0) and its radius 5.
    EXPECT_EQ(CVexaTextParts::CircleThroughPoints(0, 0, 10, 0, 0, 0, &c, &r), 1)
        << "the first and third points coinciding make the diameter";
    EXPECT_DOUBLE_EQ(c.x, 5.0);
    EXPECT_DOUBLE_EQ(r, 5.0);
}

TEST(VexaTextArch, MiddleHandleBendsTheTextAndBackOnTheLineStraightensIt) {
    auto part = MakeText("アーチ", 100, 200, 200, 40);
    part->ResizeByHandle(nullptr, 8, 0.0, -60.0);
    ASSERT_EQ(part->m_deformation.mode, 1);
    EXPECT_EQ(part->m_deformation.archSide, 0);
    DPoint middle;
    part->GetLayoutCentre(&middle, 0);
    EXPECT_NEAR(middle.x, 200.0, 1e-9);
    EXPECT_NEAR(middle.y, 220.0 - 60.0, 1e-9) << "the arch passes under the pointer";

    // The handle now sits on the arch at y 160, so 60 down brings it back to the line through the
    // ends at y 220, where no arch is left.
    part->ResizeByHandle(nullptr, 8, 0.0, 60.0);
    EXPECT_EQ(part->m_deformation.mode, 0);
}

TEST(VexaTextArch, DownwardDragGivesSideOne) {
    auto part = MakeText("アーチ", 100, 200, 200, 40);
    part->ResizeByHandle(nullptr, 8, 0.0, 70.0);
    ASSERT_EQ(part->m_deformation.mode, 1);
    EXPECT_EQ(part->m_deformation.archSide, 1);
}

TEST(VexaTextArch, CollinearArchPointsDrawTheTextStraightInItsFrame) {
    auto part = MakeText("線", 100, 200, 200, 40);
    part->m_deformation.mode = 1;
    // An arch centre on the left end makes the middle point fall on the ends' line.
    part->m_deformation.archCentreX = 0.0;
    part->m_deformation.archCentreY = 20.0;
    CVexaTextParts::ArchGeometry g;
    MemoryCanvas canvas(10, 10);
    // With no circle to be found the geometry call reports failure, and the bounds fall back to
    // the plain frame from 100 to 300.
    EXPECT_FALSE(part->ComputeArchGeometry(&canvas.dc, 1, g));
    const DRect bounds = part->GetArchBounds(nullptr);
    EXPECT_EQ(bounds.left, 100.0);
    EXPECT_EQ(bounds.right, 300.0);
}

TEST(VexaTextArch, ArchBoundsHoldTheRingOverTheTop) {
    auto part = MakeText("アーチ", 100, 200, 200, 40);
    part->MakeArch();
    const DRect b = part->GetArchBounds(nullptr);
    EXPECT_LT(b.top, 120.0) << "above the circle's top";
    EXPECT_LE(b.left, 100.0);
    EXPECT_GE(b.right, 300.0);
    // 240 is the frame's bottom, 20 below the line on which the arch ends.
    EXPECT_LT(b.bottom, 240.0) << "a half circle stays above its ends and their band";
}

TEST(VexaTextArch, AutoArchCentresTheTextOnTheLabelOrigin) {
    auto part = MakeText("まる", -100, 150, 200, 40);
    part->m_autoArch = 1;
    EXPECT_EQ(part->ApplyAutoArch(), 1);
    EXPECT_EQ(part->m_deformation.mode, 1);
    EXPECT_EQ(part->m_deformation.archSide, 1) << "below the origin it arches downward";
    const DRect f = part->FrameBox();
    // The stored centre is an offset, so only its sum with the frame's corner shows that the
    // circle is centred on the world origin.
    EXPECT_DOUBLE_EQ(f.left + part->m_deformation.archCentreX, 0.0);
    EXPECT_DOUBLE_EQ(f.top + part->m_deformation.archCentreY, 0.0);
    EXPECT_TRUE(part->IsImmovable());
}

TEST(VexaTextArch, VerticalFlipMirrorsTheArchCentreAndInvertsTheSide) {
    auto part = MakeText("反転", 0, 0, 200, 40);
    part->MakeArch();
    part->m_deformation.archCentreY = 30.0;
    // Flipping top to bottom measures the centre from the other edge: 40 - 30 = 10. The side has
    // to change with it, or the text would bend away from its centre.
    part->Flip(nullptr, 0);
    EXPECT_EQ(part->m_deformation.archCentreY, 10.0);
    EXPECT_EQ(part->m_deformation.archSide, 1);
    part->Flip(nullptr, 1);
    EXPECT_EQ(part->m_deformation.archSide, 1) << "a horizontal flip leaves horizontal arches";
}

TEST(VexaTextArch, WorldClampNeedsADistanceFromTheEdge) {
    auto part = MakeText("端", 0, 0, 200, 40);
    DPoint centre{100.0, -7000.0};
    double radius = 9000.0;
    // Ends on the world's top edge: no circle through them touches it.
    EXPECT_EQ(
        part->ClampArchToWorld(nullptr, {200, -8000}, {100, -8100}, {0, -8000}, centre, radius), 0);
    EXPECT_EQ(radius, 9000.0);

    // This circle's top is at 9000 - 18000 = -9000, which is 1000 past the world's edge at -8000,
    // so the clamp has to shrink it.
    centre = {100.0, 9000.0};
    radius = 18000.0;
    EXPECT_EQ(part->ClampArchToWorld(nullptr, {200, 20}, {100, -100}, {0, 20}, centre, radius), 1);
    EXPECT_DOUBLE_EQ(centre.y - radius, -8000.0) << "the circle touches the world's top";
}

TEST(VexaTextArch, InflateArcFrameWithoutMarginsChangesNothing) {
    auto part = MakeText("無", 0, 0, 200, 40);
    part->MakeArch();
    CVexaTextParts::ArchGeometry g;
    g.outer = {0, 0, 100, 100};
    g.inner = {20, 20, 80, 80};
    g.outerEnds[0] = {100, 50};
    g.outerEnds[1] = {0, 50};
    part->InflateArcFrame(nullptr, g);
    EXPECT_EQ(g.outer.left, 0.0);
    EXPECT_EQ(g.inner.right, 80.0);
    EXPECT_EQ(g.outerEnds[1].x, 0.0);

    // An outline spreads to both sides of the band: the outer box grows and the inner box shrinks.
    part->m_decoration.outlineOn = 1;
    part->m_decoration.outlineWidthCode = 5;
    part->InflateArcFrame(nullptr, g);
    EXPECT_LT(g.outer.left, 0.0);
    EXPECT_GT(g.inner.left, 20.0);
}

TEST(VexaTextArch, RepaintBoxIsTheRingBetweenThePies) {
    struct Case {
        const char* name;
        double from;
        double to;
        RECT box;
    };
    // Radii 100 and 80 round the origin; the centre is in neither ring.
    const Case cases[] = {
        {"over the top", 60, 120, {-50, -100, 50, -69}},
        {"under the bottom", 200, 340, {-94, 27, 94, 100}},
        {"over a quarter", 0, 90, {0, -100, 100, 0}},
        {"all but a sliver", 271, 269, {-100, -100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = [](double r, double degrees) {
            const double a = degrees * std::numbers::pi / 180.0;
            // Degrees run anticlockwise as seen on the screen, so the sine is negated for a y axis
            // that points down.
            return DPoint{r * std::cos(a), -r * std::sin(a)};
        };
        CVexaTextParts::ArchGeometry g;
        g.outer = {-100, -100, 100, 100};
        g.inner = {-80, -80, 80, 80};
        // The order of the ends matters, as the ring runs anticlockwise from the first to the
        // second. From 271 to 269 is nearly the full circle, while the reverse would be a two
        // degree sliver. From 60 to 120 the lowest points are the inner corners, at y -80 * sin 60
        // = -69.
        g.outerEnds[0] = at(100, c.from);
        g.outerEnds[1] = at(100, c.to);
        DRect box;
        ASSERT_TRUE(CVexaTextParts::ArchRingBox(g, box));
        EXPECT_NEAR(box.left, c.box.left, 2.0);
        EXPECT_NEAR(box.top, c.box.top, 2.0);
        EXPECT_NEAR(box.right, c.box.right, 2.0);
        EXPECT_NEAR(box.bottom, c.box.bottom, 2.0);
    }
}

// The middle handle of a small text dragged about: a bend across the line arches it; a drag
// into the lens round the line, or beyond an end within the frame's thickness (where a wobble
// of one unit would close the circle over or under the line), leaves it straight in its frame,
// drawn inside it.
TEST(VexaTextArch, MiddleHandleDragsThatMakeNoArchLeaveTheTextInItsFrame) {
    const struct {
        const char* name;
        double dx;
        double dy;
        int mode;
        int side;
    } cases[] = {
        {"straight up", 0, -60, 1, 0},
        {"straight down", 0, 60, 1, 1},
        {"up and past an end", 80, -40, 1, 0},
        {"into the lens", 10, 5, 0, 0},
        {"sideways past the right end", 80, 0, 0, 0},
        {"sideways past the right end, a unit low", 80, 1, 0, 0},
        {"sideways past the right end, a unit high", 80, -1, 0, 0},
        {"sideways past the left end, a little low", -140, 5, 0, 0},
        {"past the end along the frame's lower edge", 60, 22, 0, 0},
    };
    // The line runs from (400, 322.5) to (500, 322.5) and the handle starts at its middle, (450,
    // 322.5). A drag of (80, -40) ends 30 beyond the right end but 40 above the line, and still
    // arches. A drag of (80, 1) ends only one unit off the line and is refused.
    for (const auto& c : cases) {
        auto part = MakeText("ABCD", 400, 300, 100, 45);
        part->ResizeByHandle(nullptr, 8, c.dx, c.dy);
        EXPECT_EQ(part->m_deformation.mode, c.mode) << c.name;
        const DRect f = part->FrameBox();
        if (c.mode == 1) {
            EXPECT_EQ(part->m_deformation.archSide, c.side) << c.name;
            continue;
        }
        EXPECT_EQ(f.left, 400.0) << c.name;
        EXPECT_EQ(f.right, 500.0) << c.name;
        // The validity check must agree with what the resize did, so that a drag reported as
        // invalid is also one that leaves the text straight.
        EXPECT_EQ(part->IsArchDragValid(nullptr, 8, c.dx, c.dy), 0) << c.name;
        MemoryCanvas canvas(900, 700);
        part->Draw(&canvas.dc, nullptr);
        const QRect ink = InkBox(canvas.Image());
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        EXPECT_TRUE(QRect(400, 300, 100, 45).adjusted(-2, -2, 2, 2).contains(ink))
            << c.name << ": drawn at " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height();
    }
}

// An arched text's middle handle moved sideways along its arch keeps an arch: only the band
// beyond the ends is refused.
TEST(VexaTextArch, AnArchsMiddleHandleMovedSidewaysStaysAnArch) {
    auto part = MakeText("ABCD", 400, 300, 100, 45);
    part->ResizeByHandle(nullptr, 8, 0.0, -200.0);
    ASSERT_EQ(part->m_deformation.mode, 1);
    // The pointer ends at x 510, which is 10 beyond the right end, but still 200 above the line,
    // far outside the refused band.
    part->ResizeByHandle(nullptr, 8, 60.0, 0.0);
    EXPECT_EQ(part->m_deformation.mode, 1);
    EXPECT_EQ(part->m_deformation.archSide, 0);
}
