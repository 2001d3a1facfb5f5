// The block editor's mouse, key and context-menu input on a real view.
#include "BlockViewFixture.h"
#include "FakeEditingKinds.h"
#include "engine/VxGroupParts.h"
#include "engine/VxRectParts.h"
#include "platform/ui/Menu.h"
#include "view/EditingTools.h"

#include <functional>

#include <QtCore/QCoreApplication>

namespace {

class EditingInputTest : public BlockViewTest {
protected:
    EditingInputTest() { SetEditingToolMaker(MakeStandardEditingTools); }
    ~EditingInputTest() override { SetEditingToolMaker(nullptr); }

    template <class Part = CVxRectParts>
    Part* AddFrame(double l, double t, double r, double b, bool selected = false) {
        auto* part = new Part;
        const DPoint pts[2] = {{l, t}, {r, b}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        CVxPartsList* block = view->GetCurrentBlock();
        block->AddPart(part);
        if (selected) {
            block->Select(part, 0);
        }
        return part;
    }
    void Mouse(UINT message, double x, double y, UINT flags = 0) {
        const POINT p = ToDevice(x, y);
        view->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }
    std::vector<UINT> MenuIds() {
        CMenu menu;
        EXPECT_TRUE(view->LoadContextMenu(menu));
        std::vector<UINT> ids;
        CMenu* popup = menu.GetSubMenu(0);
        for (int i = 0; popup != nullptr && i < popup->GetMenuItemCount(); ++i) {
            ids.push_back(popup->GetMenuItemID(i));
        }
        return ids;
    }
};

TEST_F(EditingInputTest, DragMovesAPartAndUndoRedoComeThroughTheCommands) {
    MakeView(800, 600);
    CVxRectParts* part = AddFrame(-200, -200, 200, 200, true);
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 300, 0, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 300, 0);
    const double moved = part->GetPoints()[0].x;
    EXPECT_NEAR(moved, 100.0, 10.0);
    EXPECT_TRUE(view->GetEvent().CanUndo());

    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
    CVxPartsList* block = view->GetCurrentBlock();
    ASSERT_EQ(block->GetParts().GetCount(), 1);
    EXPECT_DOUBLE_EQ(block->GetParts().GetHead()->GetPoints()[0].x, -200.0);
    EXPECT_TRUE(block->IsSelected(block->GetParts().GetHead()));
    view->SendMessage(WM_COMMAND, ID_EDIT_REDO_STEP, 0);
    EXPECT_DOUBLE_EQ(block->GetParts().GetHead()->GetPoints()[0].x, moved);
}

// Undo and redo put copies in place of every part of the page, the dragged one too, and the
// delete key deletes it: the drag ends first, and neither it nor its release changes a part
// the user did not touch. Escape, a command too, gives the drag up once: the part stays where
// it was and the tool stays, as for every command. The page: A drawn, undone, then B drawn and
// selected, so that both undo (to the empty page) and redo (to A) are offered while B is
// dragged by a side handle, moved or turned.
TEST_F(EditingInputTest, AKeyCommandInTheMiddleOfADragEndsTheDragFirst) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    const struct {
        const char* what;
        DPoint press;
        int tool;
    } drags[] = {
        {"side handle", {1000, 250}, toolSelect},
        {"move", {800, 250}, toolSelect},
        {"turn", {1000, 0}, toolRotate},
    };
    const DRect a{-1000, 0, -600, 500};
    const DRect b{600, 0, 1000, 500};
    const struct {
        const char* what;
        UINT command;
        const DRect* left; // the one part on the page afterwards, as it was; null: none
    } commands[] = {
        {" and undo", ID_EDIT_UNDO_STEP, nullptr},
        {" and redo", ID_EDIT_REDO_STEP, &a},
        {" and delete", ID_EDIT_DELETE_PARTS, nullptr},
        {" and Escape", ID_ESCAPE, &b},
    };
    for (const auto& key : commands) {
        for (const auto& drag : drags) {
            const std::string what = std::string(drag.what) + key.what;
            view->ResetToSelectTool();
            block->DeleteAll();
            view->GetEvent().ClearUndoRedo();
            view->GetEvent().BeforeModify();
            AddFrame(a.left, a.top, a.right, a.bottom);
            view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
            view->GetEvent().BeforeModify();
            AddFrame(b.left, b.top, b.right, b.bottom, true);
            ASSERT_TRUE(view->GetEvent().CanUndo() && view->GetEvent().CanRedo()) << what;

            Mouse(WM_LBUTTONDOWN, drag.press.x, drag.press.y, MK_LBUTTON);
            Mouse(WM_MOUSEMOVE, drag.press.x + 200, drag.press.y + 100, MK_LBUTTON);
            ASSERT_EQ(CWnd::GetCapture(), view) << what << ": the drag did not start";
            view->SendMessage(WM_COMMAND, key.command, 0);
            EXPECT_NE(CWnd::GetCapture(), view) << what << ": the drag goes on";
            Mouse(WM_MOUSEMOVE, drag.press.x + 300, drag.press.y + 150, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, drag.press.x + 300, drag.press.y + 150);
            view->UpdateWindow();

            EXPECT_EQ(view->GetTools().currentId, drag.tool) << what;
            if (key.left == nullptr) {
                EXPECT_EQ(block->GetParts().GetCount(), 0) << what;
                continue;
            }
            ASSERT_EQ(block->GetParts().GetCount(), 1) << what;
            CVxParts* part = block->GetParts().GetHead();
            EXPECT_EQ(part->GetPoints()[0].x, key.left->left) << what;
            EXPECT_EQ(part->GetPoints()[0].y, key.left->top) << what;
            EXPECT_EQ(part->GetPoints()[1].x, key.left->right) << what;
            EXPECT_EQ(part->GetPoints()[1].y, key.left->bottom) << what;
            EXPECT_EQ(part->GetAngle(), 0.0) << what;
        }
    }
}

