// The object list: the name and icon of each kind of part, the entries of a block (front-most
// first, background last), the restacking operations the frame forwards, where a dragged entry
// lands, and the check boxes and selection reaching the parts.
#include "app/ObjectListKinds.h"
#include "app/PartsDlgBar.h"
#include "document/DesignBuilder.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "shapes/VxBackGround.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"
#include "shapes/VxPolyParts.h"
#include "text/VexaTextParts.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>

namespace {

// The kind is stored unchecked, which lets the table below build a figure of the unknown kind 9.
std::unique_ptr<CVxFigParts> Figure(int kind) {
    auto figure = std::make_unique<CVxFigParts>();
    figure->m_kind = kind;
    return figure;
}

TEST(ObjectListKinds, EachPartIsNamedByTheFirstRowItsClassMatches) {
    // The mark has to be set before the part moves into the table. It alone separates this row
    // from the plain polyline: same class, but icon 7 instead of 6.
    auto figurePart = std::make_unique<CVxPolyParts>();
    figurePart->m_figurePart = 1;
    const struct {
        const char* what;
        std::unique_ptr<CVxParts> part;
        const char* name;
        int icon;
    } cases[] = {
        {"line", std::make_unique<CVxLineParts>(), "直線", 1},
        {"rectangle", Figure(CVxFigParts::kRectangle), "四角形", 2},
        {"rounded rectangle", Figure(CVxFigParts::kRoundRect), "四角形", 2},
        {"polygon", Figure(CVxFigParts::kPolygon), "多角形", 3},
        {"ellipse", Figure(CVxFigParts::kEllipse), "円形", 4},
        {"arc", Figure(CVxFigParts::kArc), "扇形", 5},
        {"unknown shape", Figure(9), "", 0},
        {"polyline", std::make_unique<CVxPolyParts>(), "連続直線", 6},
        {"figure from the palette", std::move(figurePart), "図形部品", 7},
        {"decorated text", std::make_unique<CVexaTextParts>(), "文字", 8},
        {"background", std::make_unique<CVxBackGround>(), "背景", 15},
        {"plain rectangle part", std::make_unique<CVxRectParts>(), "???", 0},
    };
    for (const auto& c : cases) {
        const ObjectListKind kind = GetPartKind(c.part.get());
        EXPECT_EQ(kind.name, SJ(c.name)) << c.what;
        EXPECT_EQ(kind.icon, c.icon) << c.what;
    }
}

// The vector holds one number more than there are items, the last being the bottom of the last
// item. A place is the gap to insert at, from 0 above the first item to the item count below the
// last.
TEST(ObjectListDrop, TheDropPlaceFollowsTheMiddlesOfTheItems) {
    // Three items 20 pixels high: tops 0, 20, 40 and the last bottom 60; middles 10, 30, 50.
    const std::vector<int> tops = {0, 20, 40, 60};
    // A reference exactly on a middle is not treated alike everywhere: 10, the middle of the first
    // item, still gives place 0, while 30 and 50 already give the places after their items, 2 and
    // 3.
    const struct {
        int reference;
        int place;
    } cases[] = {{-30, 0}, {10, 0}, {11, 1}, {29, 1}, {30, 2}, {49, 2}, {50, 3}, {200, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CPartsDlgBar::DropPlace(tops, c.reference), c.place) << c.reference;
    }
    // With one item the single middle is 10, so 5 lands above it and 15 below.
    EXPECT_EQ(CPartsDlgBar::DropPlace({0, 20}, 5), 0);
    EXPECT_EQ(CPartsDlgBar::DropPlace({0, 20}, 15), 1);
}

// The distance is scrolled at once, the remaining amount is left for the timer, and the step is
// one tick's share. Take the second row: the pointer is 130 - 100 = 30 below the list, 600 - 100 =
// 500 pixels are hidden below, so 30 are scrolled now and 470 remain.
TEST(ObjectListAutoScroll, ADragOutsideTheListScrollsByTheOvershootThenItemByItem) {
    // A list 100 high of items 20 high; the pointer's y is measured from the list's top.
    const struct {
        const char* what;
        int y, firstTop, lastBottom;
        // Distance and remaining are negative for upward scrolling. The step is no guide to the
        // direction once nothing remains: the rows that reach the end of the list downwards also
        // give -20.
        int distance, remaining, step;
    } cases[] = {
        {"inside", 50, 0, 600, 0, 0, 0},
        {"below, far from the end", 130, 0, 600, 30, 470, 20},
        {"below, past the end", 700, -100, 600, 500, 0, -20},
        {"below, exactly the end", 600, 0, 600, 500, 0, -20},
        {"above, the list at its top", -10, 0, 600, 0, 0, -20},
        {"above, scrolled down", -30, -200, 400, -30, -170, -20},
        {"above, past the start", -300, -200, 400, -200, 0, -20},
        {"a list that fits", 150, 0, 80, 0, 0, 0},
        {"a list resting a pixel off its edge", -10, 1, 80, 0, 0, 0},
        {"scrolled to the end, a pixel short", 150, -500, 99, 0, 0, -20},
    };
    for (const auto& c : cases) {
        // The fixed arguments are the height of the list, 100, and the height of an item, 20. The
        // distance is limited to what is hidden: for y = 700 the overshoot is 600, but only 500
        // pixels are left to scroll.
        const ListAutoScroll plan =
            CPartsDlgBar::PlanAutoScroll(c.y, 100, c.firstTop, c.lastBottom, 20);
        EXPECT_EQ(plan.distance, c.distance) << c.what;
        EXPECT_EQ(plan.remaining, c.remaining) << c.what;
        EXPECT_EQ(plan.step, c.step) << c.what;
    }
}

// What the list asked of its owner.
class RecordingOwner : public PartsListOwner {
public:
    // This one really changes the part, so tests can ask IsVisible() as well as read the log.
    void ShowPart(CVxParts* part, bool show) override {
        part->SetVisible(show ? 1 : 0);
        log += show ? "show;" : "hide;";
    }
    // Only logged: the block's own selection stays as it was, so a later fill from the block does
    // not bring back what was chosen in the list.
    void SelectPart(CVxParts*, bool select) override { log += select ? "select;" : "deselect;"; }
    void OpenPartProperties(CVxParts*) override { log += "properties;"; }
    // The wanted order is kept but not carried out, so the block keeps its old order while the
    // list already shows the new one.
    void ReorderParts(const std::vector<CVxParts*>& order) override { reordered = order; }
    void PostViewCommand(UINT nID) override { log += std::to_string(nID) + ";"; }
    // The block the list is checked against when an entry is used. It is null until SetUp() points
    // it at the fixture's block.
    CVxPartsList* ShownBlock() override { return shown; }
    std::string log;
    std::vector<CVxParts*> reordered;
    CVxPartsList* shown = nullptr;
};

// A block of parts A (front), B and C with a background, listed in a bar of a frame.
// A frame that handles the delete command, as the view behind it would, and keeps the
// commands that reach it.
class RecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    // Records the command id, the low word, before passing the message on, so a command is kept
    // whether or not the message map has a handler for it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(LOWORD(static_cast<DWORD>(wParam)));
        return CFrameWnd::OnCommand(wParam, lParam);
    }

