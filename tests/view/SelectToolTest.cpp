/*
 * Drives the standard editing tools through a fake view with presses, moves, releases, keys and
 * double clicks given in document units, then reads back what they did. One view and one page live
 * for a whole test, so the current tool, its drag state, the snapshot count and the overlay carry
 * over from one event to the next. A drag is a press that captures the window, moves that draw in
 * the overlay, and a release that changes the parts. Checks therefore compare part frames, the
 * number of snapshots and whether the overlay is empty again.
 */
#include "view/SelectTool.h"

#include "BlockViewFixture.h"
#include "FakeEditingKinds.h"
#include "FakeEditingView.h"
#include "engine/Geometry.h"
#include "engine/VxGroupParts.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "view/EditingTools.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace {

// The fake window maps 10 document units to one pixel, the document origin at pixel (200, 200);
// handles are 4 pixels (40 units) from their point to their edge.
class EditingToolTest : public ::testing::Test {
protected:
    // Builds a part of the given class from two opposite corners and hands it to the page. The
    // class is a parameter so that fakes with their own drag, text or table behaviour go through
    // the same set-up. The points are set before UpdateDrawPoints and the owner before AddPart;
    // the part starts unselected unless the caller asks.
    template <class Part = CVxRectParts>
    Part* AddFrame(double l, double t, double r, double b, bool selected = false) {
        auto* part = new Part;
        const DPoint pts[2] = {{l, t}, {r, b}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        part->SetOwnerList(&page);
        page.AddPart(part);
        if (selected) {
            page.Select(part, 0);
        }
        return part;
    }
    // Takes the box around all four frame corners, so the result has left below right and top
    // below bottom whichever corner the part counts as its first.
    static DRect Frame(CVxParts* part) {
        DPoint c[4];
        part->GetFrameCorners(c, 0.0);
        DRect r;
        GetPointsBoundingBox(&r, c, 4);
        return r;
    }
    // Jumps to the end in a single move and releases at that same point, with the same key flags
    // in all three events. Tests that need a look at the state in mid-drag send the events
    // themselves.
    void Drag(const DPoint& from, const DPoint& to, UINT flags = 0) {
        view.tools.OnButtonDown(&page, flags, from);
        view.tools.OnMouseMove(&page, flags, to);
        view.tools.OnButtonUp(&page, flags, to);
    }
    // Drawing the same thing twice erases it, so an empty overlay means that whatever a drag drew
    // was drawn an even number of times.
    bool OverlayClean() { return view.window.overlay.IsEmpty(); }

    FakeEditingView view{MakeStandardEditingTools()};
    CVxPartsList page;
};

// Frame corners go through the part's turn, which leaves rounding noise.
void ExpectFrame(const DRect& r, double l, double t, double rr, double b) {
    EXPECT_NEAR(r.left, l, 1e-6);
    EXPECT_NEAR(r.top, t, 1e-6);
    EXPECT_NEAR(r.right, rr, 1e-6);
    EXPECT_NEAR(r.bottom, b, 1e-6);
}

using SelectToolTest = EditingToolTest;

// A press and release without a move takes the capture and gives it back but leaves no snapshot,
// so a plain click adds no undo step. The drag that follows goes from (500, 250) to (800, 350),
// which shifts the frame by 300 and 100 and takes exactly one snapshot.
TEST_F(SelectToolTest, ClickOnASelectedPartChangesNothingAndDragMovesIt) {
    CVxRectParts* part = AddFrame(0, 0, 1000, 500, true);
    view.tools.OnButtonDown(&page, 0, {500, 250});
    EXPECT_TRUE(view.window.captured);
    view.tools.OnButtonUp(&page, 0, {500, 250});
    EXPECT_EQ(view.event.snapshots, 0);
    EXPECT_FALSE(view.window.captured);
    EXPECT_TRUE(page.IsSelected(part));
    ExpectFrame(Frame(part), 0, 0, 1000, 500);

    Drag({500, 250}, {800, 350});
    EXPECT_EQ(view.event.snapshots, 1);
    ExpectFrame(Frame(part), 300, 100, 1300, 600);
    EXPECT_TRUE(OverlayClean());
}

// The first Shift press adds b and keeps a, the second takes a out and keeps b. State 0 right
// after the second press shows that no drag has begun, although the press landed on a part that
// was selected.
TEST_F(SelectToolTest, ShiftClickTogglesAndStartsNoMove) {
    CVxRectParts* a = AddFrame(0, 0, 100, 100, true);
    CVxRectParts* b = AddFrame(500, 0, 600, 100);
    view.tools.OnButtonDown(&page, MK_SHIFT, {550, 50});
    view.tools.OnButtonUp(&page, MK_SHIFT, {550, 50});
    EXPECT_TRUE(page.IsSelected(a));
    EXPECT_TRUE(page.IsSelected(b));
    view.tools.OnButtonDown(&page, MK_SHIFT, {50, 50});
    EXPECT_EQ(view.tools.GetCurrent()->state, 0);
    view.tools.OnButtonUp(&page, MK_SHIFT, {50, 50});
    EXPECT_FALSE(page.IsSelected(a));
    EXPECT_TRUE(page.IsSelected(b));
}

// Handles of the 1000 x 500 frame: 3 the right middle (1000, 250), 4 the bottom right.
TEST_F(SelectToolTest, ProportionRulesOfHandleDrags) {
    // The flags decide between two rules for a corner. With proportions kept, the 1000 x 500 frame
    // has a height of half its width: a drag to x = 1500 gives 750 and one to x = 1200 gives 600,
    // though the pointer is at y = 1000 both times. Ctrl alone frees the height, and adding Shift
    // brings the rule back.
    struct Case {
        const char* name;
        DPoint from;
        DPoint to;
        UINT flags;
        DRect expected;
    };
    const Case cases[] = {
        {"corner keeps proportions", {1000, 500}, {1500, 1000}, 0, {0, 0, 1500, 750}},
        {"Ctrl turns the corner rule off",
         {1000, 500},
         {1500, 1000},
         MK_CONTROL,
         {0, 0, 1500, 1000}},
        {"Ctrl with Shift keeps proportions",
         {1000, 500},
         {1500, 1000},
         MK_CONTROL | MK_SHIFT,
         {0, 0, 1500, 750}},
        {"Shift alone on a corner", {1000, 500}, {1200, 1000}, MK_SHIFT, {0, 0, 1200, 600}},
        {"an edge never keeps proportions", {1000, 250}, {1500, 600}, MK_SHIFT, {0, 0, 1500, 500}},
        {"an edge with Ctrl", {1000, 250}, {1500, 600}, MK_CONTROL, {0, 0, 1500, 500}},
    };
    for (const Case& c : cases) {
        // The view and page are shared by all cases, so each one starts with nothing selected and
        // a new frame, and counts snapshots from the value it finds.
        page.Deselect(nullptr);
        CVxRectParts* part = AddFrame(0, 0, 1000, 500, true);
        const int before = view.event.snapshots;
        Drag(c.from, c.to, c.flags);
        const DRect r = Frame(part);
        EXPECT_EQ(view.event.snapshots, before + 1) << c.name;
        EXPECT_NEAR(r.right, c.expected.right, 1e-6) << c.name;
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-6) << c.name;
        EXPECT_TRUE(OverlayClean()) << c.name;
        // Taken out again so that the next case's press meets only its own frame and not this
        // resized one.
        page.RemovePart(part, true);
    }
}