// Drawing a rectangle, one Escape gives up the shape and keeps the tool, so that the next drag
// draws; a second Escape leaves the tool, and the next drag draws nothing. A command in the
// middle of the drawing, or the view hidden, gives the shape up as one Escape.
TEST_F(EditingInputTest, OneEscapeGivesUpTheShapeASecondLeavesTheTool) {
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    const struct {
        const char* what;
        std::function<void()> interrupt;
        int escapesAfter;
        int drawnNext;
    } cases[] = {
        {"one Escape", [this]() { view->SendMessage(WM_COMMAND, ID_ESCAPE, 0); }, 0, 1},
        {"two Escapes", [this]() { view->SendMessage(WM_COMMAND, ID_ESCAPE, 0); }, 1, 0},
        {"undo", [this]() { view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0); }, 0, 1},
        {"the view hidden",
         [this]() {
             view->ShowWindow(SW_HIDE);
             view->ShowWindow(SW_SHOW);
         },
         0, 1},
    };
    for (const auto& c : cases) {
        view->ResetToSelectTool();
        block->DeleteAll();
        view->GetTools().SelectTool(toolRect, block, new CVxRectParts);
        Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 400, 300, MK_LBUTTON);
        ASSERT_EQ(CWnd::GetCapture(), view) << c.what << ": the drawing did not start";
        c.interrupt();
        EXPECT_NE(CWnd::GetCapture(), view) << c.what;
        Mouse(WM_LBUTTONUP, 400, 300);
        EXPECT_EQ(block->GetParts().GetCount(), 0) << c.what << ": the shape was drawn";
        for (int i = 0; i < c.escapesAfter; ++i) {
            view->SendMessage(WM_COMMAND, ID_ESCAPE, 0);
        }

        Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 400, 300, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 400, 300);
        EXPECT_EQ(block->GetParts().GetCount(), c.drawnNext) << c.what;
    }
}