protected:
    // Does nothing itself; its entry in the map below is what makes 32876 a command this frame
    // handles.
    afx_msg void OnDeleteParts() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingFrame, CFrameWnd)
ON_COMMAND(32876, OnDeleteParts)
END_MESSAGE_MAP()

class ObjectListBarTest : public ::testing::Test {
protected:
    // The owner side is set and given its block before the first fill, so the list has someone to
    // ask as soon as it has entries.
    void SetUp() override {
        frame = new RecordingFrame;
        ASSERT_TRUE(
            frame->Create(nullptr, "List", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500), nullptr, 0));
        ASSERT_TRUE(bar.Create(frame, CPartsDlgBar::kTemplateId,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_SIZE_DYNAMIC, 119));
        bar.SetOwnerSide(&owner);
        owner.shown = &block;
        // Each added part goes to the front, so adding C, then B, then A leaves A front-most and
        // the list reading A, B, C.
        for (CVxParts** part : {&c, &b, &a}) {
            *part = RectPart(0, 0, 100, 100);
            block.AddPart(*part);
        }
        background = new CVxBackGround;
        block.SetBackground(background);
        bar.FillFromPartsList(&block);
    }
    // The bar goes before the frame that is its parent, while the owner and the block still exist.
    // The posted events are then delivered so that nothing left over from this window runs into
    // the next test.
    void TearDown() override {
        bar.DestroyWindow();
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents();
    }
    // Writes the entries as letters from the top: G for the background, D for a part that is none
    // of the fixture's own, and a dash for a blanked entry. After removing an extra front part
    // without purging, for instance, it reads "-ABCG".
    std::string Order() const {
        std::string order;
        for (CVxParts* part : bar.Parts()) {
            order += part == a            ? "A"
                     : part == b          ? "B"
                     : part == c          ? "C"
                     : part == background ? "G"
                     : part               ? "D"
                                          : "-";
        }
        return order;
    }
    // The index of the first selected entry, or -1 when none is selected; further selected entries
    // do not show here.
    int Selected() { return bar.List().GetNextItem(-1, LVNI_SELECTED); }

    // As the list reports a drag starting on an item at a point of its own.
    void BeginDrag(int item, CPoint at) {
        // The notification goes straight to the bar without a real press, so the entry is not
        // selected by it. The point is in the list's coordinates, unlike those of the mouse
        // messages that follow.
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = bar.List().GetSafeHwnd();
        nm.hdr.idFrom = CPartsDlgBar::kListId;
        nm.hdr.code = LVN_BEGINDRAG;
        nm.iItem = item;
        nm.ptAction = at;
        bar.SendMessage(WM_NOTIFY, CPartsDlgBar::kListId, reinterpret_cast<LPARAM>(&nm));
    }
    // The rectangle is relative to the visible area of the list, so the top of an entry scrolled
    // out above is negative.
    CRect ItemRect(int item) {
        CRect r;
        bar.List().GetItemRect(item, &r, 0);
        return r;
    }
    // A point of the list in the bar's coordinates, as mouse messages under capture come.
    LPARAM InBar(CPoint inList) {
        bar.List().ClientToScreen(&inList);
        bar.ScreenToClient(&inList);
        return MAKELPARAM(inList.x, inList.y);
    }

    // Members are constructed in this order and destroyed in reverse, so the application object
    // exists before the bar and outlives it. Keep it first.
    CWinApp app{"ObjectList"};
    RecordingFrame* frame = nullptr;
    CPartsDlgBar bar;
    RecordingOwner owner;
    CVxPartsList block;
    CVxParts* a = nullptr;
    CVxParts* b = nullptr;
    CVxParts* c = nullptr;
    CVxParts* background = nullptr;
};