// A part that takes its handle drags only along x, from the handle it is given.
class XOnlyPart : public CVxRectParts {
public:
    // Handle and offset are references: what is written here is what the tool works with for the
    // rest of the drag. Returning handle 3 turns a corner drag into one of the right edge.
    void BeginHandleDrag(CVxEventDefine* /*env*/, UINT /*keyFlags*/, int& handle, DPoint& offset,
                         const DPoint& /*start*/) override {
        handle = 3;
        offset.y = 0.0;
    }
    // Returns the derived class, so a copy made through a base pointer keeps the override above.
    CVxParts* Clone() const override { return new XOnlyPart(*this); }
};

// Ctrl switches the proportion rule off, so a corner drag to (1200, 900) would otherwise give a
// frame 1200 wide and 900 high. With the handle changed to 3 only the width follows, and the
// height stays 500.
TEST_F(SelectToolTest, APartMayChangeTheHandleAndOffsetOfItsDrag) {
    XOnlyPart* part = AddFrame<XOnlyPart>(0, 0, 1000, 500, true);
    // The bottom-right corner dragged down and right works as the right edge moved right.
    Drag({1000, 500}, {1200, 900}, MK_CONTROL);
    ExpectFrame(Frame(part), 0, 0, 1200, 500);
    EXPECT_TRUE(OverlayClean());
}

