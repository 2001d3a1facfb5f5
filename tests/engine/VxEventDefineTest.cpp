/*
 * Checks how CVxEventDefine keeps points, moves and margins inside the world and translates
 * between world units and the pixels of a view. Tests that need a view build the environment on a
 * FakeViewWindow, which supplies the scale and origin and records what reaches it: invalidated
 * rectangles, overlay items, capture and contexts still open. The rest run without a window, where
 * one unit counts as one pixel. Functions that adjust a value do so in place, so each test copies
 * or sets its input before the call.
 */
#include "engine/VxEventDefine.h"

#include "FakeViewWindow.h"
#include "engine/VxRectParts.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const DRect& r, DRect expected) {
    EXPECT_DOUBLE_EQ(r.left, expected.left);
    EXPECT_DOUBLE_EQ(r.top, expected.top);
    EXPECT_DOUBLE_EQ(r.right, expected.right);
    EXPECT_DOUBLE_EQ(r.bottom, expected.bottom);
}

} // namespace

// Each axis is limited on its own to -8000..8000, so a point outside on one axis keeps its other
// coordinate: (-8000.5, 8000) becomes (-8000, 8000).
TEST(VxEventDefine, PointsAreClampedIntoTheWorld) {
    const struct {
        DPoint in, out;
    } cases[] = {
        {{9000, -9000}, {8000, -8000}},
        {{100, 200}, {100, 200}},
        {{-8000.5, 8000}, {-8000, 8000}},
    };
    CVxEventDefine env;
    for (const auto& c : cases) {
        DPoint p = c.in;
        env.AdjustPoint(p);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
    }
}

// An offset is cut to the room left before the edge. A right side at 7990 moved by 50 would reach
// 8040, so 10 is left of it. A box already outside is pushed back even by a zero offset, as the
// top at -8100 shows with 100.
TEST(VxEventDefine, MoveOffsetsAreShortenedAtTheWorldsEdges) {
    const struct {
        DRect moved;
        DPoint offset, expected;
    } cases[] = {
        {{7000, 0, 7990, 10}, {50, 0}, {10, 0}},   {{-7990, 0, 0, 10}, {-50, 0}, {-10, 0}},
        {{0, -7995, 10, 7995}, {0, -10}, {0, -5}}, {{0, -7995, 10, 7995}, {0, 10}, {0, 5}},
        {{0, -8100, 10, 8100}, {0, 0}, {0, 100}}, // both edges out: only the top rule applies
        {{0, 0, 10, 10}, {30, -40}, {30, -40}},
    };
    CVxEventDefine env;
    for (const auto& c : cases) {
        DPoint offset = c.offset;
        env.AdjustOffset(offset, c.moved);
        EXPECT_EQ(offset.x, c.expected.x);
        EXPECT_EQ(offset.y, c.expected.y);
    }
}

TEST(VxEventDefine, GrowthMarginsAreReducedToTheWorld) {
    CVxEventDefine env;
    DRect margins{100, 100, 100, 100};
    // Each side's margin is limited separately: the left edge at -7950 has 50 units of room and
    // the right edge at 7960 has 40, while the bottom at 7000 keeps its full 100.
    env.AdjustRect(margins, {-7950, -7980, 7960, 7000});
    ExpectRect(margins, {50, 20, 40, 100});
}

TEST(VxEventDefine, HandleSquaresKeepTheirScreenSizeAtEveryZoom) {
    FakeViewWindow window(5); // 5 world units per pixel
    CVxEventDefine env(&window);
    DPoint size;
    // Without a part the size is 4 pixels, so 4 * 5 = 20 units; with the rectangle part below it
    // is 3 pixels, giving 15.
    env.GetHandleSize(&size, nullptr);
    EXPECT_EQ(size.x, 20);
    EXPECT_EQ(size.y, 20);
    CVxRectParts part;
    env.GetHandleSize(&size, &part);
    EXPECT_EQ(size.x, 15);

    CVxEventDefine unzoomed(nullptr);
    unzoomed.GetHandleSize(&size, nullptr);
    EXPECT_EQ(size.x, 4);
    DRect r;
    unzoomed.GetHandleRect(&r, &part, 0); // part in point-edit mode: 3 units
    ExpectRect(r, {-3, -3, 3, 3});
    EXPECT_EQ(window.openContexts, 0);
}

