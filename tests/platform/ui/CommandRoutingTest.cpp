// Commands reach the view, then its document, then the frame, then the application; update
// handlers run in the idle pass and enable, check and relabel menu items.
#include "platform/base/StringTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// Runs a small single-document application whose view, document, frame and application handlers
// append their own words to one shared log, so a test can read off which handlers ran and in what
// order. SetUp registers the string, menu and accelerator tables, opens a new document through the
// template and empties the log. The tests then send or post messages, trigger menu actions or
// shortcuts, or open a menu, and look at the log, the Qt actions or the mouse capture. A sent
// message has run by the time the call returns, while posted messages and the idle pass need the
// event queue or a loop to run first.
enum : UINT {
    kIdResource = 9100,
    kViewCmd = 40001,
    kDocCmd = 40002,
    kFrameCmd = 40003,
    kAppCmd = 40004,
    kSharedCmd = 40005, // handled by the view and the frame: the view wins
    kUnhandledCmd = 40006,
    kDisabledCmd = 40007,
    kCheckedCmd = 40008,
    kPassOnCmd = 40009, // the view's handler lets it route on to the document
};

std::string g_log;

// The popup entry opens the one top-level menu and MFR_END closes it. The frame, application,
// shared and pass-on commands have no item here, so tests give them with SendMessage.
const MenuResource kMenu[] = {
    {MF_POPUP, 0, "ファイル(&F)"},        {MF_STRING, kViewCmd, "View"},
    {MF_STRING, kDocCmd, "Doc"},          {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kUnhandledCmd, "Nobody"}, {MF_STRING, kDisabledCmd, "Disabled"},
    {MF_STRING, kCheckedCmd, "Checked"},  {MFR_END, 0, nullptr},
};
// The one accelerator belongs to the command that the view's update handler disables. Tests count
// on finding exactly one QShortcut in the main window, so a second entry would break them.
const ACCEL kAccel[] = {{FVIRTKEY | FCONTROL, 'D', kDisabledCmd}};
// The second field names the new document, which the frame title then shows in front: "RoutingDoc
// - Routing".
const StringResource kStrings[] = {{kIdResource, "Routing\nRoutingDoc\n\n\n\n\n"}};