// The right edge first goes to x = 400, a valid width. Moving it on to x = 0 would make the width
// zero, so that move is dropped and lastPoint keeps 400. The release at x = 0 does not override
// this either: the part ends 400 wide, the last size that was accepted.
TEST_F(SelectToolTest, ZeroWidthIsRefusedAndTheLastValidSizeStays) {
    CVxRectParts* part = AddFrame(0, 0, 1000, 500, true);
    view.tools.OnButtonDown(&page, 0, {1000, 250});
    view.tools.OnMouseMove(&page, 0, {400, 250});
    EXPECT_DOUBLE_EQ(view.tools.GetCurrent()->lastPoint.x, 400.0);
    view.tools.OnMouseMove(&page, 0, {0, 250});
    EXPECT_DOUBLE_EQ(view.tools.GetCurrent()->lastPoint.x, 400.0);
    view.tools.OnButtonUp(&page, 0, {0, 250});
    ExpectFrame(Frame(part), 0, 0, 400, 500);
    EXPECT_TRUE(OverlayClean());
}

// Both parts are selected, but only the unlocked one is copied, so the page goes from two parts to
// three. The copy stands 500 units lower, where the drag ended, while both originals stay put. The
// selection then holds the copy alone, and the whole action takes one snapshot.
TEST_F(SelectToolTest, CtrlDragCopiesOnlyUnlockedPartsAndSelectsTheCopies) {
    CVxRectParts* a = AddFrame(0, 0, 100, 100, true);
    CVxRectParts* locked = AddFrame(200, 0, 300, 100, true);
    locked->SetLocked(1);
    Drag({50, 50}, {50, 550}, MK_CONTROL);
    // These two counts are asserted because the lines below take the head of the selection as the
    // copy.
    ASSERT_EQ(page.GetParts().GetCount(), 3);
    ASSERT_EQ(page.GetSelection().GetCount(), 1);
    CVxParts* copy = page.GetSelection().GetHead();
    EXPECT_NE(copy, a);
    EXPECT_NE(copy, locked);
    ExpectFrame(Frame(copy), 0, 500, 100, 600);
    ExpectFrame(Frame(a), 0, 0, 100, 100);
    ExpectFrame(Frame(locked), 200, 0, 300, 100);
    EXPECT_EQ(view.event.snapshots, 1);
}

// The grid's lines lie every 50 units from the cell's left edge (-500).
TEST_F(SelectToolTest, ArrowKeysWithGridSnapping) {
    // Lines fall on 0, 50, 100 and 150 here. A frame at 0 to 100 already lies on them, so the key
    // leaves it in place, yet a snapshot is taken.
    view.grid = {true, true, 50};
    CVxRectParts* onGrid = AddFrame(0, 0, 100, 100, true);
    view.tools.OnKeyDown(&page, VK_RIGHT, 1, 0);
    ExpectFrame(Frame(onGrid), 0, 0, 100, 100);
    EXPECT_EQ(view.event.snapshots, 1);

    page.Deselect(nullptr);
    // The right edge at 140 is 10 units from the line at 150, while the left edge at 20 is 20 from
    // the line at 0 and 30 from the one at 50. The nearest fit wins, so the whole frame shifts by
    // 10 and keeps its width of 120.
    CVxRectParts* offGrid = AddFrame(20, 0, 140, 100, true);
    view.tools.OnKeyDown(&page, VK_RIGHT, 1, 0);
    ExpectFrame(Frame(offGrid), 30, 0, 150, 100);
    EXPECT_EQ(view.event.snapshots, 2);

    // Without the grid an arrow key moves by one unit.
    view.grid = {};
    view.tools.OnKeyDown(&page, VK_UP, 1, 0);
    ExpectFrame(Frame(offGrid), 30, -1, 150, 99);

    // With only a locked part selected the key has nothing to move and takes no snapshot: the
    // count of 3 comes from the three key presses before it.
    offGrid->SetLocked(1);
    view.tools.OnKeyDown(&page, VK_LEFT, 1, 0);
    EXPECT_EQ(view.event.snapshots, 3);
}