// At 100 % four pixels are 10 or 11 whole units, so the minimum frame is 40 or
// 44 units.
TEST_F(EditingInputTest, MinimumFrameOfNewTextAndPictureParts) {
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    CVxRectParts pending;
    const DPoint pts[2] = {{0, 0}, {1, 1}};
    pending.SetPoints(pts, 2);
    for (const int scroll : {0, 1, 2, 3}) {
        view->ScrollTo(WM_HSCROLL, view->GetScrollPosition().x + scroll);
        view->ScrollTo(WM_VSCROLL, view->GetScrollPosition().y + scroll);
        DPoint half;
        view->GetEvent().GetHandleSize(&half, &pending);
        EXPECT_TRUE(half.x == 10.0 || half.x == 11.0) << half.x;
        EXPECT_TRUE(view->FrameTooSmall(&pending, {39, 100}));
        EXPECT_TRUE(view->FrameTooSmall(&pending, {-39, -100})); // drawn up and to the left
        EXPECT_FALSE(view->FrameTooSmall(&pending, {45, 45}));
        EXPECT_FALSE(view->FrameTooSmall(&pending, {-45, -45}));
        EXPECT_FALSE(view->FrameTooSmall(&pending, {4 * half.x, 4 * half.y}));
        EXPECT_TRUE(view->FrameTooSmall(&pending, {4 * half.x - 1, 4 * half.y}));
    }
}

TEST_F(EditingInputTest, TooSmallTextFrameShowsTheMessageAndCreatesNothing) {
    FakeEditingKinds kinds;
    MessageRecorder messages;
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    auto* pending = new CVxRectParts;
    kinds.kinds[pending] = EditingKind::decoratedText;
    view->GetTools().SelectTool(toolRect, view->GetCurrentBlock(), pending);
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 20, 20, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 20, 20);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "ブロックサイズが小さすぎます");
    EXPECT_EQ(view->GetCurrentBlock()->GetParts().GetCount(), 0);
    EXPECT_EQ(kinds.textSheets, 0);
}

TEST_F(EditingInputTest, ContextMenuFollowsTheSelection) {
    FakeEditingKinds kinds;
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    EXPECT_EQ(MenuIds(), (std::vector<UINT>{32876, 57635, 57634, 57637}));

    auto* text = AddFrame<FakeTextPart>(0, 0, 100, 100, true);
    const std::vector<UINT> common = {32876, 57635, 57634, 57637, 0,    32843,
                                      32844, 32845, 32846, 0,     32857};
    std::vector<UINT> one = common;
    one.insert(one.end(), {0, 32890, 32871});
    EXPECT_EQ(MenuIds(), one);

    AddFrame(200, 0, 300, 100, true);
    std::vector<UINT> two = common;
    two.insert(two.end(), {32858, 0, 32861, 0, 33229});
    EXPECT_EQ(MenuIds(), two);

    block->DeleteAll();
    auto* group = new CVxGroupParts;
    CVxPartsPtrList children;
    children.AddTail(new CVxRectParts);
    group->AddParts(children);
    block->AddPart(group);
    block->Select(group, 0);
    std::vector<UINT> grouped = common;
    grouped.insert(grouped.end(), {0, 32862, 32871});
    EXPECT_EQ(MenuIds(), grouped);

    block->DeleteAll();
    auto* table = AddFrame<FakeTablePart>(0, 0, 100, 100, true);
    table->inner = true;
    EXPECT_EQ(MenuIds(), (std::vector<UINT>{33011, 33023, 33031, 32871}));
    (void)text;
}

TEST_F(EditingInputTest, KeyboardMenuShowsFivePixelsInside) {
    MakeView(800, 600);
    POINT corner{0, 0};
    view->ClientToScreen(&corner);
    const CPoint at = view->ContextMenuPoint(CPoint(-1, -1));
    EXPECT_EQ(at.x, corner.x + 5);
    EXPECT_EQ(at.y, corner.y + 5);
    const CPoint mouse = view->ContextMenuPoint(CPoint(120, 80));
    EXPECT_EQ(mouse.x, 120);
    EXPECT_EQ(mouse.y, 80);
}

TEST_F(EditingInputTest, RightClickEndingTheHandToolSwallowsOneMenu) {
    MakeView(800, 600);
    view->GetTools().SelectTool(toolScroll, view->GetCurrentBlock(), nullptr);
    view->handTool = 1;
    Mouse(WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(view->GetTools().currentId, toolSelect);
    EXPECT_EQ(view->handTool, 0);
    EXPECT_EQ(view->GetEvent().contextMenuFlag, 0);
}

} // namespace
