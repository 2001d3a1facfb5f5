// The quick-command bar: a fixed-height row of fourteen picture buttons in their places, each
// sending its command to the frame; rows of them in a window too narrow for one.
#include "app/HotBar.h"

#include "platform/base/CRect.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "resources/HotBarResources.h"

#include <gtest/gtest.h>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidget>

namespace {

// A frame that records the commands it receives.
class RecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    // LOWORD keeps the command ID and drops the notification code in the high word. Returning TRUE
    // marks the command as handled, so it is recorded without being routed further.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// A frame whose update handler enables and checks the text button as a test says.
class CheckingFrame : public CFrameWnd {
public:
    BOOL enabled = TRUE;
    int check = 0;

    afx_msg void OnText() {}
    afx_msg void OnUpdateText(CCmdUI* ui) {
        ui->Enable(enabled);
        ui->SetCheck(check);
    }
    DECLARE_MESSAGE_MAP()
};
// Both entries use the command at position 1, the button that Widget(1) and TextButtonLooks work
// on, so the update handler reaches the button whose pictures are compared.
BEGIN_MESSAGE_MAP(CheckingFrame, CFrameWnd)
ON_COMMAND(kHotBarCommands[1], OnText)
ON_UPDATE_COMMAND_UI(kHotBarCommands[1], OnUpdateText)
END_MESSAGE_MAP()

class HotBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bar is built from the IDD_HOTBAR template, so its resources have to be registered
        // before Create.
        RegisterHotBarResources();
        frame = new RecordingFrame;
        // Wide enough for the row of buttons.
        ASSERT_TRUE(
            frame->Create(nullptr, "Bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 600), nullptr, 0));
        ASSERT_TRUE(bar.Create(frame, IDD_HOTBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE805));
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The bar is a child of the frame, so it goes first. The posted events are then delivered
        // while the fixture's members still exist.
        bar.DestroyWindow();
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents();
    }
    // The window's layout runs in posted events, and the bar's new size lays it out again.
    static void Settle() {
        // One pass is not enough, because handling a layout event can post another one.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    QAbstractButton* Widget(int position) {
        return qobject_cast<QAbstractButton*>(bar.Button(position).GetWidget());
    }
    struct Looks {
        QImage up, down, disabled;
    };
    // The text button's up, pressed and disabled pictures as its paint draws them; the button is
    // left up and enabled.
    Looks TextButtonLooks() {
        QAbstractButton* text = Widget(1);
        Looks looks;
        looks.up = text->grab().toImage();
        text->setDown(true);
        looks.down = text->grab().toImage();
        // The button is released before it is disabled, so the disabled picture is not taken of a
        // pressed button.
        text->setDown(false);
        text->setEnabled(false);
        looks.disabled = text->grab().toImage();
        text->setEnabled(true);
        return looks;
    }

    // Declared before the bar, so the application object is constructed first and destroyed last.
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
        // Buttons are 72 x 38 at a pitch of 73, which leaves a one-pixel gap: position 2 spans x
        // from 147 to 219. With 3 pixels above and 1 below, the height comes to 42.
        EXPECT_EQ(rect, CRect(1 + 73 * position, 3, 73 + 73 * position, 41)) << position;
        EXPECT_EQ(bar.Button(position).GetDlgCtrlID(), static_cast<int>(kHotBarCommands[position]));
    }
}

TEST_F(HotBarTest, AShortEdgeWrapsTheButtonsOntoRowsOfTheSameHeight) {
    struct Case {
        int length;
        // Equals (length - 1) / 73, held between 1 and 14. For 1022 that is 1021 / 73 = 13, since
        // the last button's gap must fit too; for 10 it is 0, raised to 1.
        int perRow;
    };
    // 1 + 73 x 14 = 1023 pixels hold the whole row.
    const Case cases[] = {{2000, 14}, {1023, 14}, {1022, 13}, {500, 6}, {10, 1}};
    for (const Case& c : cases) {
        // The call also moves the buttons, which is why the last one's position can be read
        // straight afterwards.
        const CSize size = bar.CalcDynamicLayout(c.length, LM_HORZ | LM_HORZDOCK);
        // Division rounded up: 14 buttons at 6 per row give 19 / 6 = 3 rows, so a height of 126.
        const int rows = (kHotBarButtonCount + c.perRow - 1) / c.perRow;
        EXPECT_EQ(size.cy, 42 * rows) << c.length;
        CRect last;
        bar.Button(kHotBarButtonCount - 1).GetWindowRect(&last);
        bar.ScreenToClient(&last);
        const int position = kHotBarButtonCount - 1;
        // With 6 per row, position 13 is column 1 of row 2, at (74, 87).
        EXPECT_EQ(last.TopLeft(),
                  CPoint(1 + 73 * (position % c.perRow), 3 + 42 * (position / c.perRow)))
            << c.length;
        // Holds for length 10 as well: the bar must report room for a whole button even when given
        // less.
        EXPECT_LE(last.right, size.cx) << c.length;
    }
}