// The frame stays at its old place while the pointer is already 200 units away, because the part
// is moved on release. Arrow keys in between must not add to that: the final shift is 300, from
// press at 500 to release at 800, and there is one snapshot.
TEST_F(SelectToolTest, ArrowKeysDuringADragMoveNothing) {
    CVxRectParts* part = AddFrame(0, 0, 1000, 500, true);
    view.tools.OnButtonDown(&page, 0, {500, 250});
    view.tools.OnMouseMove(&page, 0, {700, 250});
    for (const UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
        view.tools.OnKeyDown(&page, key, 1, 0);
    }
    EXPECT_EQ(view.event.snapshots, 0);
    ExpectFrame(Frame(part), 0, 0, 1000, 500);
    view.tools.OnMouseMove(&page, 0, {800, 250});
    view.tools.OnButtonUp(&page, 0, {800, 250});
    ExpectFrame(Frame(part), 300, 0, 1300, 500);
    EXPECT_EQ(view.event.snapshots, 1);
    EXPECT_TRUE(OverlayClean());
}

// The press lies inside a selected part and would move it, but the guide at y = 100 is near enough
// to take it first, which state 3 shows. The guide lands at the pointer's 300, not at 220 as it
// would if the 80 units between press and guide were kept. Guides take no snapshot.
TEST_F(SelectToolTest, PressNearAGuideDragsTheGuideNotThePart) {
    view.guides.horizontal = {100.0};
    CVxRectParts* part = AddFrame(0, 0, 1000, 500, true);
    view.tools.OnButtonDown(&page, 0, {500, 180}); // 8 pixels below the guide
    EXPECT_EQ(view.tools.GetCurrent()->state, 3);
    view.tools.OnMouseMove(&page, 0, {500, 300});
    view.tools.OnButtonUp(&page, 0, {500, 300});
    EXPECT_EQ(view.guides.horizontal, std::vector<double>{300.0});
    ExpectFrame(Frame(part), 0, 0, 1000, 500);
    EXPECT_EQ(view.event.snapshots, 0);
}

// The same handle serves two tools. With Shift the select tool keeps the press and starts a handle
// drag, state 1 with handle 2; without it the press hands over to the rotate tool. Escape ends the
// first drag so that the second press starts from rest.
TEST_F(SelectToolTest, TopRightHandleRotatesAndWithShiftResizes) {
    AddFrame(0, 0, 1000, 500, true);
    view.tools.OnButtonDown(&page, MK_SHIFT, {1000, 0});
    EXPECT_EQ(view.tools.currentId, toolSelect);
    EXPECT_EQ(view.tools.GetCurrent()->state, 1);
    EXPECT_EQ(view.tools.GetCurrent()->handle, 2);
    view.tools.OnKeyDown(&page, VK_ESCAPE, 1, 0);
    EXPECT_TRUE(OverlayClean());

    view.tools.OnButtonDown(&page, 0, {1000, 0});
    EXPECT_EQ(view.tools.currentId, toolRotate);
}

// The press falls on empty page, which starts the band, state 4. The band from (-300, -300) to
// (150, 150) encloses a, which ends at 100, and does not reach b, which starts at 500. Escape must
// erase the band and release the capture, so that the same drag can then be made afresh.
TEST_F(SelectToolTest, RubberBandSelectsWhatItCatchesAndEscapeLeavesNothing) {
    CVxRectParts* a = AddFrame(0, 0, 100, 100);
    CVxRectParts* b = AddFrame(500, 500, 600, 600);
    view.tools.OnButtonDown(&page, 0, {-300, -300});
    EXPECT_EQ(view.tools.GetCurrent()->state, 4);
    view.tools.OnMouseMove(&page, 0, {150, 150});
    EXPECT_FALSE(OverlayClean());
    view.tools.OnKeyDown(&page, VK_ESCAPE, 1, 0);
    EXPECT_TRUE(OverlayClean());
    EXPECT_FALSE(view.window.captured);

    Drag({-300, -300}, {150, 150});
    EXPECT_TRUE(page.IsSelected(a));
    EXPECT_FALSE(page.IsSelected(b));
    a->DrawHandles(nullptr, &view.event, 0, 0); // the handles the band drew go
    EXPECT_TRUE(OverlayClean());
}

