/*
 * Checks a single part without a list: where its handles lie, which points and bands hit it, what
 * it draws and which area it invalidates. The cases build a part from points, then pass it an
 * environment that settles whether handles belong to the frame or to the single points; a null
 * environment leaves the bare frame. Hit results are compared with fixed numbers or with the
 * region the part creates itself. Feedback cases count the items in the fake window's overlay,
 * where the same call made twice must cancel out.
 */
#include "FakeViewWindow.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxRectParts.h"
#include "platform/gdi/CRgn.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Edits parts as a whole: eight frame handles on every part.
class FrameEnv : public CVxEventDefine {
public:
    using CVxEventDefine::CVxEventDefine;
    // Answering 0 gives a part of three points eight handles, where the base class gives it three.
    int IsPointEditMode(CVxParts* /*part*/) override { return 0; }
};

// The caller owns the part and no list knows it, so it goes away at the end of the test.
std::unique_ptr<CVxParts> PartWith(std::vector<DPoint> pts) {
    auto part = std::make_unique<CVxParts>();
    part->SetPoints(pts.data(), static_cast<int>(pts.size()));
    return part;
}

} // namespace

TEST(VxPartsHandles, FrameHandlesGoClockwiseFromTheTopLeftCorner) {
    FrameEnv env;
    // The third point lies inside the box of the other two, so it adds a point handle without
    // changing the frame.
    auto part = PartWith({{0, 0}, {100, 50}, {40, 20}});
    // Even numbers are corners and odd ones the middles between them: 3 is (100, 25), halfway down
    // the right edge.
    const DPoint expected[] = {{0, 0},    {50, 0},  {100, 0}, {100, 25},
                               {100, 50}, {50, 50}, {0, 50},  {0, 25}};
    EXPECT_EQ(part->GetHandleCount(&env), 8);
    for (int i = 0; i < 8; ++i) {
        DPoint p;
        part->GetHandlePoint(&p, &env, i);
        EXPECT_EQ(p.x, expected[i].x) << i;
        EXPECT_EQ(p.y, expected[i].y) << i;
    }
    DPoint p;
    // Frame handles end at 7, so 9 names none and x has to come out as 0.
    part->GetHandlePoint(&p, &env, 9);
    EXPECT_EQ(p.x, 0);
    // The opposite handle is four steps round: from 1 at the top middle to 5 at (50, 50).
    part->GetOppositeHandlePoint(&p, &env, 1);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 50);

    CVxEventDefine pointEnv; // point by point: one handle per point
    EXPECT_EQ(part->GetHandleCount(&pointEnv), 3);
    part->GetHandlePoint(&p, &pointEnv, 2);
    EXPECT_EQ(p.x, 40);
}

TEST(VxPartsHandles, OverlappingHandlesHitTheHigherNumberAndLockedPartsNone) {
    FrameEnv env; // handle squares of 4 units each way, no view
    // A frame of 6 units is smaller than a handle square of 8, so neighbours overlap. Around (0,
    // 0) handle 1 covers x from -1 to 7 and handle 7 covers y from -1 to 7.
    auto part = PartWith({{0, 0}, {6, 6}});
    const struct {
        DPoint at;
        int handle;
    } cases[] = {
        {{0, 0}, 7}, // 0, 1 and 7 overlap here
        {{6, 6}, 5}, // 3, 4 and 5
        {{-3.9, -3.9}, 0},
        {{9.9, -3.9}, 2},
    };
    for (const auto& c : cases) {
        int handle = -1;
        EXPECT_TRUE(part->HitTestHandle(c.at.x, c.at.y, &handle, &env, 0));
        EXPECT_EQ(handle, c.handle);
    }
    int handle = -1;
    // Handle 6 sits at (0, 6) and reaches down to y 10, which no longer counts as inside.
    EXPECT_FALSE(part->HitTestHandle(-4, 10, &handle, &env, 0)) << "right and bottom excluded";
    EXPECT_FALSE(part->HitTestHandle(30, 30, &handle, &env, 0));
    part->SetLocked(1);
    // The same point hit handle 7 before the part was locked.
    EXPECT_FALSE(part->HitTestHandle(0, 0, &handle, &env, 0));
}

