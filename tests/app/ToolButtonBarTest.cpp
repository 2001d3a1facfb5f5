// The tool-button bars' base: controls placed from a table with the bar sized to equal
// margins, five-picture buttons whose look follows the pointer, the mouse, the frame's
// enabling and the bar's checks, and the colour button's swatch.
#include "app/ToolButtonBar.h"

#include "app/ColorToolButton.h"
#include "platform/base/CRect.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"

#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace {

constexpr UINT kTemplate = 64001;
// The ids cover the cases a bar meets: two owner-drawn buttons with pictures, kStill with a
// placement row but no row in kButtons, so that it never becomes a tool button, and an etched
// separator.
constexpr int kFirst = 5001, kSecond = 5002, kStill = 5003, kSeparator = 5004;
constexpr int kMask = 64100;
// One colour per look, so that the drawn look can be read from a pixel.
constexpr const char* kLookColours[5] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#808080"};
// The same colours in the same order as kLookColours, as plain numbers without alpha. The tests
// read index 0 as normal, 3 as checked and 4 as disabled, so both tables must change together.
constexpr QRgb kLookPixels[5] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x808080};

// The bitmaps are built from c_str() of the strings held beside them, so a string must have its
// final text before its bitmap row is filled, and must not be changed afterwards.
struct Pictures {
    std::string svgs[6];
    BitmapResource bitmaps[6];
    Pictures() {
        for (int look = 0; look < 5; ++look) {
            svgs[look] = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='25' "
                                     "height='24'><rect width='25' height='24' fill='") +
                         kLookColours[look] + "'/></svg>";
            // The id follows the look: look 2 becomes 64103, the third picture named in each row
            // of kButtons.
            bitmaps[look] = {static_cast<UINT>(64101 + look), svgs[look].c_str(), 25, 24};
        }
        // Everything opaque.
        svgs[5] = "<svg xmlns='http://www.w3.org/2000/svg' width='25' height='24'><rect "
                  "width='25' height='24' fill='black'/></svg>";
        bitmaps[5] = {kMask, svgs[5].c_str(), 25, 24};
    }
};

