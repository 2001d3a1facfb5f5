// The quick-command bar: a fixed-height row of fourteen picture buttons in their places, each
// sending its command to the frame.
#include "app/HotBar.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "resources/HotBarResources.h"

#include <gtest/gtest.h>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>

namespace {

// A frame that records the commands it receives.
class RecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class HotBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterHotBarResources();
        frame = new RecordingFrame;
        ASSERT_TRUE(
            frame->Create(nullptr, "Bar", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, 0));
        ASSERT_TRUE(bar.Create(frame, IDD_HOTBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE805));
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        bar.DestroyWindow();
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents();
    }
    QAbstractButton* Widget(int position) {
        return qobject_cast<QAbstractButton*>(bar.Button(position).GetWidget());
    }

    CWinApp app{"HotBar"};
    RecordingFrame* frame = nullptr;
    CHotBar bar;
};

TEST_F(HotBarTest, ButtonsSitInARowOnABarOfFixedHeight) {
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, 42);
    EXPECT_EQ(bar.GetWidget()->height(), 42);
    EXPECT_GE(bar.GetWidget()->width(), 1 + 73 * 14);
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        CRect rect;
        bar.Button(position).GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(1 + 73 * position, 3, 73 + 73 * position, 41)) << position;
        EXPECT_EQ(bar.Button(position).GetDlgCtrlID(), static_cast<int>(kHotBarCommands[position]));
    }
}

TEST_F(HotBarTest, EachButtonDrawsItsUpPressedAndDisabledPictures) {
    // The pictures differ by state.
    QAbstractButton* text = Widget(1);
    const QImage up = text->grab().toImage();
    text->setDown(true);
    const QImage down = text->grab().toImage();
    text->setDown(false);
    text->setEnabled(false);
    const QImage disabled = text->grab().toImage();
    ASSERT_EQ(up.size(), QSize(72, 38));
    EXPECT_NE(up, disabled);
    EXPECT_NE(up, down);
    // Every button has its own picture.
    for (int position = 1; position < kHotBarButtonCount; ++position) {
        EXPECT_NE(Widget(position)->grab().toImage(), Widget(0)->grab().toImage()) << position;
    }
}

TEST_F(HotBarTest, AClickSendsTheButtonsCommandToTheFrame) {
    Widget(12)->click();
    Widget(0)->click();
    EXPECT_EQ(frame->commands, (std::vector<UINT>{1877, 32805}));
}

} // namespace

TEST_F(HotBarTest, EachButtonTellsWhatItDoesInItsTooltip) {
    CHotBar tipped;
    ASSERT_TRUE(
        tipped.Create(frame, IDD_HOTBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, 0xE806));
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        EXPECT_FALSE(tipped.Button(position).GetWidget()->toolTip().isEmpty()) << position;
    }
    EXPECT_EQ(tipped.Button(13).GetWidget()->toolTip(), QString::fromUtf8("印刷"));
    tipped.DestroyWindow();
}