// The right press drops the drag instead of finishing it: the part stays where it was although the
// pointer had gone 200 units, no snapshot is taken and the overlay is erased.
TEST_F(SelectToolTest, RightClickDuringADragEndsItAndSwallowsTheMenu) {
    CVxRectParts* part = AddFrame(0, 0, 1000, 500, true);
    view.tools.OnButtonDown(&page, 0, {500, 250});
    view.tools.OnMouseMove(&page, 0, {700, 250});
    view.tools.OnRightButtonDown(&page, 0, {700, 250});
    EXPECT_EQ(view.event.contextMenuFlag, 0);
    EXPECT_TRUE(OverlayClean());
    ExpectFrame(Frame(part), 0, 0, 1000, 500);
    EXPECT_EQ(view.event.snapshots, 0);
}

// A press on an inner line of the selected table sends command 130 and takes a snapshot. Once the
// table reports an inner selection, a press far outside it must clear that selection as well as
// deselect the table.
TEST_F(SelectToolTest, TableInnerLineEntersFineSelection) {
    FakeEditingKinds kinds;
    auto* table = AddFrame<FakeTablePart>(0, 0, 1000, 500, true);
    table->onLine = true;
    view.tools.OnButtonDown(&page, 0, {500, 250});
    EXPECT_EQ(view.commands, std::vector<UINT>{130});
    EXPECT_EQ(view.event.snapshots, 1);
    view.tools.OnButtonUp(&page, 0, {500, 250});

    table->inner = true;
    view.tools.OnButtonDown(&page, 0, {-3000, -3000});
    EXPECT_FALSE(page.IsSelected(table));
    EXPECT_EQ(table->cleared, 1);
    view.tools.OnButtonUp(&page, 0, {-3000, -3000});
}

