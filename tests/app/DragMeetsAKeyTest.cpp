// A drag met by a key in its middle, in the running program, with the button held through the
// key: the sheet view's label drag, the object list's drag and the editor's hand tool and turn.
// A command (Ctrl+Q, Ctrl+W, Ctrl+Z, Ctrl+Y, Ctrl+R, Ctrl+S) ends the drag and its release changes
// nothing; with Up or Down the drag still moves what it began on. Whatever the route, the editor
// and the object list then show the page as it is: each entry chosen selects a part of that
// page, and the editor's tool is the one the user chose.
#include "AppFixture.h"
#include "app/PartsDlgBar.h"
#include "document/DesignBuilder.h"
#include "document/VexaroDoc.h"
#include "platform/gdi/CDC.h"
#include "view/ToolSupport.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace fs = std::filesystem;

namespace {

// Ten business cards of 91 x 55 mm in two columns on A4.
CSheetForm Cards() {
    return GridForm({{910.0, 550.0, {140.0, 1050.0}, {210.0, 760.0, 1310.0, 1860.0, 2410.0}}});
}

void Settle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

// A rectangle whose width names it: A is 100 wide, B 200 and so on.
CVxParts* Named(char name) {
    const double half = 50.0 * (name - 'A' + 1);
    return RectPart(-half, -100, half, 100);
}

struct KeyRoute {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    int times;
};

const KeyRoute kCtrlQ{"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, 1};
const KeyRoute kCtrlW{"Ctrl+W", Qt::Key_W, Qt::ControlModifier, 1};
const KeyRoute kCtrlZ{"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 1};
const KeyRoute kCtrlY{"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, 1};
const KeyRoute kCtrlR{"Ctrl+R", Qt::Key_R, Qt::ControlModifier, 1};
const KeyRoute kCtrlS{"Ctrl+S", Qt::Key_S, Qt::ControlModifier, 1};
const KeyRoute kUp{"Up", Qt::Key_Up, Qt::NoModifier, 1};
const KeyRoute kDownFourTimes{"Down four times", Qt::Key_Down, Qt::NoModifier, 4};

class DragMeetsAKeyTest : public AppFixture {
protected:
    // Cards designed label by label: the first label holds A, B and C (A in front), every other
    // label one part.
    void SetUp() override {
        m_pristine = m_root / "pristine.zn5";
        {
            DesignFixture design;
            design.NewDesign(Cards(), 1, 0);
            for (char name : {'C', 'B', 'A'}) {
                design.document->GetPage(0)->AddPart(Named(name));
            }
            for (int i = 1; i < design.document->GetPageCount(); ++i) {
                design.document->GetPage(i)->AddPart(Named('A'));
            }
            ASSERT_TRUE(design.document->OnSaveDocument(m_pristine.c_str()));
        }
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
        Frame()->GetWidget()->resize(1000, 750);
    }

    CVexaroDoc* Doc() const { return m_app->Sheets().document; }
    CPartsDlgBar& List() const { return Frame()->ObjectList(); }
    void Command(UINT id) {
        Frame()->SendMessage(WM_COMMAND, id, 0);
        Settle();
    }

    // A fresh copy of the design, open in the editor at the first label.
    void OpenDesign() {
        const std::string path = m_root / "design.zn5";
        fs::copy_file(m_pristine, path, fs::copy_options::overwrite_existing);
        m_answer = IDNO;
        ASSERT_NE(m_app->OpenDocumentFile(CString(path)), nullptr);
        if (Frame()->IsSheetViewShown()) {
            Command(ID_VIEW_LAYOUT);
        }
        Settle();
        ASSERT_EQ(View()->GetCurrentBlock(), Doc()->GetPage(0));
    }

    // The key pressed and let go in the window the user pressed, which the click gave the
    // keyboard, as the desktop sends it.
    void PressKey(CWnd* focus, const KeyRoute& route) {
        focus->SetFocus();
        QWidget* widget = focus->GetWidget();
        const bool control = route.modifiers.testFlag(Qt::ControlModifier);
        for (int i = 0; i < route.times; ++i) {
            if (control) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
                QCoreApplication::sendEvent(widget, &down);
            }
            QKeyEvent press(QEvent::KeyPress, route.key, route.modifiers);
            QCoreApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, route.key, route.modifiers);
            QCoreApplication::sendEvent(widget, &release);
            if (control) {
                QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
                QCoreApplication::sendEvent(widget, &up);
            }
            Settle();
        }
    }
    // A mouse message at a point of the screen: to the window holding the mouse, else to the
    // window under the pointer (the one the drag began in, or the view shown in its place when
    // it is hidden).
    void Mouse(CWnd* dragged, UINT message, CPoint at, UINT flags) {
        CWnd* target = CWnd::GetCapture();
        if (target == nullptr) {
            target = dragged->IsWindowVisible()    ? dragged
                     : Frame()->IsSheetViewShown() ? static_cast<CWnd*>(SheetView())
                                                   : static_cast<CWnd*>(View());
        }
        target->ScreenToClient(&at);
        target->SendMessage(message, flags, MAKELPARAM(at.x, at.y));
        Settle();
    }

    // A label pressed in the sheet view and dragged onto another, the button held; every
    // question the drop asks is to be answered はい.
    void BeginLabelDrag(CPoint from, CPoint onto) {
        m_messages.clear();
        m_answer = IDYES;
        Mouse(SheetView(), WM_LBUTTONDOWN, from, MK_LBUTTON);
        Mouse(SheetView(), WM_MOUSEMOVE, onto, MK_LBUTTON);
    }

    // Where a point of the page the editor shows is on the screen.
    CPoint EditorPoint(double x, double y) {
        POINT p{static_cast<LONG>(x), static_cast<LONG>(y)};
        CDC* dc = View()->GetViewWindow()->GetClientDC(true);
        dc->LPtoDP(&p, 1);
        View()->GetViewWindow()->ReleaseClientDC(dc);
        View()->ClientToScreen(&p);
        return CPoint(p.x, p.y);
    }
    // Where the middle of a label shows in the sheet view, on the screen.
    CPoint LabelPoint(int label) {
        CVexaroDoc* doc = SheetView()->GetDocument();
        DRect rect;
        EXPECT_TRUE(doc->form.GetLabelRect(label, rect));
        const DRect paper = doc->GetPaperRect();
        POINT p{static_cast<LONG>(paper.left + (rect.left + rect.right) / 2),
                static_cast<LONG>(paper.top + (rect.top + rect.bottom) / 2)};
        CDC* dc = SheetView()->GetViewWindow()->GetClientDC(true);
        dc->LPtoDP(&p, 1);
        SheetView()->GetViewWindow()->ReleaseClientDC(dc);
        SheetView()->ClientToScreen(&p);
        return CPoint(p.x, p.y);
    }
    std::vector<int> PartsPerLabel() const {
        std::vector<int> counts;
        for (int i = 0; i < Doc()->GetPageCount(); ++i) {
            counts.push_back(static_cast<int>(Doc()->GetPage(i)->GetParts().GetCount()));
        }
        return counts;
    }
    // The parts of the page the editor shows, front first, by name.
    std::string Stack() const {
        std::string names;
        const CVxPartsPtrList& parts = View()->GetCurrentBlock()->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
            const DPoint* points = parts.GetNext(pos)->GetPoints();
            names += static_cast<char>('A' - 1 + static_cast<int>(points[1].x - points[0].x) / 100);
        }
        return names;
    }
    // A part drawn on the page the editor shows, one undo step.
    void Draw(char name) {
        View()->GetEvent().BeforeModify();
        View()->GetCurrentBlock()->AddPart(Named(name));
        Doc()->UpdateAllViews(nullptr);
        Frame()->RefreshObjectList();
    }

    // Back in the editor, the list holds the page's parts and each entry chosen selects its
    // part of that page.
    void ExpectTheListToShowThePage(const char* what) {
        SCOPED_TRACE(what);
        if (Frame()->IsSheetViewShown()) {
            Command(ID_VIEW_LAYOUT);
        }
        CVxPartsList* page = View()->GetCurrentBlock();
        ASSERT_NE(page, nullptr);
        std::vector<CVxParts*> listed;
        for (POSITION pos = page->GetParts().GetHeadPosition(); pos != nullptr;) {
            listed.push_back(page->GetParts().GetNext(pos));
        }
        ASSERT_EQ(List().Parts(), listed);
        for (int i = 0; i < static_cast<int>(listed.size()); ++i) {
            List().List().SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            EXPECT_TRUE(page->IsSelected(listed[static_cast<size_t>(i)])) << "entry " << i;
            List().List().SetItemState(i, 0, LVIS_SELECTED);
        }
    }

    std::string m_pristine;
};

// Label 1 pressed in the sheet view and dragged onto label 2, the key given
// with the button down, the button let go there and every question answered はい. A command ends
// the drag; the keys that do nothing here (元に戻す and やり直し are greyed in the sheet view, Up
// and Down wait while the drag holds the mouse) leave it to drop the label it began on.
TEST_F(DragMeetsAKeyTest, ALabelDragInTheSheetView) {
    const struct {
        const KeyRoute& route;
        bool drops;
    } cases[] = {
        {kCtrlQ, false}, {kCtrlW, false}, {kCtrlZ, true},
        {kCtrlY, true},  {kUp, true},     {kDownFourTimes, true},
    };
    for (const auto& c : cases) {
        const KeyRoute& route = c.route;
        SCOPED_TRACE(route.what);
        OpenDesign();
        Command(ID_VIEW_SHEET);
        ASSERT_NE(SheetView(), nullptr);
        std::vector<int> expected = PartsPerLabel();
        const CPoint from = LabelPoint(0);
        const CPoint onto = LabelPoint(1);
        BeginLabelDrag(from, onto);
        ASSERT_EQ(CWnd::GetCapture(), SheetView()) << "the drag did not start";
        PressKey(SheetView(), route);
        Mouse(SheetView(), WM_MOUSEMOVE, onto, MK_LBUTTON);
        Mouse(SheetView(), WM_LBUTTONUP, onto, 0);

        EXPECT_EQ(Said("ﾗﾍﾞﾙを移動します。よろしいですか？"), c.drops);
        if (c.drops) {
            expected[1] = expected[0];
            expected[0] = 0;
        }
        EXPECT_EQ(PartsPerLabel(), expected);
        ExpectTheListToShowThePage(route.what);
    }
}

// The first label's page with E drawn and undone, then D drawn in front of A, B and C, so that
// both undo (to A, B and C) and redo (to E, A, B and C) are offered; D's entry is pressed and
// dragged below the last one.
TEST_F(DragMeetsAKeyTest, AnEntryDraggedInTheObjectList) {
    // The page after the key and the drop, front first.
    const struct {
        const KeyRoute& route;
        const char* stack;
    } cases[] = {
        {kCtrlQ, "DABC"}, {kCtrlW, "DABC"}, {kCtrlZ, "ABC"},          {kCtrlY, "EABC"},
        {kCtrlR, "DABC"}, {kUp, "ABCD"},    {kDownFourTimes, "ABCD"},
    };
    for (const auto& c : cases) {
        const KeyRoute& route = c.route;
        SCOPED_TRACE(route.what);
        OpenDesign();
        Draw('E');
        Command(ID_EDIT_UNDO_STEP);
        Draw('D');
        ASSERT_EQ(Stack(), "DABC");

        auto* list = qobject_cast<QListWidget*>(List().List().GetWidget());
        ASSERT_NE(list, nullptr);
        QWidget* viewport = list->viewport();
        const QPoint grab = list->visualItemRect(list->item(0)).center();
        const QPoint below =
            list->visualItemRect(list->item(list->count() - 1)).bottomLeft() + QPoint(grab.x(), 10);
        QMouseEvent press(QEvent::MouseButtonPress, grab, viewport->mapToGlobal(grab),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
        QMouseEvent pull(QEvent::MouseMove, grab + QPoint(0, 12),
                         viewport->mapToGlobal(grab + QPoint(0, 12)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &pull);
        ASSERT_EQ(CWnd::GetCapture(), &List()) << "the drag did not start";
        const QPoint screen = viewport->mapToGlobal(below);
        const CPoint at(screen.x(), screen.y());
        Mouse(&List(), WM_MOUSEMOVE, at, MK_LBUTTON);
        PressKey(&List().List(), route);
        if (CWnd::GetCapture() == &List()) {
            Mouse(&List(), WM_MOUSEMOVE, at, MK_LBUTTON);
            Mouse(&List(), WM_LBUTTONUP, at, 0);
        } else {
            // The drag let go of the mouse: the rest of the press goes to the list that took
            // it, and the rows it passes over are chosen no more than before.
            const UINT chosen = List().List().GetSelectedCount();
            QMouseEvent on(QEvent::MouseMove, below, screen, Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &on);
            QMouseEvent release(QEvent::MouseButtonRelease, below, screen, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &release);
            Settle();
            EXPECT_EQ(List().List().GetSelectedCount(), chosen);
        }

        ExpectTheListToShowThePage(route.what);
        EXPECT_EQ(Stack(), c.stack);
    }
}

// Ctrl+Q in the middle of a label drag, the mouse handed to the main window as the desktop
// hands it: the sheet view, hidden now, hears nothing more of the press, so the status bar shows
// no pointer position of a view the user no longer sees, and the release drops nothing.
TEST_F(DragMeetsAKeyTest, ASheetViewHiddenInTheMiddleOfALabelDragShowsNoMorePositions) {
    OpenDesign();
    Command(ID_VIEW_SHEET);
    ASSERT_NE(SheetView(), nullptr);
    const std::vector<int> expected = PartsPerLabel();
    QWindow* window = Frame()->GetWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto send = [&](QEvent::Type type, CPoint at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        const QPoint global(at.x, at.y);
        const QPoint local = window->mapFromGlobal(global);
        QMouseEvent e(type, local, local, global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &e);
        Settle();
    };
    const CPoint from = LabelPoint(0);
    const CPoint onto = LabelPoint(1);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, onto, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(CWnd::GetCapture(), SheetView()) << "the drag did not start";
    PressKey(SheetView(), kCtrlQ);
    ASSERT_FALSE(Frame()->IsSheetViewShown());
    Frame()->SetPaneText(3, "");
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Frame()->GetPaneText(3), CString());
    send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(PartsPerLabel(), expected);
    EXPECT_FALSE(Said("ﾗﾍﾞﾙを移動します。よろしいですか？"));
}

// A menu opened from the bar in the middle of a label drag takes the mouse as it opens: the drag
// ends there, and the release once the menu is closed drops nothing and asks nothing.
TEST_F(DragMeetsAKeyTest, ALabelDragMeetsAMenuOpenedFromTheBar) {
    OpenDesign();
    Command(ID_VIEW_SHEET);
    ASSERT_NE(SheetView(), nullptr);
    const std::vector<int> expected = PartsPerLabel();
    const CPoint from = LabelPoint(0);
    const CPoint onto = LabelPoint(1);
    BeginLabelDrag(from, onto);
    ASSERT_EQ(CWnd::GetCapture(), SheetView()) << "the drag did not start";
    auto* main = qobject_cast<QMainWindow*>(Frame()->GetWidget());
    ASSERT_NE(main, nullptr);
    QMenu* file = main->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    file->popup(main->mapToGlobal(QPoint(0, 0)));
    Settle();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    file->close();
    Settle();
    Mouse(SheetView(), WM_MOUSEMOVE, onto, MK_LBUTTON);
    Mouse(SheetView(), WM_LBUTTONUP, onto, 0);
    EXPECT_FALSE(Said("ﾗﾍﾞﾙを移動します。よろしいですか？"));
    EXPECT_EQ(PartsPerLabel(), expected);
}

// The hand tool chosen with the text bar's button, or a turn begun by the rotation handle of A
// chosen with the select tool; the key given with the button down, or the window minimised and
// restored. The release changes nothing, and the next drag is the chosen tool's: the hand tool
// moves no part, the select tool resizes A by its side handle.
TEST_F(DragMeetsAKeyTest, AnEditorDragGivenACommandKeepsTheToolTheUserChose) {
    const struct {
        const char* what;
        std::function<void()> take;
    } ways[] = {
        {"Ctrl+R", [this] { PressKey(View(), kCtrlR); }},
        {"Ctrl+S", [this] { PressKey(View(), kCtrlS); }},
        {"minimised and restored",
         [this] {
             Frame()->ShowWindow(SW_MINIMIZE);
             Settle();
             Frame()->ShowWindow(SW_RESTORE);
             Settle();
         }},
    };
    for (const auto& way : ways) {
        for (const bool hand : {true, false}) {
            SCOPED_TRACE(std::string(hand ? "hand tool, " : "turn, ") + way.what);
            OpenDesign();
            CVxParts* a = View()->GetCurrentBlock()->GetParts().GetHead();
            const DRect was = FrameBounds(a);
            const CPoint centre =
                EditorPoint((was.left + was.right) / 2, (was.top + was.bottom) / 2);
            if (hand) {
                Command(ID_HAND_TOOL);
            } else {
                Mouse(View(), WM_LBUTTONDOWN, centre, MK_LBUTTON);
                Mouse(View(), WM_LBUTTONUP, centre, 0);
                ASSERT_TRUE(View()->GetCurrentBlock()->IsSelected(a));
            }
            const int chosen = View()->GetTools().currentId;
            const CPoint press = hand ? centre : EditorPoint(was.right, was.top);
            Mouse(View(), WM_LBUTTONDOWN, press, MK_LBUTTON);
            Mouse(View(), WM_MOUSEMOVE, press + CPoint(30, 40), MK_LBUTTON);
            ASSERT_EQ(CWnd::GetCapture(), View()) << "the drag did not start";
            way.take();
            Mouse(View(), WM_MOUSEMOVE, press + CPoint(40, 60), MK_LBUTTON);
            Mouse(View(), WM_LBUTTONUP, press + CPoint(40, 60), 0);
            EXPECT_EQ(View()->GetTools().currentId, chosen);
            // A save reads the page back: A is found again, in front.
            a = View()->GetCurrentBlock()->GetParts().GetHead();
            EXPECT_EQ(a->GetAngle(), 0.0);

            if (!hand) {
                // A save reads the page back without its selection: A is chosen again.
                Mouse(View(), WM_LBUTTONDOWN, centre, MK_LBUTTON);
                Mouse(View(), WM_LBUTTONUP, centre, 0);
            }
            const CPoint grip = hand ? centre : EditorPoint(was.right, (was.top + was.bottom) / 2);
            Mouse(View(), WM_LBUTTONDOWN, grip, MK_LBUTTON);
            Mouse(View(), WM_MOUSEMOVE, grip + CPoint(30, 0), MK_LBUTTON);
            Mouse(View(), WM_LBUTTONUP, grip + CPoint(30, 0), 0);
            a = View()->GetCurrentBlock()->GetParts().GetHead();
            const DRect now = FrameBounds(a);
            EXPECT_EQ(a->GetAngle(), 0.0) << "the next drag turned A";
            EXPECT_NEAR(now.left, was.left, 1.0) << "the next drag moved A";
            if (hand) {
                EXPECT_NEAR(now.right, was.right, 1.0) << "the hand tool changed A";
                Command(ID_HAND_TOOL);
            } else {
                EXPECT_GT(now.right, was.right) << "the side handle did not resize A";
            }
        }
    }
}

} // namespace