TEST_F(ObjectListBarTest, TheBlockIsListedFrontFirstWithTheBackgroundLast) {
    EXPECT_EQ(Order(), "ABCG");
    ASSERT_EQ(bar.List().GetItemCount(), 4);
    EXPECT_EQ(bar.List().GetItemText(3, 0), SJ("背景"));
    EXPECT_EQ(bar.List().GetItemImage(3), 15);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(bar.List().GetCheck(i)) << i;
    }
    // A new part joins at the top, a part already listed is not listed twice.
    CVxParts* d = RectPart(0, 0, 10, 10);
    block.AddPart(d);
    // The second, identical call is the duplicate: it must leave one D in the order, not two.
    bar.AddPart(d, 1, 1);
    bar.AddPart(d, 1, 1);
    EXPECT_EQ(Order(), "DABCG");
    // Removing blanks the entry; purging drops the blanks.
    EXPECT_EQ(bar.RemovePart(d, 0), 5);
    EXPECT_EQ(Order(), "-ABCG");
    // No part is named here; the second argument alone asks for the purge. The result is the
    // number of entries left, 4, where the blanking call before it still counted the blank and
    // gave 5.
    EXPECT_EQ(bar.RemovePart(nullptr, 1), 4);
    EXPECT_EQ(Order(), "ABCG");
    EXPECT_EQ(bar.List().GetItemCount(), 4);
}

