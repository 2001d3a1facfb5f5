// The block editor's mouse, key and context-menu input on a real view.
#include "BlockViewFixture.h"
#include "FakeEditingKinds.h"
#include "calendar/VxCalendarParts.h"
#include "dataparts/HyouInfoPage.h"
#include "dataparts/VxBarcodeParts.h"
#include "dataparts/VxNumberingParts.h"
#include "dataparts/VxQRcodeParts.h"
#include "dataparts/VxTableParts.h"
#include "engine/VxGroupParts.h"
#include "engine/VxRectParts.h"
#include "images/VexaPhotoParts.h"
#include "images/VxWmfParts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WndWidget.h"
#include "shapes/VxBezierParts.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxPolyParts.h"
#include "text/VexaTextParts.h"
#include "view/EditingTools.h"
#include "view/ToolSupport.h"

#include <functional>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace {

// Answers message boxes as the user does: once the box's modal run shows it, a click on its
// first button. The texts of the boxes answered are kept; a box the click did not close is
// closed at the next tick and counted.
class BoxClicker {
public:
    BoxClicker() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }

    std::vector<std::string> texts;
    int unanswered = 0;

private:
    void Tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->buttons().isEmpty()) {
            return;
        }
        if (box == m_clicked) {
            ++unanswered;
            box->reject();
            return;
        }
        m_clicked = box;
        texts.push_back(box->text().toStdString());
        QAbstractButton* button = box->buttons().front();
        const QPointF at = QRectF(button->rect()).center();
        const QPointF screen = button->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, screen, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, screen, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
    }

    QTimer m_timer;
    // The box clicked, until it is gone.
    QPointer<QMessageBox> m_clicked;
};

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
        MouseAt(message, ToDevice(x, y), flags);
    }
    // At a point of the window, wherever the page has scrolled to.
    void MouseAt(UINT message, POINT p, UINT flags = 0) {
        view->SendMessage(message, flags, MAKELPARAM(p.x, p.y));
    }
    // Scrolls the point of the page to the window's middle left, as far as the page scrolls,
    // and gives where it shows; a drag from it 60 pixels to the right stays in the window.
    POINT ShownInside(double x, double y) {
        POINT at = ToDevice(x, y);
        view->ScrollTo(WM_HSCROLL, view->GetScrollPosition().x + at.x - 300);
        view->ScrollTo(WM_VSCROLL, view->GetScrollPosition().y + at.y - 300);
        at = ToDevice(x, y);
        CRect client;
        view->GetClientRect(&client);
        EXPECT_TRUE(at.x > 2 && at.x + 60 < client.right && at.y > 2 && at.y + 2 < client.bottom)
            << at.x << ", " << at.y << " is not inside the window";
        return at;
    }
    const WindowOverlay& Overlay() {
        return dynamic_cast<WndWidget&>(*view->GetWidget()).Surface().Overlay();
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
// it was and the select tool stays, as for every command, also after a turn it handed over to
// the rotate tool. The page: A drawn, undone, then B drawn and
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
        {"turn", {1000, 0}, toolSelect},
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

// The mouse taken from a drag in its middle, by each way that reaches the view: a command, the
// view hidden, a modal box, another window taking the mouse. The drag ends with nothing
// changed and no feedback left, the tool the user had at the press is current, and the next
// drag is that tool's: the hand tool scrolls, a turn begun with the select tool leaves the
// select tool to resize by a side handle, 自由回転 keeps turning, the rectangle tool draws.
TEST_F(EditingInputTest, ADragThatLosesTheMouseLeavesTheToolTheUserChose) {
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    CVxPartsList* block = view->GetCurrentBlock();
    const DRect b{200, 0, 600, 500};
    BoxClicker boxes;
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             CRect(0, 0, 100, 100), nullptr, 0));
    const struct {
        const char* what;
        std::function<void()> take;
    } ways[] = {
        {"a command", [this] { view->SendMessage(WM_COMMAND, ID_VIEW_REFRESH, 0); }},
        {"the view hidden",
         [this] {
             view->ShowWindow(SW_HIDE);
             view->ShowWindow(SW_SHOW);
         }},
        {"a modal box", [] { AfxMessageBox("用紙がありません。"_sj.c_str(), MB_OK); }},
        {"another window taking the mouse",
         [&other] {
             other.SetCapture();
             ::ReleaseCapture();
         }},
    };
    // The part B, selected; each drag's next drag checks what the tool does.
    const struct {
        const char* what;
        std::function<void()> choose;
        DPoint press;
        int tool;
        std::function<void()> next;
    } drags[] = {
        {"a hand-tool drag",
         [this] { view->SendMessage(WM_COMMAND, ID_HAND_TOOL, 0); },
         {400, 250},
         toolScroll,
         [&] {
             const POINT before = view->GetScrollPosition();
             const POINT at = ToDevice(400, 250);
             MouseAt(WM_LBUTTONDOWN, at, MK_LBUTTON);
             MouseAt(WM_MOUSEMOVE, {at.x, at.y - 60}, MK_LBUTTON);
             MouseAt(WM_LBUTTONUP, {at.x, at.y - 60});
             EXPECT_GT(view->GetScrollPosition().y, before.y) << "the page did not scroll";
             EXPECT_EQ(block->GetParts().GetHead()->GetPoints()[0].y, b.top) << "B moved";
         }},
        {"a turn begun with the select tool",
         [] {},
         {600, 0},
         toolSelect,
         [&] {
             // The right side handle, dragged straight sideways inside the window.
             const POINT press = ShownInside(b.right, (b.top + b.bottom) / 2);
             const POINT drop{press.x + 60, press.y};
             MouseAt(WM_LBUTTONDOWN, press, MK_LBUTTON);
             MouseAt(WM_MOUSEMOVE, drop, MK_LBUTTON);
             MouseAt(WM_LBUTTONUP, drop);
             CVxParts* part = block->GetParts().GetHead();
             EXPECT_EQ(part->GetAngle(), 0.0) << "B was turned";
             const DRect frame = FrameBounds(part);
             EXPECT_NEAR(frame.right, ToDocument(drop).x, 1e-6) << "B's edge is not where dropped";
             EXPECT_NEAR(frame.left, b.left, 1e-6);
             EXPECT_NEAR(frame.top, b.top, 1e-6);
             EXPECT_NEAR(frame.bottom, b.bottom, 1e-6);
         }},
        {"a turn with 自由回転 chosen",
         [this] { view->SendMessage(WM_COMMAND, ID_ROTATE_FREE, 0); },
         {600, 0},
         toolRotate,
         [&] {
             Mouse(WM_LBUTTONDOWN, 600, 0, MK_LBUTTON);
             Mouse(WM_MOUSEMOVE, 700, 250, MK_LBUTTON);
             Mouse(WM_LBUTTONUP, 700, 250);
             EXPECT_NE(block->GetParts().GetHead()->GetAngle(), 0.0) << "B was not turned";
         }},
        {"a rectangle drawn",
         [&] { view->GetTools().SelectTool(toolRect, block, new CVxRectParts); },
         {-600, 0},
         toolRect,
         [&] {
             Mouse(WM_LBUTTONDOWN, -600, 0, MK_LBUTTON);
             Mouse(WM_MOUSEMOVE, -300, 300, MK_LBUTTON);
             Mouse(WM_LBUTTONUP, -300, 300);
             EXPECT_EQ(block->GetParts().GetCount(), 2) << "nothing was drawn";
         }},
    };
    for (const auto& drag : drags) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(drag.what) + ", " + way.what);
            view->ResetToSelectTool();
            block->DeleteAll();
            AddFrame(b.left, b.top, b.right, b.bottom, true);
            view->ScrollTo(WM_VSCROLL, 0);
            view->UpdateWindow();
            drag.choose();

            Mouse(WM_LBUTTONDOWN, drag.press.x, drag.press.y, MK_LBUTTON);
            Mouse(WM_MOUSEMOVE, drag.press.x + 200, drag.press.y + 100, MK_LBUTTON);
            Mouse(WM_MOUSEMOVE, drag.press.x + 250, drag.press.y + 150, MK_LBUTTON);
            ASSERT_EQ(CWnd::GetCapture(), view) << "the drag did not start";
            way.take();
            EXPECT_NE(CWnd::GetCapture(), view) << "the drag goes on";
            Mouse(WM_MOUSEMOVE, drag.press.x + 300, drag.press.y + 150, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, drag.press.x + 300, drag.press.y + 150);

            EXPECT_EQ(view->GetTools().currentId, drag.tool);
            EXPECT_TRUE(Overlay().IsEmpty()) << "feedback stays";
            ASSERT_EQ(block->GetParts().GetCount(), 1);
            CVxParts* part = block->GetParts().GetHead();
            EXPECT_EQ(part->GetPoints()[0].x, b.left);
            EXPECT_EQ(part->GetPoints()[1].x, b.right);
            EXPECT_EQ(part->GetAngle(), 0.0);
            drag.next();
        }
    }
    EXPECT_EQ(boxes.texts.size(), std::size(drags));
    EXPECT_EQ(boxes.unanswered, 0);
    other.DestroyWindow();
}

