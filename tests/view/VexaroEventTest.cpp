/*
 * Checks what the event object between the tools and the editing view decides: snapping of points
 * and moves, guide dragging, click modes, the tool that follows a finished one, and serial
 * numbers. The tests set plain fields of a FakeEditingView, such as its grid, guides and cell,
 * call view.event and read the result from the return value or from the view. Snapping tries the
 * guides first and turns to the grid when no guide is in reach. Lengths are in document units,
 * while reach and repaint strips are in pixels, so the fake window's scale of ten to one runs
 * through the expected numbers.
 */
#include "FakeEditingView.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/Cursors.h"
#include "view/EditingPartKinds.h"

#include <gtest/gtest.h>

namespace {

// The fake window maps 10 document units to one pixel, with the document origin at pixel
// (200, 200).

TEST(VexaroEventNearPixels, StrictOnBothSides) {
    // The two values are pixels already, so no view is needed. The limit itself does not count as
    // near: 111 against 100 is 11 apart, near for 12 but not for 10, and 88 is exactly 12 apart,
    // near for neither.
    struct Case {
        double a;
        double b;
        int near12;
        int near10;
    };
    const Case cases[] = {
        {0.0, 0.0, 1, 1},     {11.9, 0.0, 1, 0},   {12.0, 0.0, 0, 0}, {-12.0, 0.0, 0, 0},
        {-11.5, 0.0, 1, 0},   {9.9, 0.0, 1, 1},    {10.0, 0.0, 1, 0}, {-10.0, 0.0, 1, 0},
        {111.0, 100.0, 1, 0}, {88.0, 100.0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CVexaroEvent::NearPixels12(c.a, c.b), c.near12) << c.a << " " << c.b;
        EXPECT_EQ(CVexaroEvent::NearPixels10(c.a, c.b), c.near10) << c.a << " " << c.b;
    }
}

TEST(VexaroEventSnap, GuideWinsOverGridOnBothAxes) {
    FakeEditingView view;
    view.guides.use = true;
    view.guides.horizontal = {100.0};
    view.grid = {true, true, 50};

    DPoint nearGuide{33.0, 180.0}; // 8 pixels below the guide
    view.event.AdjustPoint(nearGuide);
    // The grid would have moved x to 50; once a guide has caught the point, the grid is left out
    // for the other axis as well.
    EXPECT_DOUBLE_EQ(nearGuide.x, 33.0);
    EXPECT_DOUBLE_EQ(nearGuide.y, 100.0);

    DPoint farFromGuide{33.0, 1000.0};
    view.event.AdjustPoint(farFromGuide);
    EXPECT_DOUBLE_EQ(farFromGuide.x, 50.0);
    EXPECT_DOUBLE_EQ(farFromGuide.y, 1000.0);
}

TEST(VexaroEventSnap, FirstGuideInReachWinsNotTheNearest) {
    FakeEditingView view;
    view.guides.use = true;
    view.guides.horizontal = {150.0, 100.0};
    // The guide at 150 is 5.5 pixels away and the one at 100 half a pixel. Both are in reach, so
    // the order of the list decides.
    DPoint p{0.0, 95.0};
    view.event.AdjustPoint(p);
    EXPECT_DOUBLE_EQ(p.y, 150.0);

    view.guides.use = false;
    DPoint off{0.0, 95.0};
    view.event.AdjustPoint(off);
    EXPECT_DOUBLE_EQ(off.y, 95.0);
}

TEST(VexaroEventSnap, PointsToGrid) {
    // Snapping counts pitches from the cell's left edge, or from its centre when centreOrigin is
    // set, and rounds to the nearest line. A half goes toward the larger coordinate on both sides
    // of the origin: -475 to -450, and -525 to -500. With a cell 1001 wide the centre must stay
    // exactly 0; a half width cut to 500 would put the origin at -0.5, and 37 would then lie 1.5
    // pitches away and round up instead of giving 25.
    struct Case {
        const char* what;
        DRect cell;
        int pitch;
        bool centre;
        double x;
        double expected;
    };
    const DRect plain{-500.0, -300.0, 500.0, 300.0};
    const Case cases[] = {
        {"on a line", plain, 50, false, -450.0, -450.0},
        {"rounds to the nearer line", plain, 50, false, -432.0, -450.0},
        {"halfway beyond the origin goes away from it", plain, 50, false, -475.0, -450.0},
        {"1.2 pitches before the origin", plain, 50, false, -560.0, -550.0},
        {"1.6 pitches before the origin", plain, 50, false, -580.0, -600.0},
        {"halfway before the origin goes toward it", plain, 50, false, -525.0, -500.0},
        {"edge origin of an uneven cell",
         {-505.0, -300.0, 505.0, 300.0},
         25,
         false,
         -503.0,
         -505.0},
        {"centre origin of an uneven cell",
         {-505.0, -300.0, 505.0, 300.0},
         25,
         true,
         -503.0,
         -500.0},
        {"centre origin, 1001 wide, below half",
         {-500.5, -300.0, 500.5, 300.0},
         25,
         true,
         37.0,
         25.0},
        {"centre origin, 1001 wide, above half",
         {-500.5, -300.0, 500.5, 300.0},
         25,
         true,
         38.0,
         50.0},
        {"no pitch leaves the point", plain, 0, false, 33.0, 33.0},
        {"negative pitch leaves the point", plain, -50, true, 33.0, 33.0},
    };
    for (const Case& c : cases) {
        FakeEditingView view;
        view.grid = {true, true, c.pitch};
        view.cell = c.cell;
        view.centreOrigin = c.centre;
        // Only x is compared; y sits on the cell's top edge throughout.
        DPoint p{c.x, -300.0};
        view.event.AdjustPoint(p);
        EXPECT_DOUBLE_EQ(p.x, c.expected) << c.what;
    }
}

TEST(VexaroEventSnap, GridNeedsBothSwitchesAndClampStays) {
    for (const GridSettings grid : {GridSettings{true, false, 50}, GridSettings{false, true, 50}}) {
        FakeEditingView view;
        view.grid = grid;
        DPoint p{33.0, 9000.0};
        view.event.AdjustPoint(p);
        EXPECT_DOUBLE_EQ(p.x, 33.0);
        // The clamp to the canvas edge at 8000 does not depend on the grid being in use.
        EXPECT_DOUBLE_EQ(p.y, 8000.0);
    }
}

TEST(VexaroEventSnap, MoveOffsetToGuides) {
    // The offset is changed so that the top or the bottom of the moved rectangle lands on a guide.
    // In the first case guide 290 is tried first: the top at 5 is 28.5 pixels away, the bottom at
    // 300 only one, so the move is -10. With the guides the other way round, guide 0 catches the
    // top, half a pixel away, and the move is -5. In the third case both edges are in reach of
    // guide 20, and the top is taken.
    struct Case {
        const char* what;
        std::vector<double> guides;
        DRect moved;
        double expectedDy;
    };
    const Case cases[] = {
        {"first matching guide moves the bottom", {290.0, 0.0}, {0.0, 5.0, 50.0, 300.0}, -10.0},
        {"first matching guide moves the top", {0.0, 290.0}, {0.0, 5.0, 50.0, 300.0}, -5.0},
        {"top tested before bottom", {20.0}, {0.0, 5.0, 50.0, 50.0}, 15.0},
        {"out of reach", {1000.0}, {0.0, 5.0, 50.0, 300.0}, 0.0},
    };
    for (const Case& c : cases) {
        FakeEditingView view;
        view.guides.use = true;
        view.guides.horizontal = c.guides;
        view.grid = {true, true, 50}; // not used once a guide snapped
        DPoint offset{0.0, 0.0};
        view.event.AdjustOffset(offset, c.moved);
        EXPECT_DOUBLE_EQ(offset.y, c.expectedDy) << c.what;
    }
}

TEST(VexaroEventSnap, MoveOffsetToGridNearerEdgeLandsAndRightBottomWinTies) {
    FakeEditingView view;
    view.grid = {true, true, 50};
    // Top 10 off its line, bottom 15 off: the top lands. Left and right both 10 off: the right.
    const DRect rect{-490.0, -290.0, -460.0, -235.0};
    DPoint offset{0.0, 0.0};
    view.event.AdjustOffset(offset, rect);
    EXPECT_DOUBLE_EQ(offset.y, -10.0);
    EXPECT_DOUBLE_EQ(offset.x, 10.0);

    // The offset itself is snapped: the moved rectangle is the rectangle shifted by it.
    DPoint shifted{100.0, 0.0};
    // Shifted by 100 the edges are at -390 and -360, again 10 off the lines at -400 and -350, so
    // the right edge adds 10.
    view.event.AdjustOffset(shifted, rect);
    EXPECT_DOUBLE_EQ(shifted.x, 110.0);
}

TEST(VexaroEventGuides, FindGuideHorizontalFirst) {
    FakeEditingView view;
    view.guides.horizontal = {100.0};
    view.guides.vertical = {50.0};
    GuideDrag record;
    // The point lies on both guides. The horizontal one is reported, with the cursor to show and,
    // in the record, what is needed to move the guide later.
    EXPECT_EQ(view.event.FindGuideAt({50.0, 100.0}, &record), LoadCursor(nullptr, IDC_SIZENS));
    EXPECT_EQ(record.horizontal, 1);
    EXPECT_DOUBLE_EQ(record.position, 100.0);

    EXPECT_EQ(view.event.FindGuideAt({50.0, 500.0}, &record), LoadCursor(nullptr, IDC_SIZEWE));
    EXPECT_EQ(record.horizontal, 0);
    EXPECT_DOUBLE_EQ(record.position, 50.0);

    // The record may be null when just the cursor is wanted.
    EXPECT_NE(view.event.FindGuideAt({900.0, 190.0}, nullptr), nullptr); // 9 pixels off
    EXPECT_EQ(view.event.FindGuideAt({900.0, 220.0}, nullptr), nullptr); // 12 pixels off
    EXPECT_EQ(view.event.FindGuideAt({900.0, 900.0}, nullptr), nullptr);
}

TEST(VexaroEventGuides, MoveRemoveOrMissGuide) {
    FakeEditingView view;
    view.guides.horizontal = {100.0, 200.0};
    // The guide to move is found by its direction and its old position, not by an index, so the
    // record stays usable when the list has changed during the drag.
    EXPECT_EQ(view.event.MoveGuide({0.0, 300.0}, {1, 200.0, nullptr}), 1);
    EXPECT_EQ(view.guides.horizontal, (std::vector<double>{100.0, 300.0}));

    // Pixel row -50: dragged out over the top edge.
    EXPECT_EQ(view.event.MoveGuide({0.0, -2500.0}, {1, 300.0, nullptr}), 1);
    EXPECT_EQ(view.guides.horizontal, (std::vector<double>{100.0}));

    // Changed elsewhere during the drag: nothing happens.
    EXPECT_EQ(view.event.MoveGuide({0.0, 500.0}, {1, 150.0, nullptr}), 0);
    EXPECT_EQ(view.guides.horizontal, (std::vector<double>{100.0}));
}

TEST(VexaroEventGuides, DragStartsOnlyOnAGuideAndRepaintsOldAndNewRows) {
    FakeEditingView view;
    view.guides.horizontal = {100.0};
    EXPECT_EQ(view.event.BeginViewDrag(0, nullptr, {0.0, 900.0}), nullptr);

    // The last point gives the row where the dragged line was drawn before, which has to be
    // repainted at the first move.
    view.Tool(toolSelect).lastPoint = {0.0, 100.0};
    void* record = view.event.BeginViewDrag(0, nullptr, {0.0, 100.0});
    // The drag record lives in the view, so the returned pointer needs no freeing.
    ASSERT_EQ(record, &view.guideDrag);
    EXPECT_EQ(view.guideDrag.cursor, LoadCursor(nullptr, IDC_SIZENS));
    view.event.MoveViewDrag(0, nullptr, {0.0, 400.0});
    view.event.EndViewDrag(0, nullptr, {0.0, 400.0});
    EXPECT_EQ(view.guides.horizontal, (std::vector<double>{400.0}));
    ASSERT_EQ(view.window.invalidated.size(), 2u);
    // Positions 100 and 400 are pixel rows 210 and 240; each strip runs from one row above to one
    // below, across the whole width of the window.
    EXPECT_EQ(view.window.invalidated[0].top, 209);
    EXPECT_EQ(view.window.invalidated[0].bottom, 211);
    EXPECT_EQ(view.window.invalidated[1].top, 239);
    EXPECT_EQ(view.window.invalidated[1].bottom, 241);
    EXPECT_EQ(view.window.invalidated[1].left, 0);
    EXPECT_EQ(view.window.invalidated[1].right, 400);
    // Each device context taken during the drag has been given back.
    EXPECT_EQ(view.window.openContexts, 0);
}

TEST(VexaroEventClickModes, SwitchTools) {
    // A zoom click keeps the point tool and the mode only if parts are to be continued and the
    // zoom really changed; at the limit it falls back to the select tool. Aligning to a point ends
    // after one click even with continueParts set. Aligning to a part that changed nothing keeps
    // tool and mode, so that the user can click again.
    struct Case {
        const char* what;
        int mode;
        bool continueParts;
        bool changes;
        int expectedTool;
        int expectedMode;
    };
    const Case cases[] = {
        {"zoom in once", clickZoomIn, false, true, toolSelect, clickNone},
        {"zoom in again", clickZoomIn, true, true, toolPoint, clickZoomIn},
        {"zoom in at the limit", clickZoomIn, true, false, toolSelect, clickNone},
        {"zoom out again", clickZoomOut, true, true, toolPoint, clickZoomOut},
        {"align to point", clickAlignToPoint, true, true, toolSelect, clickNone},
        {"align to part did nothing", clickAlignToPart, false, false, toolPoint, clickAlignToPart},
        {"align to part done", clickAlignToPart, true, true, toolSelect, clickNone},
    };
    for (const Case& c : cases) {
        FakeEditingView view;
        view.tools.SelectTool(toolPoint, nullptr, nullptr);
        view.clickMode = c.mode;
        view.continueParts = c.continueParts;
        view.zoomChanges = c.changes;
        view.alignChanges = c.changes;
        EXPECT_FALSE(view.event.HandleViewClick(0, nullptr, {10.0, 10.0})) << c.what;
        EXPECT_EQ(view.tools.currentId, c.expectedTool) << c.what;
        EXPECT_EQ(view.clickMode, c.expectedMode) << c.what;
        // The sum shows that exactly one action ran for the click, and ran once.
        EXPECT_EQ(view.zoomIns + view.zoomOuts + view.alignsToPoint + view.alignsToPart, 1)
            << c.what;
    }
}

TEST(VexaroEventClickModes, OnlyThePointToolClicks) {
    FakeEditingView view;
    // The select tool is current here, so the click does nothing and the mode is still waiting
    // afterwards.
    view.clickMode = clickZoomIn;
    EXPECT_FALSE(view.event.HandleViewClick(0, nullptr, {10.0, 10.0}));
    EXPECT_EQ(view.zoomIns, 0);
    EXPECT_EQ(view.clickMode, clickZoomIn);
}

class EditableTextPart : public CVxParts {
public:
    bool IsTextPart() override { return true; }
    // Returns a value above zero, as an edit that started, and counts the calls.
    int BeginInPlaceEdit(CVxPartsList*, CVxEventDefine*) override { return ++edits; }
    int edits = 0;
};

class LayoutRecorder : public EditingPartKinds {
public:
    // Registers itself for the whole program and takes itself out again in the destructor, so one
    // recorder at a time may exist and none stays registered after its test.
    LayoutRecorder() { SetEditingPartKinds(this); }
    ~LayoutRecorder() override { SetEditingPartKinds(nullptr); }
    bool RefusesPointEdit(CVxParts& part) override { return &part == refusing; }
    void LayoutAfterCreation(CVxParts&, CVxEventDefine*) override { ++layouts; }
    CVxParts* refusing = nullptr;
    int layouts = 0;
};

TEST(VexaroEventCreation, NextTool) {
    // EndTracking names the tool to use after a part has been drawn. The select, rotate and scroll
    // tools go back to select and lay nothing out, and so does the point tool when it was placing
    // a pending part. A created part is laid out once, and a text part drawn with the rectangle
    // tool is opened for editing as well. continueParts then decides whether the tool stays.
    struct Case {
        int tool;
        int placing;
        bool continueParts;
        int expected;
        int edits;
        int layouts;
    };
    const Case cases[] = {
        {toolSelect, 0, true, toolSelect, 0, 0}, {toolRotate, 0, true, toolSelect, 0, 0},
        {toolScroll, 0, true, toolSelect, 0, 0}, {toolPoint, 1, true, toolSelect, 0, 0},
        {toolPoint, 0, true, toolPoint, 0, 1},   {toolPoint, 0, false, toolSelect, 0, 1},
        {toolRect, 0, true, toolRect, 1, 1},     {toolRect, 0, false, toolSelect, 1, 1},
    };
    for (const Case& c : cases) {
        FakeEditingView view;
        LayoutRecorder kinds;
        EditableTextPart part;
        view.tools.placing = c.placing;
        view.continueParts = c.continueParts;
        int tool = c.tool;
        EXPECT_EQ(view.event.EndTracking(&tool, nullptr, &part), c.expected) << c.tool;
        EXPECT_EQ(part.edits, c.edits) << c.tool;
        EXPECT_EQ(kinds.layouts, c.layouts) << c.tool;
    }
    FakeEditingView view;
    int tool = toolRect;
    // Ending a tool without a part leads back to the select tool.
    EXPECT_EQ(view.event.OnToolEnd(&tool), toolSelect);
}

TEST(VexaroEventPointEdit, RefusedDuringCreationAndForRefusingKinds) {
    FakeEditingView view;
    LayoutRecorder kinds;
    CVxParts part;
    EXPECT_EQ(view.event.IsPointEditMode(&part), 1);
    kinds.refusing = &part;
    EXPECT_EQ(view.event.IsPointEditMode(&part), 0);
    kinds.refusing = nullptr;

    // A captured mouse with a creating tool means that a part is being drawn, so its points cannot
    // be edited yet. Neither the tool alone nor, below, the capture with the rotate tool is enough
    // to refuse.
    view.tools.SelectTool(toolRect, nullptr, nullptr);
    view.window.captured = true;
    EXPECT_EQ(view.event.IsPointEditMode(&part), 0);
    view.window.captured = false;
    EXPECT_EQ(view.event.IsPointEditMode(&part), 1);

    view.tools.SelectTool(toolRotate, nullptr, nullptr);
    view.window.captured = true;
    EXPECT_EQ(view.event.IsPointEditMode(&part), 1);
}

TEST(VexaroEventHandles, FourPixelsForEveryPart) {
    FakeEditingView view;
    CVxParts part;
    // The size does not depend on the part, so null is accepted: four pixels at ten units each are
    // 40.
    for (CVxParts* p : {&part, static_cast<CVxParts*>(nullptr)}) {
        DPoint size;
        view.event.GetHandleSize(&size, p);
        EXPECT_DOUBLE_EQ(size.x, 40.0);
        EXPECT_DOUBLE_EQ(size.y, 40.0);
    }
}

TEST(VexaroEventNumbering, Values) {
    // The number is start plus step times the cells already drawn: 10 + 3 * 2.5 gives 17.5. Small
    // values are written with six decimals, long whole numbers digit by digit. A double cannot
    // tell 9999999999999999 from its even neighbour, and the twenty digit start is beyond 64 bits,
    // so those cases would come out wrong in ordinary arithmetic. A start with a fraction takes
    // the decimal form even at sixteen digits.
    struct Case {
        const char* start;
        const char* step;
        int cells;
        const char* expected;
    };
    const Case cases[] = {
        {"1", "1", 0, "1.000000"},
        {"10", "2.5", 3, "17.500000"},
        {"12345678901234567", "1", 1, "12345678901234568"},
        {"12345678999999999", "1", 1, "12345679000000000"},
        {"-10000000000000000", "1", 1, "-9999999999999999"},
        {"10000000000000000", "-1", 1, "9999999999999999"},
        {"99999999999999999999", "1", 1, "100000000000000000000"},
        {"99999999999999999", "100000000", 2, "100000000199999999"},
        {"1000000000000000.5", "1", 1, "1000000000000001.500000"},
    };
    for (const Case& c : cases) {
        FakeEditingView view;
        view.screenCells = c.cells;
        CString out;
        EXPECT_EQ(view.event.FormatNumbering(FALSE, c.start, c.step, out), 1) << c.start;
        EXPECT_STREQ(out.c_str(), c.expected) << c.start;
    }
}

TEST(VexaroEventNumbering, PassTallyWholeSheetAndNoView) {
    FakeEditingView view;
    view.screenCells = 25;
    view.printCells = 2;
    CString out;
    // TRUE takes the printing count of 2 and not the screen count of 25: 5 + 2 = 7.
    view.event.FormatNumbering(TRUE, "5", "1", out);
    EXPECT_STREQ(out.c_str(), "7.000000");
    // With 12 labels to a whole sheet the count starts over on each sheet: 25 cells leave a
    // remainder of 1, so the number is 5 + 1 = 6.
    view.wholeSheetLabels = 12;
    view.event.FormatNumbering(FALSE, "5", "1", out);
    EXPECT_STREQ(out.c_str(), "6.000000");

    // Without a view there is no count to work from: the call returns 0 and leaves the caller's
    // string as it was.
    CVexaroEvent alone;
    out = "kept";
    EXPECT_EQ(alone.FormatNumbering(FALSE, "5", "1", out), 0);
    EXPECT_STREQ(out.c_str(), "kept");
}

} // namespace