TEST_F(ObjectListBarTest, RestackingKeepsTheBackgroundLast) {
    // The steps build on each other, each starting from the order the one before left: A forward
    // turns CABG into ACBG, and A backward turns that into CABG again.
    const struct {
        const char* what;
        void (CPartsDlgBar::*move)(CVxParts*);
        char part;
        const char* order;
        int selected;
    } steps[] = {
        {"C to the front", &CPartsDlgBar::BringToFront, 'C', "CABG", 0},
        {"C to the front again", &CPartsDlgBar::BringToFront, 'C', "CABG", 0},
        {"A forward", &CPartsDlgBar::BringForward, 'A', "ACBG", 0},
        {"B backward, above the background", &CPartsDlgBar::SendBackward, 'B', "ACBG", 0},
        {"A backward", &CPartsDlgBar::SendBackward, 'A', "CABG", 1},
        {"C to the back", &CPartsDlgBar::SendToBack, 'C', "ABCG", 2},
    };
    for (const auto& step : steps) {
        CVxParts* part = step.part == 'A' ? a : step.part == 'B' ? b : c;
        (bar.*step.move)(part);
        EXPECT_EQ(Order(), step.order) << step.what;
        // The moved entry becomes the selected one. When B cannot go below the background nothing
        // moves, and the selection stays at 0, on A, instead of going to B.
        EXPECT_EQ(Selected(), step.selected) << step.what;
    }
}

