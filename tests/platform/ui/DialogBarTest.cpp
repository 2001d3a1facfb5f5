// Dialog bars in a frame: their controls' commands reach the frame, the idle pass enables and
// checks them through the frame's update handlers (the same pass that updates the menu), their
// "prompt\ntip" strings show as tooltips and status prompts, and the bar state goes to the
// profile and comes back.
#include "platform/ui/DialogBar.h"

#include "platform/base/Profile.h"
#include "platform/base/StringTable.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WinApp.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {

// Puts a dialog bar, a menu and a status bar into one frame and checks that they work together.
// SetUp registers the resources first and then builds the frame, its menu, the status bar and the
// bar, while TearDown takes them apart with the frame last. Button clicks show in a shared log at
// once, but enabling and checking wait for the idle pass, so those tests post a message and run a
// loop. The last test sends the bar's place and visibility through a profile in a temporary
// folder.
enum : UINT {
    kBarTemplate = 9200,
    kMenu = 9201,
    kBarId = 123,
    kRunCmd = 41001,      // handled by the frame
    kDisabledCmd = 41002, // its update handler disables it
    kNobodyCmd = 41003,   // no handler at all
    kCheckCmd = 41004,    // a check box the update handler checks
};

std::string g_log;

// The static text has id -1, carries no command and must be left alone by the idle pass.
const DialogItemTemplate kBarItems[] = {
    {kRunCmd, "BUTTON", "Run", BS_PUSHBUTTON | WS_VISIBLE, 4, 2, 40, 14},
    {kDisabledCmd, "BUTTON", "Off", BS_PUSHBUTTON | WS_VISIBLE, 48, 2, 40, 14},
    {kNobodyCmd, "BUTTON", "None", BS_PUSHBUTTON | WS_VISIBLE, 92, 2, 40, 14},
    {kCheckCmd, "BUTTON", "Check", BS_CHECKBOX | WS_VISIBLE, 136, 2, 40, 14},
    {-1, "STATIC", "文字", WS_VISIBLE, 180, 4, 30, 10},
};
const DialogTemplate kBar = {kBarTemplate, WS_CHILD, nullptr,  "ＭＳ Ｐゴシック", 9, 0, 0,
                             220,          18,       kBarItems};
// Only the first two commands have a menu item, so MenuAction returns null for the others.
const MenuResource kMenuItems[] = {
    {MF_POPUP, 0, "編集(&E)"},
    {MF_STRING, kRunCmd, "Run"},
    {MF_STRING, kDisabledCmd, "Off"},
    {MFR_END, 0, nullptr},
};
// The part before the line break goes to the status bar and the part after it to the tooltip.
// kNobodyCmd has no string, so its tooltip is empty. The last entry is the text the status bar
// returns to when the pointer leaves.
const StringResource kStrings[] = {
    {kRunCmd, "実行します\n実行"},
    {kDisabledCmd, "使えません\n不可"},
    {0xE001, "レディ"},
};
// One separator pane, the one that prompts appear in. StatusText reads the first label for that
// reason.
const UINT kIndicators[] = {ID_SEPARATOR};

class BarFrame : public CFrameWnd {
public:
    afx_msg void OnRun() { g_log += "run;"; }
    afx_msg void OnDisabled() { g_log += "disabled-ran;"; }
    afx_msg void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    afx_msg void OnUpdateCheck(CCmdUI* ui) { ui->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
ON_COMMAND(kRunCmd, OnRun)
ON_COMMAND(kDisabledCmd, OnDisabled)
ON_UPDATE_COMMAND_UI(kDisabledCmd, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(kCheckCmd, OnUpdateCheck)
END_MESSAGE_MAP()

void Spin(int ms = 30) {
    // Runs a real loop, so that the idle pass gets its turn, and leaves it after ms milliseconds.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStringTable(kStrings);
        RegisterDialogTemplate(kBar);
        RegisterMenuResource(kMenu, kMenuItems);
        g_log.clear();
        // Made with new and not deleted here: TearDown ends it through DestroyWindow.
        frame = new BarFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                  nullptr, 0));
        app.m_pMainWnd = frame;
        menu.LoadMenu(kMenu);
        frame->SetMenu(&menu);
        ASSERT_TRUE(status.Create(frame));
        status.SetIndicators(kIndicators, 1);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        // The last two style flags ask for tooltips and for prompts in the status bar as the
        // pointer passes over a control.
        ASSERT_TRUE(bar.Create(frame, kBarTemplate,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                               kBarId));
        // The bar accepts the left and top edges only, though the frame offers all four. The
        // profile test relies on this when it stores the bottom edge.
        bar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The bars go while their parent frame still exists.
        bar.DestroyWindow();
        status.DestroyWindow();
        // The menu is a member of the fixture, so it is taken from the frame before the frame
        // goes.
        frame->SetMenu(nullptr);
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        QCoreApplication::sendPostedEvents();
    }
    QWidget* Item(UINT id) const { return bar.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QAction* MenuAction(UINT id) const {
        auto* main = qobject_cast<QMainWindow*>(frame->GetWidget());
        for (QAction* a : main->menuBar()->actions()[0]->menu()->actions()) {
            if (a->data().toUInt() == id) {
                return a;
            }
        }
        return nullptr;
    }
    // The bar's widget sits inside a QToolBar, and it is this holder that Qt docks. Area asks the
    // main window about the holder and not about the bar.
    QToolBar* Holder() const { return qobject_cast<QToolBar*>(bar.GetWidget()->parentWidget()); }
    Qt::ToolBarArea Area() const {
        return qobject_cast<QMainWindow*>(frame->GetWidget())->toolBarArea(Holder());
    }
    QString StatusText() const {
        return status.GetWidget()->findChildren<QLabel*>().value(0)->text();
    }

    CWinApp app{"Bars"};
    BarFrame* frame = nullptr;
    CMenu menu;
    CStatusBar status;
    CDialogBar bar;
};

TEST_F(DialogBarTest, ControlsComeFromTheTemplateAndTheirCommandsReachTheFrame) {
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), bar.m_sizeDefault);
    // The template's width of 220 is in dialog units, which come to more than 220 pixels with its
    // font.
    EXPECT_GT(bar.m_sizeDefault.cx, 220);
    EXPECT_EQ(bar.GetDlgItem(-1)->GetParent(), &bar);
    // The click reaches the frame before it returns, so the log can be read without running a
    // loop.
    qobject_cast<QAbstractButton*>(Item(kRunCmd))->click();
    EXPECT_EQ(g_log, "run;");
    EXPECT_EQ(Area(), Qt::TopToolBarArea);
}