TEST(VxEventDefine, ConversionsGoThroughThePreparedContext) {
    FakeViewWindow window(2, {100, 50});
    CVxEventDefine env(&window);
    // World (20, -10) at 2 units per pixel from origin (100, 50) gives 100 + 20/2 = 110 and 50 -
    // 10/2 = 45. The way back cannot restore the dropped fractions. Sizes are divided by the scale
    // but not shifted by the origin.
    DPoint p{20.9, -10.5};
    env.LogicalToDevicePoint(p);
    EXPECT_EQ(p.x, 110); // truncated to (20, -10) first
    EXPECT_EQ(p.y, 45);
    env.DeviceToLogicalPoint(p);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, -10);
    DPoint size{40, 60};
    env.LogicalToDeviceSize(size);
    EXPECT_EQ(size.x, 20);
    EXPECT_EQ(size.y, 30);

    const DRect r{0, 0, 20, 10};
    EXPECT_TRUE(env.InvalidateRect(&r, TRUE));
    ASSERT_EQ(window.invalidated.size(), 1u);
    EXPECT_EQ(window.invalidated[0].left, 100);
    EXPECT_EQ(window.invalidated[0].right, 110);
    EXPECT_EQ(window.invalidated[0].bottom, 55);
    EXPECT_TRUE(env.InvalidateRect(nullptr, TRUE));
    EXPECT_EQ(window.wholeInvalidations, 1);
    EXPECT_FALSE(CVxEventDefine().InvalidateRect(nullptr, TRUE));
}

TEST(VxEventDefine, ExtentIsKnownOnlyOnceBothValuesAreSet) {
    CVxEventDefine env;
    int extent[2] = {-1, -1};
    EXPECT_FALSE(env.GetExtent(extent));
    // A zero counts as not set, so a width alone is not enough.
    env.SetExtent(300, 0);
    EXPECT_FALSE(env.GetExtent(extent));
    env.SetExtent(300, 200);
    EXPECT_TRUE(env.GetExtent(extent));
    EXPECT_EQ(extent[0], 300);
    EXPECT_EQ(extent[1], 200);
}

TEST(VxEventDefine, RubberBandDrawnTwiceErasesItself) {
    FakeViewWindow window;
    CVxEventDefine env(&window);
    env.DrawRubberBand({50, 40}, {10, 10});
    EXPECT_EQ(window.overlay.ItemCount(), 1);
    // Erasing relies on passing the same two corners again, here with the first one below and to
    // the right of the second.
    env.DrawRubberBand({50, 40}, {10, 10});
    EXPECT_EQ(window.overlay.ItemCount(), 0);
}

TEST(VxEventDefine, HandlesArePaintedRedAtZeroAndBlueAtSix) {
    MemoryCanvas canvas(200, 200);
    CVxEventDefine env;
    CVxRectParts part;
    const DPoint frame[2] = {{20, 20}, {120, 100}};
    part.SetPoints(frame, 2);
    part.UpdateDrawPoints();
    env.DrawHandles(&canvas.dc, &part, 0, 0);
    EXPECT_EQ(canvas.dc.GetPixel(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(20, 100), RGB(0, 0, 255));
    // The bottom right handle is neither 0 nor 6 and is plain black, while the centre of the frame
    // stays background white.
    EXPECT_EQ(canvas.dc.GetPixel(120, 100), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(70, 60), RGB(255, 255, 255));
}

TEST(VxEventDefine, CaptureGoesToTheView) {
    FakeViewWindow window;
    CVxEventDefine env(&window);
    env.SetCapture();
    EXPECT_TRUE(window.captured);
    env.ReleaseCapture();
    EXPECT_FALSE(window.captured);
}