// The second argument is a gap counted before the entry is taken out, so for entry 0 both gap 0
// and gap 1 mean its present place and report no move.
TEST_F(ObjectListBarTest, ADroppedEntryRestacksTheBlockButNeverPassesTheBackground) {
    EXPECT_FALSE(bar.MoveEntry(0, 0)) << "on its own place";
    EXPECT_FALSE(bar.MoveEntry(0, 1)) << "just below itself";
    EXPECT_FALSE(bar.MoveEntry(3, 0)) << "the background is not dragged";
    // Gap 4 lies below the background and is drawn back to the gap above it: A leaves ABCG and
    // goes in before G, which makes BCAG.
    EXPECT_TRUE(bar.MoveEntry(0, 4)) << "dropped below the background";
    EXPECT_EQ(Order(), "BCAG");
    // The owner gets the parts from front to back without the background, which has no place in
    // the stacking order.
    EXPECT_EQ(owner.reordered, (std::vector<CVxParts*>{b, c, a}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(bar.MoveEntry(2, 0));
    EXPECT_EQ(Order(), "ABCG");
}

TEST_F(ObjectListBarTest, CheckBoxesShowAndHideAndAHiddenPartCannotBeChosen) {
    bar.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // A selection set by code is reported to the owner just like one made by the user.
    EXPECT_EQ(owner.log, "select;");
    owner.log.clear();
    bar.List().SetCheck(1, FALSE);
    EXPECT_FALSE(b->IsVisible());
    // Hiding comes first, then the selection is given up, both caused by the one change of the
    // box.
    EXPECT_EQ(owner.log, "hide;deselect;");
    EXPECT_EQ(bar.List().GetItemState(1, LVIS_SELECTED), 0u);
    owner.log.clear();
    bar.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(owner.log, "") << "the hidden part is not selected";
    // The owner hears nothing and the highlight does not stay either, so list and block agree that
    // the part is not chosen.
    EXPECT_EQ(bar.List().GetItemState(1, LVIS_SELECTED), 0u);
    bar.List().SetCheck(1, TRUE);
    EXPECT_TRUE(b->IsVisible());

    // The selection in the view shows in the list, the background's never.
    block.Select(c, 0);
    // The selection was made in the block behind the list's back; this call carries it over to C's
    // entry, index 2.
    bar.SyncSelection(&block);
    EXPECT_EQ(Selected(), 2);
}

TEST_F(ObjectListBarTest, ALongBlockIsListedInOrderWithItsChecksAndSelection) {
    // 600 more parts in front: every third hidden, every fifth visible one selected.
    for (int i = 0; i < 600; ++i) {
        // Of the 600 parts, 200 are hidden. The 120 multiples of 5 include 40 that are also
        // multiples of 3 and so hidden, which leaves 80 selected.
        CVxParts* part = RectPart(i, 0, i + 10, 10);
        block.AddPart(part);
        part->SetVisible(i % 3 == 0 ? 0 : 1);
        if (i % 5 == 0 && part->IsVisible()) {
            block.Select(part, 0);
        }
    }
    owner.log.clear();
    bar.FillFromPartsList(&block);
    // Setting hundreds of boxes and highlights during the fill must not be taken for the user's
    // doing, or each would be sent back to the parts.
    EXPECT_EQ(owner.log, "") << "filling the list asks nothing of the parts";
    std::vector<CVxParts*> expected;
    const CVxPartsPtrList& parts = block.GetParts();
    // GetNext returns the part at the position and moves the position on; it becomes null after
    // the last part, which ends the loop.
    for (POSITION pos = parts.GetHeadPosition(); pos;) {
        expected.push_back(parts.GetNext(pos));
    }
    // The background is not in the block's list of parts, so it is added by hand, giving 600 + 3 +
    // 1 = 604 entries.
    expected.push_back(background);
    ASSERT_EQ(bar.Parts(), expected);
    ASSERT_EQ(bar.List().GetItemCount(), static_cast<int>(expected.size()));
    int selected = 0;
    for (int i = 0; i < bar.List().GetItemCount(); ++i) {
        CVxParts* part = expected[static_cast<size_t>(i)];
        EXPECT_EQ(bar.List().GetCheck(i) != FALSE, part->IsVisible() != 0) << i;
        const bool chosen = part != background && block.IsSelected(part);
        EXPECT_EQ(bar.List().GetItemState(i, LVIS_SELECTED) != 0, chosen) << i;
        selected += chosen ? 1 : 0;
    }
    EXPECT_GT(selected, 1);
    EXPECT_EQ(bar.List().GetSelectedCount(), static_cast<UINT>(selected));

    // The user's change of a box still reaches the part after the refill.
    bar.List().SetCheck(1, FALSE);
    // Entry 1 is the part made with i = 598. As 598 is not a multiple of 3 it starts out visible,
    // so clearing its box is a real change.
    EXPECT_FALSE(expected[1]->IsVisible());
}

TEST_F(ObjectListBarTest, DraggingShowsAnImageAndEndsWithADropOrARightClick) {
    const CPoint grab = ItemRect(0).CenterPoint();
    BeginDrag(0, grab);
    ASSERT_TRUE(bar.IsDragging());
    EXPECT_TRUE(bar.HasDragImage());
    // The pointer is over C when the right button goes down, so a drop there would have been
    // possible; the unchanged order shows that none took place.
    bar.SendMessage(WM_RBUTTONDOWN, 0, InBar(ItemRect(2).CenterPoint()));
    EXPECT_FALSE(bar.IsDragging()) << "the right button cancels";
    EXPECT_FALSE(bar.HasDragImage());
    EXPECT_EQ(Order(), "ABCG");

    BeginDrag(0, grab);
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, InBar(ItemRect(2).CenterPoint()));
    // Two pixels below the middle of the third entry puts the drop in the gap after C, so A lands
    // between C and the background.
    bar.SendMessage(WM_LBUTTONUP, 0, InBar(ItemRect(2).CenterPoint() + CPoint(0, 2)));
    EXPECT_FALSE(bar.HasDragImage());
    EXPECT_EQ(Order(), "BCAG");

    bar.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    bar.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // A drag moves a single entry, so it does not start while more than one is selected.
    BeginDrag(0, ItemRect(0).CenterPoint());
    EXPECT_FALSE(bar.IsDragging()) << "two entries chosen";
}

// A drag ends, dropping nothing, when its entries are filled again or the mouse is taken from
// the list (a command's cancel, the bar hidden).
TEST_F(ObjectListBarTest, ADragEndsWhenItsListIsFilledAgainOrItLosesTheMouse) {
    // Three ways to break off a drag without a mouse button: a refill, a cancel message and the
    // loss of the capture.
    const struct {
        const char* what;
        std::function<void()> interrupt;
    } cases[] = {
        {"the list filled again", [&] { bar.FillFromPartsList(&block); }},
        {"cancelled", [&] { bar.SendMessage(WM_CANCELMODE, 0, 0); }},
        {"the mouse let go", [] { ::ReleaseCapture(); }},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        BeginDrag(0, ItemRect(0).CenterPoint());
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, InBar(ItemRect(2).CenterPoint()));
        // The bar, not the list, holds the mouse during a drag, which is why the mouse messages
        // here go to the bar in its own coordinates.
        ASSERT_EQ(CWnd::GetCapture(), &bar);
        step.interrupt();
        EXPECT_FALSE(bar.IsDragging());
        EXPECT_FALSE(bar.HasDragImage());
        EXPECT_NE(CWnd::GetCapture(), &bar);
        // The same release as the one that makes BCAG in a live drag. Coming after the
        // interruption it must change nothing and send no new order to the owner.
        bar.SendMessage(WM_LBUTTONUP, 0, InBar(ItemRect(2).CenterPoint() + CPoint(0, 2)));
        EXPECT_EQ(Order(), "ABCG");
        EXPECT_TRUE(owner.reordered.empty());
    }
}

