// The status bar's lock-key panes: each shows its text while its lock key is on and is blank
// while it is off, and follows the keyboard at the next idle pass.
#include "platform/base/StringTable.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WinApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

namespace {

const StringResource kStrings[] = {
    {ID_INDICATOR_KANA, "カナ"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                            ID_INDICATOR_SCRL};

class LockKeyIndicatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStringTable(kStrings);
        m_old = AfxSetLockKeyReader([this](UINT key) { return on.count(key) != 0; });
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Locks", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                  nullptr, 0));
        ASSERT_TRUE(status.Create(frame));
        ASSERT_TRUE(status.SetIndicators(kIndicators, 5));
        // The idle pass updates only the bars on screen.
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        status.DestroyWindow();
        frame->DestroyWindow();
        AfxSetLockKeyReader(m_old);
        QCoreApplication::sendPostedEvents();
    }
    bool Shown(UINT id) const {
        return (status.GetPaneStyle(status.CommandToIndex(id)) & SBPS_DISABLED) == 0;
    }

    CWinApp app{"Locks"};
    CFrameWnd* frame = nullptr;
    CStatusBar status;
    std::set<UINT> on;
    LockKeyReader m_old;
};

TEST_F(LockKeyIndicatorsTest, APaneShowsWhileItsLockIsOn) {
    on = {VK_CAPITAL, VK_KANA};
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Shown(ID_INDICATOR_CAPS));
    EXPECT_TRUE(Shown(ID_INDICATOR_KANA));
    EXPECT_FALSE(Shown(ID_INDICATOR_NUM));
    EXPECT_FALSE(Shown(ID_INDICATOR_SCRL));
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);

    on = {VK_NUMLOCK, VK_SCROLL};
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(Shown(ID_INDICATOR_CAPS));
    EXPECT_FALSE(Shown(ID_INDICATOR_KANA));
    EXPECT_TRUE(Shown(ID_INDICATOR_NUM));
    EXPECT_TRUE(Shown(ID_INDICATOR_SCRL));
}

TEST(LockKeys, OnlyTheFourLockKeysAreAsked) {
    int asked = 0;
    const LockKeyReader old = AfxSetLockKeyReader([&asked](UINT) {
        ++asked;
        return true;
    });
    EXPECT_FALSE(IsLockKeyOn(VK_SHIFT));
    EXPECT_FALSE(IsLockKeyOn('A'));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(IsLockKeyOn(VK_SCROLL));
    AfxSetLockKeyReader(old);
    // Without an X display every lock reads off.
    EXPECT_FALSE(IsLockKeyOn(VK_CAPITAL));
}

// Run by hand on an X display with xdotool (xvfb-run with QT_QPA_PLATFORM=xcb): Caps Lock
// pressed on the server's keyboard reads on, pressed again off. Skipped otherwise.
TEST(LockKeys, CapsLockOfTheXServer) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs an X display and xdotool";
    }
    const bool before = IsLockKeyOn(VK_CAPITAL);
    ASSERT_EQ(std::system("xdotool key Caps_Lock"), 0);
    EXPECT_NE(IsLockKeyOn(VK_CAPITAL), before);
    ASSERT_EQ(std::system("xdotool key Caps_Lock"), 0);
    EXPECT_EQ(IsLockKeyOn(VK_CAPITAL), before);
}

} // namespace