// A side handle dragged straight sideways, pressed on any row of the handle, puts its edge where
// it is dropped and leaves the other axis as it was: for every kind of part with side handles,
// at every zoom. The frame's corners go through its turn, so the handle's middle lies a hair
// off the row the pointer reaches; at most zooms one row of the handle is that row. (A plain
// text's side handle rewraps its lines instead; polygons and curves have side handles only as
// figure parts, which are not edited by their points.)
TEST_F(EditingInputTest, ASideHandleDraggedAlongItsRowPutsTheEdgeWhereDropped) {
    FakeEditingKinds fakes;
    MakeView(800, 600);
    CVxPartsList* block = view->GetCurrentBlock();
    const DRect b{200, 0, 600, 500};
    const auto framed = [&b](CVxParts* part) {
        const DPoint pts[2] = {{b.left, b.top}, {b.right, b.bottom}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        return part;
    };
    const struct {
        const char* name;
        std::function<CVxParts*()> make;
    } kinds[] = {
        {"rectangle", [&] { return framed(new CVxFigParts); }},
        {"illustration", [&] { return framed(new CVxImageParts); }},
        {"photo", [&] { return framed(new CVexaPhotoParts); }},
        {"QR code",
         [&] {
             auto* code = new CVxQRcodeParts;
             code->qrData.name = "ABC";
             return framed(code);
         }},
        {"barcode",
         [&] {
             auto* barcode = new CVxBarcodeParts;
             barcode->data = "490123456789";
             return framed(barcode);
         }},
        {"numbering",
         [&] {
             auto* numbering = new CVxNumberingParts;
             numbering->startText = "1";
             numbering->formatText = "####";
             return framed(numbering);
         }},
        {"table",
         [&] {
             auto* table = new CVxHyouParts;
             table->Create(DefaultHyouAttrRecord(), {b.right - b.left, b.bottom - b.top});
             return framed(table);
         }},
        {"calendar",
         [&] {
             auto* calendar = new CVxCalendarParts;
             calendar->style.year = 2025;
             return framed(calendar);
         }},
        {"metafile", [&] { return framed(new CVxWmfParts); }},
        {"decorated text",
         [&] {
             auto* text = new CVexaTextParts;
             text->m_text = "ABC";
             text->SetFrame(b.left, b.top, b.right, b.bottom);
             return text;
         }},
        {"group",
         [&] {
             auto* group = new CVxGroupParts;
             CVxPartsPtrList list;
             auto* first = new CVxFigParts;
             auto* second = new CVxFigParts;
             const DPoint one[2] = {{b.left, b.top}, {400, 200}};
             const DPoint two[2] = {{400, 200}, {b.right, b.bottom}};
             first->SetPoints(one, 2);
             second->SetPoints(two, 2);
             first->UpdateDrawPoints();
             second->UpdateDrawPoints();
             list.AddTail(first);
             list.AddTail(second);
             group->AddParts(list);
             return group;
         }},
        {"figure part of points",
         [&] {
             auto* polygon = new CVxPolyParts;
             const DPoint pts[3] = {{b.left, b.top}, {b.right, 300}, {300, b.bottom}};
             polygon->SetPoints(pts, 3);
             fakes.framedOnly.insert(polygon);
             return polygon;
         }},
        {"figure part of curves",
         [&] {
             auto* curve = new CVxBezierParts;
             curve->AddPoint(b.left, b.top);
             curve->AddPoint(b.right, b.bottom);
             fakes.framedOnly.insert(curve);
             return curve;
         }},
    };
    CVexaroEvent& env = view->GetEvent();
    int exactRows = 0;
    for (UINT zoom = ID_ZOOM_PRESET_FIRST; zoom <= ID_ZOOM_PRESET_LAST; ++zoom) {
        view->SetZoomPreset(zoom);
        for (const auto& kind : kinds) {
            for (int row = -2; row <= 2; ++row) {
                SCOPED_TRACE(std::string(kind.name) + ", zoom " +
                             std::to_string(zoom - ID_ZOOM_PRESET_FIRST) + ", row " +
                             std::to_string(row));
                block->DeleteAll();
                CVxParts* part = kind.make();
                block->AddPart(part);
                block->Select(part, 0);
                const DRect before = FrameBounds(part);
                DPoint h;
                DPoint o;
                part->GetHandlePoint(&h, &env, 3);
                part->GetOppositeHandlePoint(&o, &env, 3);
                const POINT at = ShownInside(h.x, h.y);
                const POINT press{at.x, at.y + row};
                const POINT drop{press.x + 60, press.y};
                exactRows += ToDocument(press).y == o.y;
                MouseAt(WM_LBUTTONDOWN, press, MK_LBUTTON);
                MouseAt(WM_MOUSEMOVE, drop, MK_LBUTTON);
                MouseAt(WM_LBUTTONUP, drop);
                const DRect after = FrameBounds(part);
                EXPECT_NEAR(after.right, ToDocument(drop).x, 1e-6);
                EXPECT_NEAR(after.left, before.left, 1e-6);
                EXPECT_NEAR(after.top, before.top, 1e-6);
                EXPECT_NEAR(after.bottom, before.bottom, 1e-6);
            }
        }
    }
    EXPECT_GT(exactRows, 0) << "no press on the row of the opposite handle";
}

// A text or picture frame drawn too small is refused by a box the user answers; the outline
// leaves the page with the box, and nothing is made.
TEST_F(EditingInputTest, AFrameRefusedAsTooSmallLeavesNoOutline) {
    FakeEditingKinds kinds;
    BoxClicker boxes;
    MakeView(800, 600);
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3);
    for (const EditingKind kind : {EditingKind::decoratedText, EditingKind::imageFrame}) {
        auto* pending = new CVxRectParts;
        kinds.kinds[pending] = kind;
        view->GetTools().SelectTool(toolRect, view->GetCurrentBlock(), pending);
        Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 20, 20, MK_LBUTTON);
        ASSERT_FALSE(Overlay().IsEmpty()) << "no outline while drawing";
        Mouse(WM_LBUTTONUP, 20, 20);
        EXPECT_TRUE(Overlay().IsEmpty()) << "the outline stays";
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(view->GetCurrentBlock()->GetParts().GetCount(), 0);
        EXPECT_EQ(view->GetTools().currentId, toolRect);
    }
    EXPECT_EQ(boxes.texts, (std::vector<std::string>(2, "ブロックサイズが小さすぎます")));
    EXPECT_EQ(boxes.unanswered, 0);
    EXPECT_EQ(kinds.textSheets, 0);
}

// A click into a plain text with the text tool begins typing in place; the mouse is the view's
// until the button is up, then free for the text bar or a menu.
TEST_F(EditingInputTest, AClickThatBeginsTypingLetsGoOfTheMouseAtTheRelease) {
    FakeEditingKinds kinds;
    MakeView(800, 600);
    auto* text = AddFrame<FakeTextPart>(0, 0, 400, 300);
    view->GetTools().SelectTool(toolRect, view->GetCurrentBlock(), new FakeTextPart);
    Mouse(WM_LBUTTONDOWN, 200, 150, MK_LBUTTON);
    ASSERT_EQ(text->edits, 1) << "typing did not begin";
    EXPECT_EQ(CWnd::GetCapture(), view);
    Mouse(WM_LBUTTONUP, 200, 150);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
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