// The rest of a press whose drag was given up (cancelled, the mouse let go, a command) is the
// list's no more: moved on over later entries and let go there, it selects nothing more than
// the entry pressed.
TEST_F(ObjectListBarTest, APressWhoseDragWasGivenUpSelectsNothingMore) {
    // Real mouse events need real places: until the window is shown and laid out, the item
    // rectangles used below are not dependable.
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    QCoreApplication::processEvents();
    auto* list = qobject_cast<QListWidget*>(bar.List().GetWidget());
    ASSERT_NE(list, nullptr);
    // Item views in Qt receive their mouse events through the viewport, so events sent to the list
    // widget itself would take another path.
    QWidget* viewport = list->viewport();
    // The fourth argument of the event is the button that caused it, none for a move, while held
    // gives the buttons still down. A release therefore names the left button but is sent with
    // none held.
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    const struct {
        const char* what;
        std::function<void()> interrupt;
    } cases[] = {
        {"cancelled", [&] { bar.SendMessage(WM_CANCELMODE, 0, 0); }},
        {"the mouse let go", [] { ::ReleaseCapture(); }},
        {"a command", [&] { frame->SendMessage(WM_COMMAND, 32876, 0); }},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        // Refilling also clears the selection of the previous pass: the owner only logs
        // selections, so the block has none to show.
        bar.FillFromPartsList(&block);
        owner.log.clear();
        const QPoint grab = list->visualItemRect(list->item(0)).center();
        const QPoint third = list->visualItemRect(list->item(2)).center();
        send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        // Twelve pixels are more than Qt's default start distance of ten, so this move turns the
        // press into a drag.
        send(QEvent::MouseMove, grab + QPoint(0, 12), Qt::LeftButton);
        ASSERT_EQ(CWnd::GetCapture(), &bar) << "the drag did not start";
        step.interrupt();
        ASSERT_FALSE(bar.IsDragging());
        // The button is still held as far as Qt knows, and in the list's usual handling such a
        // move could extend the selection down to the third entry.
        send(QEvent::MouseMove, third, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, third, Qt::NoButton);

        // The one selection comes from the press itself; neither the move nor the release adds
        // another.
        EXPECT_EQ(owner.log, "select;");
        EXPECT_EQ(bar.List().GetSelectedCount(), 1u);
        EXPECT_EQ(Selected(), 0);
        EXPECT_EQ(Order(), "ABCG");
    }
}

// The block changed under the list (its parts deleted, another drawn): an entry of a part that
// is gone is never touched, whatever the user does with it, and the list shows the block again.
TEST_F(ObjectListBarTest, AnEntryOfAPartTheBlockNoLongerHoldsIsNeverTouched) {
    const struct {
        const char* what;
        std::function<void()> use;
    } cases[] = {
        {"chosen", [&] { bar.List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); }},
        {"unchecked", [&] { bar.List().SetCheck(1, FALSE); }},
        {"dragged", [&] { BeginDrag(1, ItemRect(1).CenterPoint()); }},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        // Each pass starts from a full block again, because the pass before left it with a single
        // part. The fixture's pointers are set anew along with it.
        block.DeleteAll();
        for (CVxParts** part : {&c, &b, &a}) {
            *part = RectPart(0, 0, 100, 100);
            block.AddPart(*part);
        }
        block.SetBackground(background = new CVxBackGround);
        bar.FillFromPartsList(&block);
        // From here on the list's entries stand for parts that are gone, and the bar has not been
        // told. The pointers a, b, c and background are stale too, so the checks compare Parts()
        // directly instead of calling Order().
        block.DeleteAll();
        CVxParts* drawn = RectPart(0, 0, 50, 50);
        block.AddPart(drawn);
        // Cleared after the setup, so that anything in the log comes from the use of the stale
        // entry.
        owner.log.clear();
        step.use();
        EXPECT_EQ(owner.log, "");
        EXPECT_FALSE(bar.IsDragging());
        // The attempt itself makes the list fill again: one entry for the new part and none for
        // the background, which went with the rest.
        EXPECT_EQ(bar.Parts(), std::vector<CVxParts*>{drawn});
        EXPECT_EQ(bar.List().GetItemCount(), 1);
    }
}