TEST(VxPartsHandles, HitRegionReachesOneAndAHalfHandlesBeyondTheFrame) {
    FrameEnv env;
    // Handles of 4 units grow the frame by 6, to (-6, -6)-(106, 56): -5 and 54 are inside, -7 and
    // 57 outside.
    auto part = PartWith({{0, 0}, {100, 50}});
    EXPECT_TRUE(part->HitTest(50, 25, &env));
    EXPECT_TRUE(part->HitTest(-5, 25, &env));
    EXPECT_TRUE(part->HitTest(105, 54, &env));
    EXPECT_FALSE(part->HitTest(-7, 25, &env));
    EXPECT_FALSE(part->HitTest(50, 57, &env));
    // Without an environment the region is the frame itself.
    EXPECT_FALSE(part->HitTest(-5, 25, nullptr));
    EXPECT_TRUE(part->HitTest(0, 0, nullptr));
}

// The hit tests pass over parts far from the point by the box of their region; near it, and
// across zero where coordinates truncate the other way, they answer as the region does.
TEST(VxPartsHandles, HitTestsAnswerAsTheRegionAllRoundATurnedPart) {
    FrameEnv env;
    CVxRectParts part;
    const DPoint pts[2] = {{-30, -12}, {20, 9}};
    part.SetPoints(pts, 2);
    part.SetAngle(30.0);
    // Has to follow both setters, so that it works from the final points and angle.
    part.UpdateDrawPoints();
    CVxEventDefine* const environments[] = {&env, nullptr};
    for (CVxEventDefine* e : environments) {
        SCOPED_TRACE(e ? "frame handles" : "no environment");
        CRgn region;
        ASSERT_TRUE(part.CreateRegion(&region, e, FALSE));
        int hits = 0;
        // Steps of 0.75 put points between whole units on both sides of zero.
        for (double y = -45; y <= 45; y += 0.75) {
            for (double x = -45; x <= 45; x += 0.75) {
                // The cast cuts towards zero, so -0.75 and 0.75 both become 0; rounding down would
                // give -1 for the first.
                const int ix = static_cast<int>(x);
                const int iy = static_cast<int>(y);
                const bool inside = region.PtInRegion(ix, iy) != FALSE;
                hits += inside;
                ASSERT_EQ(part.HitTest(x, y, e), inside) << x << "," << y;
                // Dragged up and to the left.
                const DRect drag{x + 2, y + 3, x, y};
                const RECT band{static_cast<LONG>(drag.left), static_cast<LONG>(drag.top),
                                static_cast<LONG>(drag.right), static_cast<LONG>(drag.bottom)};
                ASSERT_EQ(part.HitTestRect(drag, e, 0), region.RectInRegion(&band) != FALSE)
                    << x << "," << y;
            }
        }
        // Guards against agreement on nothing: an empty region would match a hit test that always
        // misses. The bare frame of 50 by 21 alone should give about 1,860 hits.
        EXPECT_GT(hits, 1000);
    }
}