TEST_F(DialogBarTest, IdleUpdatesDisableAMenuItemAndABarButtonAlike) {
    EXPECT_TRUE(Item(kDisabledCmd)->isEnabled());
    frame->PostMessage(WM_NULL);
    Spin();
    // A command handler alone keeps Run enabled, and an update handler alone does the same for
    // Check. None has neither and is disabled.
    const struct {
        UINT id;
        bool enabled;
    } cases[] = {{kRunCmd, true}, {kDisabledCmd, false}, {kNobodyCmd, false}, {kCheckCmd, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Item(c.id)->isEnabled(), c.enabled) << c.id;
    }
    EXPECT_FALSE(MenuAction(kDisabledCmd)->isEnabled());
    EXPECT_TRUE(MenuAction(kRunCmd)->isEnabled());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(Item(kCheckCmd))->isChecked());
    EXPECT_TRUE(bar.GetDlgItem(-1)->IsWindowEnabled()) << "static texts are left alone";
}

TEST_F(DialogBarTest, PromptAndTipStringsShowAsTooltipAndStatusText) {
    EXPECT_EQ(Item(kRunCmd)->toolTip(), QString("実行"));
    EXPECT_EQ(Item(kNobodyCmd)->toolTip(), QString());
    // Sends the enter event straight to the button, so the real pointer need not move.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(Item(kRunCmd), &enter);
    EXPECT_EQ(StatusText(), QString("実行します"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Item(kRunCmd), &leave);
    EXPECT_EQ(StatusText(), QString("レディ"));
}

TEST_F(DialogBarTest, BarStateGoesToTheProfileAndComesBack) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Set before SetRegistryKey, so that the profile is written to the temporary folder and not to
    // the user's own settings.
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().toUtf8().constData());
    app.SetRegistryKey("Bar State Test");
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(Area(), Qt::LeftToolBarArea);
    frame->SaveBarState("ToolbarInfo");
    // The section is the given name followed by "-Bar" and the bar's id, 123. The default of -1
    // differs from both visible and hidden, so a missing entry would fail.
    EXPECT_EQ(app.GetProfileInt("ToolbarInfo-Bar123", "Visible", -1), 1u);
    EXPECT_EQ(app.GetProfileInt("ToolbarInfo-Bar123", "DockSide", 0), CBRS_ALIGN_LEFT);

    // Changes both the edge and the visibility, so that LoadBarState has to bring back each of
    // them.
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsVisible());
    frame->LoadBarState("ToolbarInfo");
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(Area(), Qt::LeftToolBarArea);

    // An edge the bar may not dock at is not taken from the profile.
    app.WriteProfileInt("ToolbarInfo-Bar123", "DockSide", CBRS_ALIGN_BOTTOM);
    // Stored together with the refused edge: the bar must stay at the left and still be hidden, so
    // one refused value does not discard the other.
    app.WriteProfileInt("ToolbarInfo-Bar123", "Visible", 0);
    frame->LoadBarState("ToolbarInfo");
    EXPECT_EQ(Area(), Qt::LeftToolBarArea);
    EXPECT_FALSE(bar.IsVisible());
    // Later tests must not write into the folder that goes away now.
    GetUserProfile().SetPath("");
}

} // namespace