TEST_F(ObjectListBarTest, DraggingBelowALongListScrollsItThenEveryTickByOneItem) {
    for (int i = 0; i < 60; ++i) {
        block.AddPart(RectPart(0, 0, 10, 10));
    }
    bar.FillFromPartsList(&block);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    QCoreApplication::processEvents();
    CRect client;
    bar.List().GetClientRect(&client);
    const int count = bar.List().GetItemCount();
    ASSERT_GT(ItemRect(count - 1).bottom, client.Height()) << "the list must be longer than shown";

    BeginDrag(0, ItemRect(0).CenterPoint());
    // Five pixels below the lower edge: the list moves by that overshoot at once and leaves the
    // rest to the timer.
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, InBar(CPoint(10, client.Height() + 5)));
    EXPECT_LT(ItemRect(0).top, 0) << "scrolled by the overshoot at once";
    EXPECT_EQ(bar.AutoScrollTimer(), CPartsDlgBar::kAutoScrollTimer);
    int remaining = bar.RemainingScroll();
    EXPECT_GT(remaining, 0);
    int ticks = 0;
    // The timer messages are sent by hand, so the test does not wait for real time. The limit of
    // 200 ends the loop even if the timer is not stopped.
    while (bar.AutoScrollTimer() != 0 && ticks < 200) {
        const int top = ItemRect(0).top;
        bar.SendMessage(WM_TIMER, CPartsDlgBar::kAutoScrollTimer, 0);
        EXPECT_LE(ItemRect(0).top, top) << ticks;
        ++ticks;
    }
    EXPECT_EQ(bar.AutoScrollTimer(), 0u);
    // The number of ticks is the remaining distance divided by the item height, rounded up, since
    // the last tick may cover less than an item. For example, 470 pixels at 20 each give (470 +
    // 19) / 20 = 24.
    EXPECT_EQ(ticks, (remaining + ItemRect(0).Height() - 1) / ItemRect(0).Height());
    EXPECT_LE(ItemRect(count - 1).bottom, client.Height()) << "the end of the list is in sight";

    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, InBar(CPoint(10, client.Height() / 2)));
    EXPECT_EQ(bar.AutoScrollTimer(), 0u) << "back inside, nothing scrolls";
    // Ends the drag that is still going on, so the bar does not hold the mouse when TearDown()
    // destroys it.
    bar.SendMessage(WM_RBUTTONDOWN, 0, 0);
}

// The menu keeps control until it closes, so the message that opens it does not return before
// then. The timer is set up first and works the menu from inside that wait.
TEST_F(ObjectListBarTest, ARightClickOffersTheEditCommandsToTheFrame) {
    QStringList shown;
    QTimer timer;
    timer.setInterval(5);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        // Null on the ticks that come before the menu is up; these return early and are not
        // counted.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        if (++ticks > 1) {
            menu->close(); // the click did not take: end the test's menu anyway
            return;
        }
        QAction* remove = nullptr;
        for (QAction* action : menu->actions()) {
            shown << (action->isSeparator() ? QString("-") : action->text());
            // The entry is found by how its text begins, because the text goes on with the access
            // key.
            if (action->text().startsWith(QString::fromUtf8("削除"))) {
                remove = action;
            }
        }
        if (remove) {
            const QPointF at = menu->actionGeometry(remove).center();
            // A menu takes a click only after the pointer has moved in it.
            for (int i = 0; i < 8; ++i) {
                // Several moves at the same point bring the pointer into the entry, then the press
                // and the release on it make the click.
                QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(menu, &move);
            }
            QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &release);
        }
    });
    timer.start();
    NMITEMACTIVATE nm{};
    nm.hdr.hwndFrom = bar.List().GetSafeHwnd();
    nm.hdr.idFrom = CPartsDlgBar::kListId;
    nm.hdr.code = NM_RCLICK;
    nm.iItem = 0;
    bar.SendMessage(WM_NOTIFY, CPartsDlgBar::kListId, reinterpret_cast<LPARAM>(&nm));
    // Delivers what is still queued once the menu has closed, so the chosen command has reached
    // the frame before it is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown.join("|"),
              QString::fromUtf8("切り取り(&T)|コピー(&C)|削除(&D)|-|プロパティ..."));
    EXPECT_EQ(ticks, 1) << "the menu closed by the click";
    // Exactly one command arrives, the delete: opening the menu and moving over it send the frame
    // nothing.
    EXPECT_EQ(frame->commands, std::vector<UINT>{32876});
}

} // namespace