// White under the handles: inverting shows the colour's complement.
TEST(SelectionHandles, ColoursAndDrawingTwiceErases) {
    // Each expected value is 255 minus the inverting colour: 127 comes from a grey of 128, red
    // from cyan and blue from yellow. A locked part shows grey on the rotation handle too, while a
    // group changes only the colour of its corner.
    struct Case {
        const char* name;
        bool locked;
        bool group;
        QRgb corner;
        QRgb rotation;
    };
    const Case cases[] = {
        {"plain", false, false, qRgb(0, 0, 0), qRgb(255, 0, 0)},
        {"locked", true, false, qRgb(127, 127, 127), qRgb(127, 127, 127)},
        {"group", false, true, qRgb(0, 0, 255), qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        FakeEditingView view;
        CVxPartsList page;
        CVxParts* part = nullptr;
        // The part is not added to the page, so this pointer owns it. Being declared last, it is
        // destroyed before the page and the view.
        std::unique_ptr<CVxParts> owned;
        if (c.group) {
            auto* group = new CVxGroupParts;
            auto* child = new CVxRectParts;
            const DPoint pts[2] = {{0, 0}, {1000, 500}};
            child->SetPoints(pts, 2);
            child->UpdateDrawPoints();
            CVxPartsPtrList children;
            children.AddTail(child);
            group->AddParts(children);
            owned.reset(group);
        } else {
            auto* frame = new CVxRectParts;
            const DPoint pts[2] = {{0, 0}, {1000, 500}};
            frame->SetPoints(pts, 2);
            frame->UpdateDrawPoints();
            owned.reset(frame);
        }
        part = owned.get();
        part->SetLocked(c.locked ? 1 : 0);
        view.event.DrawHandles(nullptr, part, 0, 0);
        QImage shown(400, 400, QImage::Format_RGB32);
        shown.fill(Qt::white);
        view.window.overlay.Compose(shown, shown.rect());
        EXPECT_EQ(shown.pixel(200, 200), c.corner) << c.name;
        EXPECT_EQ(shown.pixel(300, 200), c.rotation) << c.name; // handle 2 at (1000, 0)
        // Ten pixels in from the corner is beyond the 4 pixels of the handle, so this pixel shows
        // that the frame's inside is left alone.
        EXPECT_EQ(shown.pixel(210, 210), qRgb(255, 255, 255)) << c.name;
        view.event.DrawHandles(nullptr, part, 0, 0);
        EXPECT_TRUE(view.window.overlay.IsEmpty()) << c.name;
    }
}

// Each move outside the window scrolls by 5 on the axis it overshoots: first x alone, then x to 10
// and y to -5, since y = -2500 is pixel -50. The timer is started once, with id 1000 and a period
// of 50, and not again while the pointer stays outside. Coming back inside stops it.
TEST_F(SelectToolTest, AutoScrollStepsWhileOutsideAndStopsInside) {
    view.tools.OnButtonDown(&page, 0, {0, 0});
    view.tools.OnMouseMove(&page, 0, {2500, 0}); // pixel 450, past the right edge
    EXPECT_EQ(view.scroll.x, 5);
    ASSERT_EQ(view.timers.size(), 1u);
    EXPECT_EQ(view.timers[0], (std::pair<UINT_PTR, UINT>{1000, 50}));
    view.tools.OnMouseMove(&page, 0, {2500, -2500}); // and above the top
    EXPECT_EQ(view.scroll.x, 10);
    EXPECT_EQ(view.scroll.y, -5);
    EXPECT_EQ(view.timers.size(), 1u);
    view.tools.OnMouseMove(&page, 0, {100, 100});
    EXPECT_EQ(view.stoppedTimers, std::vector<UINT_PTR>{1000});
    view.tools.OnButtonUp(&page, 0, {100, 100});
    EXPECT_TRUE(OverlayClean());
}

// The scroll position changes by the pointer's way in pixels, with the sign reversed so that the
// page follows the hand: 40 - 10 = 30. A second move to the same point adds nothing, so a repeated
// event cannot make the page drift.
TEST_F(SelectToolTest, HandToolDraggedRightLowersTheScrollPosition) {
    view.tools.SelectTool(toolScroll, &page, nullptr);
    view.scroll = {40, 40};
    view.tools.OnButtonDown(&page, 0, {0, 0});
    view.tools.OnMouseMove(&page, 0, {100, 0}); // 10 pixels right
    EXPECT_EQ(view.scroll.x, 30);
    EXPECT_EQ(view.scroll.y, 40);
    view.tools.OnMouseMove(&page, 0, {100, 0});
    EXPECT_EQ(view.scroll.x, 30);
    view.tools.OnButtonUp(&page, 0, {100, 0});
    EXPECT_FALSE(view.window.captured);
}

TEST_F(SelectToolTest, DoubleClickFollowsTheProfileSetting) {
    ScopedProfile profile;
    FakeEditingKinds kinds;
    // Ctrl swaps the two actions on text: with setting 0 it opens the properties, with setting 1
    // it edits in place. An empty command list stands for editing in place, which sends no
    // command. A part without text opens its properties under setting 0 as well.
    struct Case {
        const char* name;
        int type;
        UINT flags;
        bool text;
        bool table;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {"text edits in place", 0, 0, true, false, {}},
        {"picture opens properties", 0, 0, false, false, {32871}},
        {"Ctrl opens properties of text", 0, MK_CONTROL, true, false, {32871}},
        {"setting 1 opens properties", 1, 0, true, false, {32871}},
        {"setting 1 with Ctrl edits text", 1, MK_CONTROL, true, false, {}},
        {"table switches fine selection", 0, 0, false, true, {130}},
    };
    for (const Case& c : cases) {
        // Written anew for each case while the view stays the same, so the tool has to read the
        // setting at the double click and not keep an earlier value.
        profile.Get().WriteProfileInt("Config", "DClickType", c.type);
        // The old part goes first, since every case puts its part at the same place and the click
        // must meet the new one.
        page.DeleteAll();
        if (c.text) {
            AddFrame<FakeTextPart>(0, 0, 1000, 500, true);
        } else if (c.table) {
            AddFrame<FakeTablePart>(0, 0, 1000, 500, true);
        } else {
            AddFrame(0, 0, 1000, 500, true);
        }
        view.commands.clear();
        view.tools.OnDoubleClick(&page, c.flags, {500, 250});
        EXPECT_EQ(view.commands, c.commands) << c.name;
    }
}

} // namespace