TEST(VxPartsHandles, RubberBandsCatchWholePartsOrAnyOverlap) {
    auto part = PartWith({{0, 0}, {100, 50}});
    // The band from (10, 10) leaves out the frame's left and top edges, so it fails as a whole
    // catch but passes as an overlap. A band equal to the frame still holds it whole.
    const struct {
        DRect band;
        int whole;
        bool caught;
    } cases[] = {
        {{-10, -10, 110, 60}, 1, true}, {{10, 10, 110, 60}, 1, false},
        {{10, 10, 110, 60}, 0, true},   {{200, 200, 300, 300}, 0, false},
        {{0, 0, 100, 50}, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(part->HitTestRect(c.band, nullptr, c.whole), c.caught)
            << c.band.left << "," << c.band.top << " whole " << c.whole;
    }
}

TEST(VxPartsHandles, HiddenPartsDrawOnlyWhenPrintingButAlwaysInOutline) {
    auto part = PartWith({{10, 10}, {90, 10}});
    part->SetVisible(0);
    const struct {
        bool printing;
        bool outline;
        bool drawn;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        // A new canvas for each case, so black left by one cannot pass for the next.
        MemoryCanvas canvas(100, 20);
        canvas.dc.SetPrinting(c.printing);
        if (c.outline) {
            part->DrawOutline(&canvas.dc, nullptr);
        } else {
            part->Draw(&canvas.dc, nullptr);
        }
        // (50, 10) is the middle of the part's only line, so this one pixel tells whether it was
        // drawn.
        EXPECT_EQ(canvas.dc.GetPixel(50, 10) == RGB(0, 0, 0), c.drawn);
    }
}

TEST(VxPartsHandles, FeedbackDrawnTwiceErasesItself) {
    FakeViewWindow window;
    CVxEventDefine env(&window);
    auto part = PartWith({{10, 10}, {90, 10}, {90, 60}});
    part->DrawScaleFeedback(&env, 2, 2, 0, 0);
    EXPECT_EQ(window.overlay.ItemCount(), 1);
    // Erasing relies on the same arguments as the first call, since the second drawing has to
    // match the first.
    part->DrawScaleFeedback(&env, 2, 2, 0, 0);
    EXPECT_EQ(window.overlay.ItemCount(), 0);
    part->DrawRotateFeedback(&env, 30);
    part->DrawHandleDragFeedback(&env, 1, 5, 5);
    EXPECT_EQ(window.overlay.ItemCount(), 2);
    // Two kinds of feedback can be up together, and each is taken away by its own repeat.
    part->DrawHandleDragFeedback(&env, 1, 5, 5);
    part->DrawRotateFeedback(&env, 30);
    EXPECT_EQ(window.overlay.ItemCount(), 0);
    part->DrawHandleDragFeedback(&env, 3, 5, 5); // no such point: nothing drawn
    EXPECT_EQ(window.overlay.ItemCount(), 0);
    EXPECT_EQ(window.openContexts, 0);

    auto frame = std::make_unique<CVxRectParts>();
    const DPoint pts[2] = {{10, 10}, {100, 60}};
    frame->SetPoints(pts, 2);
    frame->UpdateDrawPoints();
    // Handle 4 exists here although the part has two points and the environment works point by
    // point.
    frame->DrawHandleDragFeedback(&env, 4, 10, 10);
    frame->DrawRotateFeedback(&env, 15);
    EXPECT_EQ(window.overlay.ItemCount(), 2);
    frame->DrawRotateFeedback(&env, 15);
    frame->DrawHandleDragFeedback(&env, 4, 10, 10);
    EXPECT_EQ(window.overlay.ItemCount(), 0);
}

TEST(VxPartsHandles, InvalidationCoversTheGrownRegionInDevicePixels) {
    FakeViewWindow window(2);
    FrameEnv env(&window);
    auto part = PartWith({{0, 0}, {100, 50}});
    part->Invalidate(&env, TRUE);
    ASSERT_EQ(window.invalidated.size(), 1u);
    // Handles of 4 pixels are 8 units; the frame grows by 12 units, 6 pixels.
    EXPECT_EQ(window.invalidated[0].left, -6);
    EXPECT_EQ(window.invalidated[0].top, -6);
    // 100 + 12 is 112 units, which at two units a pixel gives 56; the bottom is (50 + 12) / 2 =
    // 31.
    EXPECT_EQ(window.invalidated[0].right, 56);
    EXPECT_EQ(window.invalidated[0].bottom, 31);
}

TEST(VxPartsHandles, OutlinePolygonIsClosed) {
    FrameEnv env;
    auto frame = std::make_unique<CVxRectParts>();
    const DPoint pts[2] = {{0, 0}, {100, 50}};
    frame->SetPoints(pts, 2);
    // Turned about its centre (50, 25), the 100 by 50 frame stands upright and its box runs from
    // (25, -25) to (75, 75).
    frame->SetAngle(90);
    int count = 0;
    auto outline = frame->GetOutlinePolygon(&env, &count, 1);
    ASSERT_EQ(count, 5);
    EXPECT_NEAR(outline[0].x, 25, 1e-9); // the box of the turned frame
    EXPECT_NEAR(outline[0].y, -25, 1e-9);
    // Compared exactly, unlike the corners above: the fifth point must equal the first to the last
    // bit or the outline stays open.
    EXPECT_EQ(outline[4].x, outline[0].x);
    EXPECT_EQ(outline[4].y, outline[0].y);
}