TEST_F(HotBarTest, ANarrowWindowKeepsEveryButtonInView) {
    frame->MoveWindow(0, 0, 600, 500);
    Settle();
    const int height = bar.GetWidget()->height();
    // The exact number of rows is left open; there must be more than one, and only whole rows.
    EXPECT_GT(height, 42);
    EXPECT_EQ(height % 42, 0);
    const QWidget* window = frame->GetWidget();
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        const QWidget* button = Widget(position);
        // The button's last pixel column, so being below the window's width means nothing is cut
        // off.
        const QPoint right = button->mapTo(window, QPoint(button->width() - 1, 0));
        EXPECT_LT(right.x(), window->width()) << position;
    }
    frame->MoveWindow(0, 0, 1200, 600);
    Settle();
    EXPECT_EQ(bar.GetWidget()->height(), 42);
}

TEST_F(HotBarTest, TheBarAfterTheLastButtonIsNotWhite) {
    const QImage image = bar.GetWidget()->grab().toImage();
    // The first column past the last button and its gap, x = 1023.
    const int x = 1 + 73 * kHotBarButtonCount;
    ASSERT_LT(x, image.width());
    EXPECT_NE(image.pixel(x, 20) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(HotBarTest, EachButtonDrawsItsUpPressedAndDisabledPictures) {
    // The pictures differ by state.
    const Looks looks = TextButtonLooks();
    ASSERT_EQ(looks.up.size(), QSize(72, 38));
    EXPECT_NE(looks.up, looks.disabled);
    EXPECT_NE(looks.up, looks.down);
    // Every button has its own picture.
    for (int position = 1; position < kHotBarButtonCount; ++position) {
        EXPECT_NE(Widget(position)->grab().toImage(), Widget(0)->grab().toImage()) << position;
    }
}

TEST_F(HotBarTest, AButtonCheckedByItsUpdateHandlerIsDrawnPressed) {
    // Taken before any update runs, while the button is still up and enabled.
    const Looks looks = TextButtonLooks();
    auto* handlers = new CheckingFrame;
    ASSERT_TRUE(handlers->Create(nullptr, "Handlers", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                                 nullptr, 0));
    struct Step {
        const char* what;
        BOOL enabled;
        int check;
        // A reference into looks, which therefore has to outlive the steps.
        const QImage& drawn;
    };
    // The check stays set through the first three steps: disabling hides the pressed picture, and
    // enabling brings it back without a new check.
    const Step steps[] = {
        {"checked", TRUE, 1, looks.down},
        {"checked but disabled", FALSE, 1, looks.disabled},
        {"enabled again", TRUE, 1, looks.down},
        {"cleared", TRUE, 0, looks.up},
    };
    for (const Step& step : steps) {
        handlers->enabled = step.enabled;
        handlers->check = step.check;
        bar.OnUpdateCmdUI(handlers, TRUE);
        EXPECT_EQ(Widget(1)->grab().toImage(), step.drawn) << step.what;
    }
    handlers->DestroyWindow();
    QCoreApplication::sendPostedEvents();
}

TEST_F(HotBarTest, AClickSendsTheButtonsCommandToTheFrame) {
    // Clicked in reverse order of position, so the comparison also proves that commands arrive in
    // click order.
    Widget(12)->click();
    Widget(0)->click();
    EXPECT_EQ(frame->commands, (std::vector<UINT>{1877, 32805}));
}

} // namespace

TEST_F(HotBarTest, EachButtonTellsWhatItDoesInItsTooltip) {
    // A second bar is needed because the fixture's is created without CBRS_TOOLTIPS. It takes its
    // own control ID beside the first.
    CHotBar tipped;
    ASSERT_TRUE(
        tipped.Create(frame, IDD_HOTBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, 0xE806));
    for (int position = 0; position < kHotBarButtonCount; ++position) {
        EXPECT_FALSE(tipped.Button(position).GetWidget()->toolTip().isEmpty()) << position;
    }
    EXPECT_EQ(tipped.Button(13).GetWidget()->toolTip(), QString::fromUtf8("印刷"));
    // The local bar's window is destroyed here, before the object goes out of scope and before
    // TearDown destroys the parent frame.
    tipped.DestroyWindow();
}