class RoutingDoc : public CDocument {
    DECLARE_DYNCREATE(RoutingDoc)
    afx_msg void OnDocCmd() { g_log += "doc;"; }
    // Logs a different word from the view's handler for the same command, so the log proves that
    // both ran and that the view came first.
    afx_msg void OnPassOn() { g_log += "doc-passon;"; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RoutingDoc, CDocument)
BEGIN_MESSAGE_MAP(RoutingDoc, CDocument)
ON_COMMAND(kDocCmd, OnDocCmd)
ON_COMMAND(kPassOnCmd, OnPassOn)
END_MESSAGE_MAP()

class RoutingView : public CView {
    DECLARE_DYNCREATE(RoutingView)
public:
    void OnDraw(CDC*) override {}
    afx_msg void OnViewCmd() { g_log += "view;"; }
    afx_msg void OnShared() { g_log += "view-shared;"; }
    // An ON_COMMAND_EX handler says by its result whether routing ends. FALSE lets the document
    // have the command too; with TRUE the log would stop at "view-passon;".
    afx_msg BOOL OnPassOn(UINT) {
        g_log += "view-passon;";
        return FALSE;
    }
    // The frame has a command handler for this id, so the item would be enabled without this call.
    afx_msg void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* ui) {
        ui->SetCheck(1);
        ui->SetText("Checked now");
    }
    // Logs before calling the base, because the base releases the mouse and that brings
    // OnCaptureChanged. The other way round the log would read "lost;cancel;".
    afx_msg void OnCancelMode() {
        g_log += "cancel;";
        CView::OnCancelMode();
    }
    afx_msg void OnCaptureChanged(CWnd* pWnd) {
        g_log += "lost;";
        CView::OnCaptureChanged(pWnd);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RoutingView, CView)
BEGIN_MESSAGE_MAP(RoutingView, CView)
ON_COMMAND(kViewCmd, OnViewCmd)
ON_COMMAND(kSharedCmd, OnShared)
ON_COMMAND_EX(kPassOnCmd, OnPassOn)
ON_UPDATE_COMMAND_UI(kDisabledCmd, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(kCheckedCmd, OnUpdateChecked)
ON_WM_CANCELMODE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

class RoutingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(RoutingFrame)
    afx_msg void OnFrameCmd() { g_log += "frame;"; }
    afx_msg void OnShared() { g_log += "frame-shared;"; }
    // Exists so that an empty log after the accelerator means the command was held back, not that
    // nobody handles it.
    afx_msg void OnDisabled() { g_log += "disabled-ran;"; }
    // Logs both parameters, so 3 and 4 give "private 3,4;", and returns a value that SendMessage
    // must carry back to its caller.
    afx_msg LRESULT OnPrivate(WPARAM w, LPARAM l) {
        g_log += "private " + std::to_string(w) + "," + std::to_string(l) + ";";
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RoutingFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(RoutingFrame, CFrameWnd)
ON_COMMAND(kFrameCmd, OnFrameCmd)
ON_COMMAND(kSharedCmd, OnShared)
ON_COMMAND(kDisabledCmd, OnDisabled)
ON_MESSAGE(WM_USER + 1, OnPrivate)
END_MESSAGE_MAP()

class RoutingApp : public CWinApp {
public:
    RoutingApp() : CWinApp("Routing") {}
    afx_msg void OnAppCmd() { g_log += "app;"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutingApp, CWinApp)
ON_COMMAND(kAppCmd, OnAppCmd)
END_MESSAGE_MAP()

void Spin(int ms = 30) {
    // A real loop is needed for the idle pass, which comes when the loop has nothing left to do.
    // The timer ends it after ms milliseconds, so a test cannot hang here.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class CommandRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables go in before OnFileNew, since the frame is built from the resources under
        // kIdResource.
        RegisterStringTable(kStrings);
        RegisterMenuResource(kIdResource, kMenu);
        RegisterAcceleratorResource(kIdResource, kAccel);
        m_app.AddDocTemplate(new CSingleDocTemplate(kIdResource, RUNTIME_CLASS(RoutingDoc),
                                                    RUNTIME_CLASS(RoutingFrame),
                                                    RUNTIME_CLASS(RoutingView)));
        m_app.OnFileNew();
        // The cast gives null both when there is no main window and when it is not a frame. The
        // assertion then fails SetUp, and the test body is not run with a null m_frame.
        m_frame = dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        // What handlers logged while the windows were made must not count in a test.
        g_log.clear();
    }
    void TearDown() override {
        // There is no main window when SetUp failed early or the frame is already gone.
        if (m_app.m_pMainWnd) {
            m_app.CloseAllDocuments(FALSE);
        }
        // Closing the main frame ends the loop: let that happen while no loop runs.
        QCoreApplication::sendPostedEvents();
    }
    // The action's data holds the command id. The search goes one level deep, skips separators and
    // returns null for an id without an item.
    QAction* MenuAction(UINT id) {
        auto* main = qobject_cast<QMainWindow*>(m_frame->GetWidget());
        for (QAction* top : main->menuBar()->actions()) {
            for (QAction* a : top->menu()->actions()) {
                if (!a->isSeparator() && a->data().toUInt() == id) {
                    return a;
                }
            }
        }
        return nullptr;
    }

    RoutingApp m_app;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(CommandRoutingTest, EachCommandReachesItsHandlerInRoutingOrder) {
    const struct {
        UINT id;
        const char* expected;
    } cases[] = {
        {kViewCmd, "view;"},          {kDocCmd, "doc;"},
        {kFrameCmd, "frame;"},        {kAppCmd, "app;"},
        {kSharedCmd, "view-shared;"}, {kPassOnCmd, "view-passon;doc-passon;"},
        {kUnhandledCmd, ""},
    };
    for (const auto& c : cases) {
        g_log.clear();
        // A zero high word and a zero LPARAM are how a menu choice looks, with no control behind
        // it.
        m_frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(g_log, c.expected) << c.id;
    }
}

TEST_F(CommandRoutingTest, PostedCommandsAndPrivateMessagesArriveLater) {
    m_frame->PostMessage(WM_COMMAND, kDocCmd, 0);
    m_frame->PostMessage(WM_USER + 1, 3, 4);
    EXPECT_EQ(g_log, "");
    // Delivers both messages in the order they were posted, without running a loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_log, "doc;private 3,4;");
    EXPECT_EQ(m_frame->SendMessage(WM_USER + 1, 5, 6), 7);
}

TEST_F(CommandRoutingTest, IdlePassUpdatesMenuItems) {
    QAction* disabled = MenuAction(kDisabledCmd);
    QAction* nobody = MenuAction(kUnhandledCmd);
    QAction* checked = MenuAction(kCheckedCmd);
    QAction* view = MenuAction(kViewCmd);
    ASSERT_TRUE(disabled && nobody && checked && view);
    // Checked before the loop has run, so that the later change can be put down to the idle pass.
    EXPECT_TRUE(disabled->isEnabled());
    // WM_NULL asks for nothing. It gives the loop a message to handle, after which the idle pass
    // follows.
    m_frame->PostMessage(WM_NULL);
    Spin();
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_FALSE(nobody->isEnabled()) << "no handler at all disables the item";
    // This item has a command handler and no update handler, which is enough to keep it enabled.
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(checked->isChecked());
    EXPECT_FALSE(nobody->isCheckable()) << "only items the program checks carry a mark";
    EXPECT_EQ(checked->text(), QString("Checked now"));
}

TEST_F(CommandRoutingTest, AnItemCheckedOnceShowsNoEmptyBoxOnceUnchecked) {
    CMenu* menu = m_frame->GetMenu();
    QAction* view = MenuAction(kViewCmd);
    menu->CheckMenuItem(kViewCmd, MF_CHECKED);
    EXPECT_TRUE(view->isChecked());
    menu->CheckMenuItem(kViewCmd, MF_UNCHECKED);
    EXPECT_FALSE(view->isCheckable()) << "Qt would draw an empty box";
    EXPECT_EQ(menu->GetMenuState(kViewCmd, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // First, last and checked item are the same, so the radio group is this one item.
    menu->CheckMenuRadioItem(kViewCmd, kViewCmd, kViewCmd, MF_BYCOMMAND);
    EXPECT_TRUE(view->isChecked());
    // Zero lies outside the group of 40001 to 40001, so no item is picked and the old mark goes
    // away.
    menu->CheckMenuRadioItem(kViewCmd, kViewCmd, 0, MF_BYCOMMAND);
    EXPECT_FALSE(view->isCheckable());
}

TEST_F(CommandRoutingTest, MenuChoicePostsTheCommandAndTicksNothing) {
    QAction* view = MenuAction(kViewCmd);
    view->trigger();
    EXPECT_EQ(g_log, "") << "not while the menu handles the choice";
    Spin();
    EXPECT_EQ(g_log, "view;");
    // Qt toggles a checkable action when it is triggered, so the item must not be checkable for a
    // choice to leave it unmarked.
    EXPECT_FALSE(view->isCheckable());
    EXPECT_FALSE(view->isChecked());
}

TEST_F(CommandRoutingTest, AcceleratorOfADisabledCommandDoesNothing) {
    auto* main = qobject_cast<QMainWindow*>(m_frame->GetWidget());
    const auto shortcuts = main->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(Qt::CTRL | Qt::Key_D));
    // Emits the signal directly, which needs no key press, focus or active window.
    emit shortcuts[0]->activated();
    EXPECT_EQ(g_log, "");
}

// A command given while a window holds the mouse may replace what the drag holds: whichever way
// it comes, the window holding the mouse hears WM_CANCELMODE, whose default lets the mouse go,
// before the command's handler runs. Asking whether a command is enabled, and a control's
// notice, end nothing.
TEST_F(CommandRoutingTest, ACommandGivenDuringADragEndsTheDragFirst) {
    CView* view = m_frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    CButton button;
    // The button carries the view command's id, so clicking it gives the same command as the menu
    // item.
    ASSERT_TRUE(button.Create("View", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20),
                              m_frame, kViewCmd));
    auto* main = qobject_cast<QMainWindow*>(m_frame->GetWidget());
    const auto shortcuts = main->findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 1);
    const struct {
        const char* what;
        std::function<void()> give;
        const char* heard;
    } cases[] = {
        {"menu item",
         [&]() {
             // A menu choice is posted, so the loop must run before the log is complete. The other
             // two ways of giving the command take effect at once.
             MenuAction(kViewCmd)->trigger();
             Spin();
         },
         "cancel;lost;view;"},
        {"accelerator", [&]() { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(kViewCmd, 1), 0); },
         "cancel;lost;view;"},
        {"button", [&]() { qobject_cast<QAbstractButton*>(button.GetWidget())->click(); },
         "cancel;lost;view;"},
        {"idle pass",
         [&]() {
             m_frame->PostMessage(WM_NULL);
             Spin();
         },
         ""},
        {"accelerator of a disabled command", [&]() { emit shortcuts[0]->activated(); }, ""},
        {"control's notice",
         [&]() {
             // A nonzero notification code together with the control's handle marks this as a
             // notice, although its low word is the view command's id.
             m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(kViewCmd, EN_CHANGE),
                                  reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
         },
         ""},
    };
    for (const auto& c : cases) {
        // Captures before clearing the log, so that each case starts with the mouse held and
        // nothing heard.
        view->SetCapture();
        g_log.clear();
        c.give();
        EXPECT_EQ(g_log, c.heard) << c.what;
        // The view must still hold the mouse exactly when the expected log is empty. For
        // "cancel;lost;view;" the first character is 'c', so the capture must be gone.
        EXPECT_EQ(GetCapture() == view, *c.heard == '\0') << c.what;
        // Lets go of the mouse where the case kept it. Anything this logs is cleared at the start
        // of the next case.
        ReleaseCapture();
    }
    button.DestroyWindow();
}

// A menu opened from the bar in the middle of a drag (a click, or Alt and its letter) takes the
// mouse as it opens: the view has given up its drag before the menu shows or updates its items.
TEST_F(CommandRoutingTest, AMenuOpenedFromTheBarEndsTheDragFirst) {
    CView* view = m_frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    auto* main = qobject_cast<QMainWindow*>(m_frame->GetWidget());
    QMenu* file = main->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    std::string heardAtOpen;
    // Takes a copy of the log at the moment of opening. The final log alone could not show that
    // the drag ended before the menu appeared.
    QObject::connect(file, &QMenu::aboutToShow, file, [&]() { heardAtOpen = g_log; });
    view->SetCapture();
    g_log.clear();
    file->popup(main->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(heardAtOpen, "cancel;lost;");
    EXPECT_EQ(GetCapture(), nullptr);
    file->close();
    // Gives anything posted by the closing menu a chance to run before the log is compared again.
    Spin();
    EXPECT_EQ(g_log, "cancel;lost;") << "closing the menu gives nothing";
}

TEST_F(CommandRoutingTest, FrameTitleShowsTheDocument) {
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_STREQ(title, "RoutingDoc - Routing");
}

} // namespace
