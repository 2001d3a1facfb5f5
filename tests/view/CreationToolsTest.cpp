// The rectangle, point and rotate tools driven through the tool set with
// synthetic events.
#include "FakeEditingView.h"
#include "engine/Geometry.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "engine/XorFeedback.h"
#include "view/EditingTools.h"
#include "view/RectTool.h"

#include <gtest/gtest.h>

namespace {

// A straight line of two points: the first stays where the creation started,
// the second follows the drag.
class FakeLinePart : public CVxParts {
public:
    // Both ends start at the pressed point, so handle 1 exists from the beginning and the drag can
    // move it.
    void AddPoint(double x, double y) override {
        const DPoint pts[2] = {{x, y}, {x, y}};
        SetPoints(pts, 2);
    }
    void ResizeByHandle(CVxEventDefine*, int handle, double dx, double dy) override {
        // The offsets count from the first point and not from the last position, so repeated calls
        // replace the end instead of adding up. Handle 0 does nothing, which keeps the start in
        // place.
        if (handle == 1 && GetPointCount() == 2) {
            GetPoints()[1] = {GetPoints()[0].x + dx, GetPoints()[0].y + dy};
        }
    }
    void DrawHandleDragFeedback(CVxEventDefine* env, int, double dx, double dy) override {
        const DPoint from = GetPoints()[0];
        const DPoint to{from.x + dx, from.y + dy};
        // The feedback helper is given four corners; doubling the two ends folds the closed shape
        // into the line from start to end.
        const DPoint corners[4] = {from, to, to, from};
        DrawClosedXorFeedback(env, corners);
    }
    // With two handles CVxRectTool::DragHandle picks handle 1, the one that ResizeByHandle moves.
    int GetHandleCount(CVxEventDefine*) override { return 2; }
    bool IsStraightLine() override { return true; }
    bool CanEditFreely(CVxEventDefine*) override { return true; }
    void ResetCreation() override { SetPoints(nullptr, 0); }
    CVxParts* Clone() const override { return new FakeLinePart(*this); }
};

// A part that grows by one point per move (freehand) or per click (polyline).
class FakePointsPart : public CVxParts {
public:
    // The tests pass 1 for freehand with the rectangle tool and 0 for a polyline with the point
    // tool.
    explicit FakePointsPart(int createMode) : m_createMode(createMode) {}
    void AddPoint(double x, double y) override {
        // The points are copied out and extended first, so SetPoints is not handed the part's own
        // storage.
        std::vector<DPoint> pts(GetPoints(), GetPoints() + GetPointCount());
        pts.push_back({x, y});
        SetPoints(pts.data(), static_cast<int>(pts.size()));
    }
    // Drops all the points, not just the last, so after any call the count starts again from zero.
    void RemoveLastPoint(int) override { SetPoints(nullptr, 0); }
    int GetCreateMode() override { return m_createMode; }
    bool CanEditFreely(CVxEventDefine*) override { return true; }
    void DrawHandleDragFeedback(CVxEventDefine*, int, double, double) override {}
    // The extra point is passed on to the polyline without being stored, so the outline can reach
    // to the mouse while the point count stays the same.
    void DrawOutline(CDC* dc, const DPoint* extra) override {
        DrawPolyline(dc, GetPoints(), GetPointCount(), extra);
    }
    void ResetCreation() override { SetPoints(nullptr, 0); }
    CVxParts* Clone() const override { return new FakePointsPart(*this); }

private:
    int m_createMode;
};

// Drives the standard tool set with synthetic mouse and key events on a fake view and reads the
// results from the page, the overlay and the view's counters. A drawn part is taken from the head
// of the page's list. The page is declared after the view and is therefore destroyed first.
class CreationToolsTest : public ::testing::Test {
protected:
    static DRect Frame(CVxParts* part) {
        DPoint c[4];
        part->GetFrameCorners(c, 0.0);
        DRect r;
        GetPointsBoundingBox(&r, c, 4);
        return r;
    }
    // Sends a press, a move to the midpoint, a move to the end and a release. The second move
    // makes the tool replace feedback it has already drawn, which the overlay checks depend on.
    // The flags go with all four events, so Shift counts as held from press to release.
    void Drag(const DPoint& from, const DPoint& to, UINT flags = 0) {
        view.tools.OnButtonDown(&page, flags, from);
        view.tools.OnMouseMove(&page, flags, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        view.tools.OnMouseMove(&page, flags, to);
        view.tools.OnButtonUp(&page, flags, to);
    }
    CVxParts* Made() { return page.GetParts().IsEmpty() ? nullptr : page.GetParts().GetHead(); }
    bool OverlayClean() { return view.window.overlay.IsEmpty(); }

    FakeEditingView view{MakeStandardEditingTools()};
    CVxPartsList page;
};

TEST_F(CreationToolsTest, FramesDrawnInEveryDirectionAreTheSame) {
    struct Case {
        const char* name;
        DPoint from;
        DPoint to;
    };
    const Case cases[] = {
        {"down right", {100, 100}, {600, 400}},
        {"up left", {600, 400}, {100, 100}},
        {"up right", {100, 400}, {600, 100}},
        {"down left", {600, 100}, {100, 400}},
    };
    for (const Case& c : cases) {
        // The page is emptied so that Made() can't return the part of the case before. The tool is
        // chosen anew each time because a finished drag goes back to the select tool.
        page.DeleteAll();
        view.tools.SelectTool(toolRect, &page, new CVxRectParts);
        Drag(c.from, c.to);
        ASSERT_NE(Made(), nullptr) << c.name;
        const DRect r = Frame(Made());
        EXPECT_NEAR(r.left, 100, 1) << c.name;
        EXPECT_NEAR(r.top, 100, 1) << c.name;
        EXPECT_NEAR(r.right, 600, 1) << c.name;
        EXPECT_NEAR(r.bottom, 400, 1) << c.name;
        EXPECT_TRUE(page.IsSelected(Made())) << c.name;
        EXPECT_TRUE(OverlayClean()) << c.name;
        EXPECT_EQ(view.tools.currentId, toolSelect) << c.name;
    }
    // One snapshot for each of the four drags; DeleteAll and SelectTool take none.
    EXPECT_EQ(view.event.snapshots, 4);
}

TEST_F(CreationToolsTest, ShiftMakesSquaresAndStraightLines) {
    view.tools.SelectTool(toolRect, &page, new CVxRectParts);
    Drag({0, 0}, {500, 300}, MK_SHIFT);
    const DRect square = Frame(Made());
    // The drag covers 500 by 300 and the square takes the shorter side, 300.
    EXPECT_NEAR(square.right - square.left, 300, 1);
    EXPECT_NEAR(square.bottom - square.top, 300, 1);

    // A straight line keeps the larger offset and sets the other to zero: (100, 300) ends at (0,
    // 300) and (300, -100) at (300, 0). Equal offsets count as horizontal. The ends are compared
    // exactly, since the fake line just adds the offset to its start.
    struct Case {
        const char* name;
        DPoint to;
        DPoint end;
    };
    const Case cases[] = {
        {"a tie is horizontal", {300, 300}, {300, 0}},
        {"farther down is vertical", {100, 300}, {0, 300}},
        {"farther right is horizontal", {300, -100}, {300, 0}},
    };
    for (const Case& c : cases) {
        page.DeleteAll();
        view.tools.SelectTool(toolRect, &page, new FakeLinePart);
        Drag({0, 0}, c.to, MK_SHIFT);
        ASSERT_NE(Made(), nullptr) << c.name;
        EXPECT_DOUBLE_EQ(Made()->GetPoints()[1].x, c.end.x) << c.name;
        EXPECT_DOUBLE_EQ(Made()->GetPoints()[1].y, c.end.y) << c.name;
    }
}

TEST_F(CreationToolsTest, EscapeOnceEndsTheDragTwiceReturnsToTheSelectTool) {
    view.tools.SelectTool(toolRect, &page, new CVxRectParts);
    view.tools.OnButtonDown(&page, 0, {0, 0});
    view.tools.OnMouseMove(&page, 0, {500, 500});
    EXPECT_FALSE(OverlayClean());
    view.tools.OnKeyDown(&page, VK_ESCAPE, 1, 0);
    EXPECT_TRUE(OverlayClean());
    EXPECT_FALSE(view.window.captured);
    // The release still arrives after the drag was given up. It must neither create a part nor
    // change the tool.
    view.tools.OnButtonUp(&page, 0, {500, 500});
    EXPECT_EQ(Made(), nullptr);
    EXPECT_EQ(view.tools.currentId, toolRect);
    EXPECT_EQ(view.tools.pendingSwitch, 0);

    // With no drag running, Escape asks for the select tool, but the switch waits: the rectangle
    // tool stays current until the next press, which performs the switch and starts no new part.
    view.tools.OnKeyDown(&page, VK_ESCAPE, 1, 0);
    EXPECT_EQ(view.tools.currentId, toolRect);
    view.tools.OnButtonDown(&page, 0, {0, 0});
    EXPECT_EQ(view.tools.currentId, toolSelect);
    EXPECT_EQ(Made(), nullptr);
}

TEST_F(CreationToolsTest, ContinuousCreationKeepsTheTool) {
    view.continueParts = true;
    // The tool is chosen once, with one part, and two drags still have to give two separate parts
    // on the page. The selection holds one part at the end, so the second creation replaced the
    // first in it.
    view.tools.SelectTool(toolRect, &page, new CVxRectParts);
    Drag({0, 0}, {300, 300});
    Drag({400, 0}, {700, 300});
    EXPECT_EQ(view.tools.currentId, toolRect);
    EXPECT_EQ(page.GetParts().GetCount(), 2);
    EXPECT_EQ(page.GetSelection().GetCount(), 1);
}

TEST_F(CreationToolsTest, RightClickNeverLeavesTheMenuToTheRectangleTool) {
    view.tools.SelectTool(toolRect, &page, new CVxRectParts);
    view.tools.OnRightButtonDown(&page, 0, {0, 0});
    EXPECT_EQ(view.event.contextMenuFlag, 0);
}

TEST_F(CreationToolsTest, FreehandGetsAPointPerMove) {
    view.tools.SelectTool(toolRect, &page, new FakePointsPart(1));
    // The press gives the first point and the five moves one each, six in all. The release at the
    // place of the last move adds none.
    view.tools.OnButtonDown(&page, 0, {0, 0});
    for (int i = 1; i <= 5; ++i) {
        view.tools.OnMouseMove(&page, 0, {i * 100.0, 0});
    }
    view.tools.OnButtonUp(&page, 0, {500, 0});
    ASSERT_NE(Made(), nullptr);
    EXPECT_EQ(Made()->GetPointCount(), 6);
}

TEST_F(CreationToolsTest, PolylineGetsAPointPerClickAndADoubleClickFinishesIt) {
    view.tools.SelectTool(toolPoint, &page, new FakePointsPart(0));
    const DPoint clicks[] = {{0, 0}, {300, 0}, {300, 300}};
    for (const DPoint& p : clicks) {
        view.tools.OnMouseMove(&page, 0, p);
        view.tools.OnButtonDown(&page, 0, p);
        view.tools.OnButtonUp(&page, 0, p);
    }
    // The mouse moves away and back so that the outline to the free point is redrawn before the
    // end. The double click falls on the last corner and adds no point, so the three clicks give
    // three points, and the overlay must be clean again.
    view.tools.OnMouseMove(&page, 0, {200, 400});
    view.tools.OnMouseMove(&page, 0, {300, 300});
    view.tools.OnDoubleClick(&page, 0, {300, 300});
    ASSERT_NE(Made(), nullptr);
    EXPECT_EQ(Made()->GetPointCount(), 3);
    EXPECT_TRUE(page.IsSelected(Made()));
    EXPECT_TRUE(OverlayClean());
    EXPECT_EQ(view.tools.currentId, toolSelect);
}

TEST_F(CreationToolsTest, EscapeThrowsThePolylinePointsAway) {
    view.tools.SelectTool(toolPoint, &page, new FakePointsPart(0));
    view.tools.OnButtonDown(&page, 0, {0, 0});
    view.tools.OnButtonDown(&page, 0, {300, 0});
    view.tools.OnMouseMove(&page, 0, {300, 300});
    // The first Escape empties the part but keeps the tool ready for a new polyline. With no
    // points left, the second one marks the switch to another tool as pending.
    view.tools.OnKeyDown(&page, VK_ESCAPE, 1, 0);
    EXPECT_TRUE(OverlayClean());
    EXPECT_EQ(view.tools.GetCurrent()->part->GetPointCount(), 0);
    EXPECT_EQ(view.tools.pendingSwitch, 0);
    view.tools.OnKeyDown(&page, VK_ESCAPE, 1, 0);
    EXPECT_EQ(view.tools.pendingSwitch, 1);
}

TEST_F(CreationToolsTest, RotationHandleTurnsThePartAndAStillPressDoesNothing) {
    auto* part = new CVxRectParts;
    const DPoint pts[2] = {{-500, -250}, {500, 250}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    page.AddPart(part);
    page.Select(part, 0);

    // The press lands on the corner at (500, -250) of the selected part, and that press alone
    // changes the tool to rotate. Released without a move, it must leave the angle at 0 and take
    // no snapshot.
    view.tools.OnButtonDown(&page, 0, {500, -250});
    EXPECT_EQ(view.tools.currentId, toolRotate);
    view.tools.OnButtonUp(&page, 0, {500, -250});
    EXPECT_EQ(part->GetAngle(), 0.0);
    EXPECT_EQ(view.event.snapshots, 0);

    // Goes back to the select tool so that the second press is again the one that finds the
    // handle.
    view.tools.SelectTool(toolSelect, &page, nullptr);
    view.tools.OnButtonDown(&page, 0, {500, -250});
    view.tools.OnMouseMove(&page, 0, {600, 0});
    view.tools.OnMouseMove(&page, 0, {-250, -500});
    view.tools.OnButtonUp(&page, 0, {-250, -500});
    EXPECT_NE(part->GetAngle(), 0.0);
    EXPECT_EQ(view.event.snapshots, 1);
    EXPECT_EQ(view.tools.currentId, toolSelect);
    EXPECT_FALSE(view.window.captured);
}

// With Shift the rotate drag keeps only the larger of its two offsets from the press.
TEST_F(CreationToolsTest, ShiftLocksTheRotateDragToItsLargerAxis) {
    // Turns a fresh part once and returns its angle. Since each call starts by emptying the page,
    // the calls don't affect each other, and the order in which an EXPECT evaluates its two
    // arguments doesn't matter.
    const auto turn = [this](UINT flags, const DPoint& to) {
        page.DeleteAll();
        auto* part = new CVxRectParts;
        const DPoint pts[2] = {{-500, -250}, {500, 250}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        page.AddPart(part);
        page.Select(part, 0);
        view.tools.SelectTool(toolSelect, &page, nullptr);
        // The press carries no flags; Shift, when used, comes in with the move and the release.
        view.tools.OnButtonDown(&page, 0, {500, -250});
        view.tools.OnMouseMove(&page, flags, to);
        view.tools.OnButtonUp(&page, flags, to);
        return part->GetAngle();
    };
    // Without Shift the 20 units in y must change the angle, or the next comparison would pass
    // without any locking.
    EXPECT_NE(turn(0, {600, -230}), turn(0, {600, -250}));
    // From the press at (500, -250) the offset is (100, 20), so x is kept and the drag equals one
    // to (600, -250). The last case has the offset (10, 350), keeps y and equals one to (500,
    // 100).
    EXPECT_DOUBLE_EQ(turn(MK_SHIFT, {600, -230}), turn(0, {600, -250}));
    EXPECT_DOUBLE_EQ(turn(MK_SHIFT, {510, 100}), turn(0, {500, 100}));
}

TEST(RectToolDragHandle, ByHandleCountAndDirection) {
    struct Case {
        int count;
        DPoint d;
        int handle;
    };
    // With four handles the signs of the offset pick the corner, 0 to 3. With eight the index is
    // twice that, so (-5, -5) gives 6 instead of 3. A zero offset counts as positive: (0, 0) gives
    // 2, twice the 1 of (5, 5). Two handles give 1, and the count 5 gives 0.
    const Case cases[] = {
        {2, {-5, 5}, 1}, {4, {-5, 5}, 0}, {4, {5, 5}, 1},  {4, {5, -5}, 2},  {4, {-5, -5}, 3},
        {8, {-5, 0}, 0}, {8, {0, 0}, 2},  {8, {0, -5}, 4}, {8, {-5, -5}, 6}, {5, {5, 5}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CVxRectTool::DragHandle(c.count, c.d), c.handle)
            << c.count << " " << c.d.x << "," << c.d.y;
    }
}

} // namespace