// These positions are not the ones the bar ends up with. They matter only where kPlacements says
// -1: the second button keeps its y from here, and kStill keeps its whole rectangle.
const DialogItemTemplate kItems[] = {
    {kFirst, "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 30, 30, 10, 10},
    {kSecond, "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 60, 15, 20, 12},
    {kStill, "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 100, 20, 20, 12},
    {kSeparator, "STATIC", "", SS_ETCHEDVERT | WS_VISIBLE, 0, 0, 1, 12},
};
const DialogTemplate kBar = {kTemplate, WS_CHILD, nullptr, "ＭＳ Ｐゴシック", 9, 0, 0,
                             300,       40,       kItems};

const ControlPlacement kPlacements[] = {
    {kFirst, 8, 12, 25, 24},
    {kSeparator, 36, 12, 2, 25},
    {kSecond, 40, -1, 25, 24}, // keeps its y
    {kStill, -1, -1, -1, -1},  // stays, but counts in the bar's size
};
// The second button has no disabled picture of its own: its normal one stands in.
const ToolButtonImages kButtons[] = {
    {kFirst, {64101, 64102, 64103, 64104, 64105}, kMask},
    {kSecond, {64101, 64102, 64103, 64104, 64999}, kMask},
};

class TestBar : public CToolButtonBar {
public:
    // No test calls this itself, yet all of them count on it having run once Create returns. Four
    // placements but only two picture rows go in, which is why m_buttons is expected to hold two
    // entries.
    void SetupButtons() override { CreateButtons(kPlacements, kButtons, 25, 24); }
};

// A button whose hold on the mouse the test decides.
class HeldButton : public CToolButton {
public:
    // Stands in for a real hold on the mouse, so that the dragged-off case can be tried without a
    // window or mouse events.
    bool held = false;

protected:
    bool HoldsMouse() const override { return held; }
};

// A frame whose update handlers enable and check the first two buttons as a test says.
class CheckingFrame : public CFrameWnd {
public:
    struct Item {
        BOOL enabled = TRUE;
        // A number and not a flag, because the third state, 2 for indeterminate, is tried as well.
        int check = 0;
    };
    Item first, second;

    afx_msg void OnButton() {}
    afx_msg void OnUpdateButton(CCmdUI* ui) {
        // Any id but the first gets the second item. That holds only while the message map sends
        // no more than these two ids here.
        const Item& item = ui->m_nID == static_cast<UINT>(kFirst) ? first : second;
        ui->Enable(item.enabled);
        ui->SetCheck(item.check);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CheckingFrame, CFrameWnd)
ON_COMMAND(kFirst, OnButton)
ON_COMMAND(kSecond, OnButton)
ON_UPDATE_COMMAND_UI(kFirst, OnUpdateButton)
ON_UPDATE_COMMAND_UI(kSecond, OnUpdateButton)
END_MESSAGE_MAP()

class ToolButtonBarTest : public ::testing::Test {
protected:
    // Runs before each test. Pictures and template are registered before the bar is created, as
    // the bar is built from them by id, and the frame comes before the bar because it is the bar's
    // parent.
    void SetUp() override {
        // Static, so that the strings the bitmaps point into stay in place for all tests rather
        // than ending with this call.
        static Pictures pictures;
        for (const BitmapResource& b : pictures.bitmaps) {
            RegisterBitmapResource(b);
        }
        RegisterDialogTemplate(kBar);
        frame = new CFrameWnd;
        ASSERT_TRUE(
            frame->Create(nullptr, "Bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0));
        ASSERT_TRUE(bar.Create(frame, kTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810));
        frame->ShowWindow(SW_SHOW);
        // Lets the pending show and layout events run, so that the tests measure and draw a
        // settled window.
        QCoreApplication::processEvents();
    }
    // The bar's window goes before that of its parent frame, and the posted events run while the
    // application object still exists, since members are destroyed only after this.
    void TearDown() override {
        bar.DestroyWindow();
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents();
    }
    // Gives the rectangle in the bar's client coordinates, the ones kPlacements uses, by way of
    // the screen.
    CRect ClientRectOf(int id) {
        CRect r;
        bar.GetDlgItem(id)->GetWindowRect(&r);
        bar.ScreenToClient(&r);
        return r;
    }
    QRgb Drawn(UINT id) {
        CWnd* button = bar.GetDlgItem(static_cast<int>(id));
        // The whole picture has one colour, so one point inside it tells the look. The mask drops
        // the alpha byte: 0xFFFF0000 becomes 0xFF0000, which compares equal to kLookPixels[0].
        return button->GetWidget()->grab().toImage().pixel(12, 4) & 0xFFFFFF;
    }

    // Declared before the bar, so it is constructed first and destroyed last.
    CWinApp app{"ToolBar"};
    CFrameWnd* frame = nullptr;
    TestBar bar;
};

TEST_F(ToolButtonBarTest, ControlsArePlacedAndTheBarKeepsEqualMargins) {
    // The placement is x, y, width, height, while a rectangle holds edges: 8 + 25 = 33 and 12 + 24
    // = 36.
    EXPECT_EQ(ClientRectOf(kFirst), CRect(8, 12, 33, 36));
    const CRect second = ClientRectOf(kSecond);
    EXPECT_EQ(second.left, 40);
    // The y comes from the template and depends on how its units turn into pixels, so only a lower
    // bound is checked. The size still comes from the placement.
    EXPECT_GT(second.top, 12);
    EXPECT_EQ(second.Size(), CSize(25, 24));
    const CRect still = ClientRectOf(kStill);
    CRect window;
    bar.GetWindowRect(&window);
    // From (8, 12): the bar is 8 wider and 12 taller than the furthest right and bottom edges.
    const int right = std::max(still.right, second.right);
    // 36 is the bottom edge of the first button.
    const int bottom = std::max({still.bottom, second.bottom, 36});
    EXPECT_EQ(window.Width(), right + 8);
    EXPECT_EQ(window.Height(), bottom + 12);
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), window.Size()) << "the frame lays it out so";
}

TEST_F(ToolButtonBarTest, LookFollowsPointerMouseAndCheck) {
    struct Case {
        const char* what;
        // The look left by the previous draw, which counts: disabled turns look 1 into the
        // disabled one, but look 3 stays checked.
        int state;
        BOOL hot;
        bool held;
        UINT itemState;
        int expected;
    };
    const Case cases[] = {
        {"resting", 0, FALSE, false, 0, CToolButton::kNormal},
        {"under the pointer", 0, TRUE, false, 0, CToolButton::kHot},
        {"pressed", 1, TRUE, true, ODS_SELECTED, CToolButton::kPressed},
        {"held and dragged off", 2, TRUE, true, 0, CToolButton::kNormal},
        {"checked under the pointer stays checked", 3, TRUE, false, 0, CToolButton::kChecked},
        {"checked and disabled stays checked", 3, FALSE, false, ODS_DISABLED,
         CToolButton::kChecked},
        {"disabled", 1, TRUE, false, ODS_DISABLED, CToolButton::kDisabled},
    };
    for (const Case& c : cases) {
        // A fresh button for each case, so that no look carries over from the row before. It needs
        // no window, as UpdateState is called directly.
        HeldButton button;
        button.m_nState = c.state;
        button.m_bHot = c.hot;
        button.held = c.held;
        DRAWITEMSTRUCT dis{};
        dis.itemState = c.itemState;
        button.UpdateState(&dis);
        EXPECT_EQ(button.m_nState, c.expected) << c.what;
    }
}

TEST_F(ToolButtonBarTest, CheckAndEnableByIdAndTheFramesEnabling) {
    ASSERT_EQ(bar.m_buttons.size(), 2u);
    EXPECT_TRUE(bar.HasButton(kFirst));
    EXPECT_FALSE(bar.HasButton(kStill));
    // An id without a tool button answers no to every question, even though kStill is a control of
    // the bar.
    EXPECT_FALSE(bar.IsButtonChecked(kStill));
    EXPECT_FALSE(bar.IsButtonEnabled(kStill));
    bar.SetButtonCheck(kStill, TRUE); // ignored

    bar.SetButtonCheck(kFirst, TRUE);
    EXPECT_TRUE(bar.IsButtonChecked(kFirst));
    EXPECT_EQ(Drawn(kFirst), kLookPixels[3]);
    bar.SetButtonCheck(kFirst, FALSE);
    EXPECT_EQ(Drawn(kFirst), kLookPixels[0]);

    bar.EnableButton(kSecond, FALSE);
    EXPECT_FALSE(bar.IsButtonEnabled(kSecond));
    bar.EnableButton(kSecond, TRUE);
    EXPECT_TRUE(bar.IsButtonEnabled(kSecond));

    // The frame's update pass disables a window: the button turns disabled, check or not, and
    // comes back normal.
    bar.SetButtonCheck(kFirst, TRUE);
    bar.GetDlgItem(kFirst)->EnableWindow(FALSE);
    bar.GetDlgItem(kSecond)->EnableWindow(FALSE);
    // This frame has no update handlers and FALSE is passed, so the disabling seen below comes
    // from the EnableWindow calls above.
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_FALSE(bar.IsButtonEnabled(kFirst));
    EXPECT_EQ(Drawn(kFirst), kLookPixels[4]);
    EXPECT_EQ(Drawn(kSecond), kLookPixels[0]) << "a missing picture is the normal one";
    bar.GetDlgItem(kFirst)->EnableWindow(TRUE);
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_TRUE(bar.IsButtonEnabled(kFirst));
    // Being disabled dropped the check set before, so the button comes back normal and not
    // checked.
    EXPECT_FALSE(bar.IsButtonChecked(kFirst));

    CRect r;
    EXPECT_TRUE(bar.GetButtonRect(kFirst, &r));
    EXPECT_EQ(r.Size(), CSize(25, 24));
    EXPECT_FALSE(bar.GetButtonRect(kStill, &r));
    // The rectangle still held the first button's size from the call before, so this shows that a
    // failed call empties it.
    EXPECT_TRUE(CRect(r).IsRectEmpty());
}

TEST_F(ToolButtonBarTest, TheChecksOfUpdateHandlersAreDrawn) {
    // Not the frame the bar stands in: it is only handed to the update pass as the target that
    // answers for the two ids.
    auto* handlers = new CheckingFrame;
    ASSERT_TRUE(handlers->Create(nullptr, "Handlers", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                                 nullptr, 0));
    // One idle pass after another; each row is what the handlers say in that pass.
    struct Step {
        const char* what;
        CheckingFrame::Item first, second;
        QRgb drawnFirst, drawnSecond;
    };
    // The fourth pass draws grey although the handler says checked. The fifth is yellow again
    // because the handler repeats its check in each pass, unlike a check set once through
    // SetButtonCheck.
    const Step steps[] = {
        {"checked", {TRUE, 1}, {TRUE, 0}, kLookPixels[3], kLookPixels[0]},
        {"the check moves over", {TRUE, 0}, {TRUE, 1}, kLookPixels[0], kLookPixels[3]},
        {"indeterminate is checked", {TRUE, 2}, {TRUE, 0}, kLookPixels[3], kLookPixels[0]},
        {"disabled while checked", {FALSE, 1}, {TRUE, 0}, kLookPixels[4], kLookPixels[0]},
        {"enabled again, still checked", {TRUE, 1}, {TRUE, 0}, kLookPixels[3], kLookPixels[0]},
        {"cleared", {TRUE, 0}, {TRUE, 0}, kLookPixels[0], kLookPixels[0]},
    };
    for (const Step& step : steps) {
        handlers->first = step.first;
        handlers->second = step.second;
        bar.OnUpdateCmdUI(handlers, TRUE);
        EXPECT_EQ(Drawn(kFirst), step.drawnFirst) << step.what;
        EXPECT_EQ(Drawn(kSecond), step.drawnSecond) << step.what;
        // Checked means the look here: in the disabled pass the handler's check is 1, yet the
        // expected answer is no.
        EXPECT_EQ(bar.IsButtonChecked(kFirst), step.drawnFirst == kLookPixels[3]) << step.what;
    }
    handlers->DestroyWindow();
    QCoreApplication::sendPostedEvents();
}

TEST_F(ToolButtonBarTest, ColourButtonSwatchIsLightWhenDisabled) {
    CColorToolButton button;
    ASSERT_TRUE(
        button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 25, 24), &bar, 5010));
    button.m_rcSwatch = CRect(3, 14, 22, 20);
    // RGB keeps red in the lowest byte, while the grabbed pixel has blue there, so this blue reads
    // back as 0x0000FF.
    button.m_color = RGB(0, 0, 255);
    const auto swatch = [&] {
        // The point (12, 17) lies inside the swatch, which spans x from 3 to 21 and y from 14 to
        // 19.
        return button.GetWidget()->grab().toImage().pixel(12, 17) & 0xFFFFFF;
    };
    EXPECT_EQ(swatch(), 0x0000FFu);
    button.EnableWindow(FALSE);
    EXPECT_EQ(swatch(), 0xF6F6F9u);
}

} // namespace
