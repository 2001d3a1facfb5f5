// The position page: keep-aspect coupling of width and height, the millimetre steppers, the
// angle's edit, spinner and slider, the hidden size and rotation controls, and leaving the page
// with an angle, a place or a size out of range.
#include "dialogs/PositionPage.h"

#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "print/DialogTestSupport.h"
#include "resources/PositionDialogTemplates.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Checks the size arithmetic through static functions, then the page itself inside a property
// sheet with a second page to move to. Fill sets the page's texts before Open creates the sheet;
// after that SetDlgItemText acts like typing and sets off the page's coupling and clamping, unless
// initialised is 0. SetActivePage(1) tries to leave: either it succeeds, or page 0 stays active
// and one message is recorded. Place, size, angle and cellOrigin together decide whether a place
// is accepted.
TEST(PositionPageSize, CoupledTextsKeepTheProportion) {
    struct Case {
        double typed;
        double otherOverTyped;
        double typedOverOther;
        const char* text;
    };
    // The results follow typed * otherOverTyped / typedOverOther, so 81 * 1 / 2 gives 40.5, and
    // whole numbers are written without a decimal. A zero first factor gives 0, while a zero
    // divisor gives the typed value back, 5 for 5.
    const Case cases[] = {
        {80, 1.0, 2.0, "40"},                           // width of a 100 x 50 page
        {81, 1.0, 2.0, "40.5"},   {30, 2.0, 1.0, "60"}, // height of the same page
        {10, 3.0, 1.0, "30"},                           // width of a 10 x 30 page
        {33.3, 1.0, 3.0, "11.1"}, {12, 0.0, 1.0, "0"},  // a page opened at width 0
        {5, 1.0, 0.0, "5"},                             // a page opened at height 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPositionPage::SizeText(
                      CPositionPage::CoupledSize(c.typed, c.otherOverTyped, c.typedOverOther)),
                  CString(c.text))
            << c.typed;
    }
}

TEST(PositionPageSize, FarOffSizesSaturateInsteadOfOverflowing) {
    // The limits are those of a 32-bit integer counting tenths: 2147483647 tenths read
    // 214748364.7, and the lowest value, -2147483648, reads -214748364.8.
    EXPECT_EQ(CPositionPage::SizeText(1e300), CString("214748364.7"));
    EXPECT_EQ(CPositionPage::SizeText(-1e300), CString("-214748364.8"));
}

class PositionPageTest : public ::testing::Test {
protected:
    void TearDown() override {
        // If the sheet was never created there is no window to destroy.
        if (m_sheet.GetSafeHwnd()) {
            m_sheet.DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Open() {
        // Leaves out the Apply button; the flag has to be set before Create uses the header.
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        m_sheet.AddPage(&m_page);
        m_sheet.AddPage(&m_other);
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.ShowWindow(SW_SHOW);
    }
    void Fill(const char* width, const char* height, const char* angle = "0") {
        // The place is the same in each test that uses Fill, and the stepper results 10.1, 19.9
        // and 22.1 build on it.
        m_page.leftText = "10.0";
        m_page.topText = "20.0";
        m_page.widthText = width;
        m_page.heightText = height;
        m_page.angleText = angle;
    }
    CString Text(int id) {
        CString text;
        m_page.GetDlgItemText(id, text);
        return text;
    }
    bool Visible(int id) { return m_page.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    CSpinButtonCtrl* Spin(int id) { return dynamic_cast<CSpinButtonCtrl*>(m_page.GetDlgItem(id)); }
    CSliderCtrl* Slider() {
        return dynamic_cast<CSliderCtrl*>(m_page.GetDlgItem(IDC_POSITION_ANGLE_SLIDER));
    }

    CPositionPage m_page;
    // A plain page that borrows the same template, there only to give the sheet somewhere to go
    // when the position page is left.
    CPropertyPage m_other{IDD_POSITION_PAGE};
    // Declared after the pages, so it is destroyed first, while the pages added to it still exist.
    CPropertySheet m_sheet{"sheet"};
};

TEST_F(PositionPageTest, KeepAspectWritesTheOtherSizeOnce) {
    Fill("100.0", "50.0");
    m_page.keepAspect = 1;
    Open();
    struct Step {
        int edit;
        const char* typed;
        int other;
        const char* expected;
    };
    // The steps build on one another in one open page, and the 100 to 50 proportion holds
    // throughout. 80.05 / 2 = 40.025 is shown in tenths as 40, and doubling that would turn the
    // typed text into 80.
    const Step steps[] = {
        {IDC_POSITION_WIDTH, "80", IDC_POSITION_HEIGHT, "40"},
        {IDC_POSITION_WIDTH, "81", IDC_POSITION_HEIGHT, "40.5"},
        {IDC_POSITION_HEIGHT, "30", IDC_POSITION_WIDTH, "60"},
        {IDC_POSITION_WIDTH, "60", IDC_POSITION_HEIGHT, "30"},
        // Written back from "40", the width would lose what is being typed.
        {IDC_POSITION_WIDTH, "80.05", IDC_POSITION_HEIGHT, "40"},
    };
    for (const Step& s : steps) {
        m_page.SetDlgItemText(s.edit, s.typed);
        EXPECT_EQ(Text(s.other), CString(s.expected)) << s.typed;
        // The written field did not write back into the one being typed in.
        EXPECT_EQ(Text(s.edit), CString(s.typed));
    }
}

TEST_F(PositionPageTest, WithoutKeepAspectTheSizesAreIndependent) {
    Fill("100.0", "50.0");
    Open();
    m_page.SetDlgItemText(IDC_POSITION_WIDTH, "80");
    // The text is still written 50.0, just as it was given, so the height was not even rewritten
    // with the same value.
    EXPECT_EQ(Text(IDC_POSITION_HEIGHT), CString("50.0"));
}

TEST_F(PositionPageTest, SteppersMoveATenthAndRestAtFifty) {
    Fill("12.3", "7");
    Open();
    struct Case {
        int spin;
        int edit;
        bool up;
        const char* expected;
    };
    const Case cases[] = {
        {IDC_POSITION_WIDTH_SPIN, IDC_POSITION_WIDTH, true, "12.4"},
        {IDC_POSITION_HEIGHT_SPIN, IDC_POSITION_HEIGHT, false, "6.9"},
        {IDC_POSITION_LEFT_SPIN, IDC_POSITION_LEFT, true, "10.1"},
        {IDC_POSITION_TOP_SPIN, IDC_POSITION_TOP, false, "19.9"},
    };
    for (const Case& c : cases) {
        Spin(c.spin)->Step(c.up);
        EXPECT_EQ(Text(c.edit), CString(c.expected)) << c.spin;
        // The spinner goes back to the middle after a click, so it has room in both directions
        // however often it is used.
        EXPECT_EQ(Spin(c.spin)->GetPos(), 50) << c.spin;
    }
    // Far more clicks than the range holds still step.
    for (int i = 0; i < 120; ++i) {
        Spin(IDC_POSITION_LEFT_SPIN)->Step(true);
    }
    // The case above left 10.1 here, and 120 steps of a tenth add 12.
    EXPECT_EQ(Text(IDC_POSITION_LEFT), CString("22.1"));
}

TEST_F(PositionPageTest, AngleTextIsClampedAndDrivesTheSlider) {
    Fill("10", "10", "30");
    Open();
    EXPECT_EQ(Slider()->GetPos(), 30);
    EXPECT_EQ(Spin(IDC_POSITION_ANGLE_SPIN)->GetPos(), 30);
    struct Case {
        const char* typed;
        const char* text;
        int slider;
    };
    // Anything above 359 becomes 359, even 360, and a negative angle becomes 0. 89.5 keeps its
    // text, while the slider, which holds whole degrees, goes to 90.
    const Case cases[] = {
        {"400", "359", 359}, {"-5", "0", 0},   {"89.5", "89.5", 90},
        {"360", "359", 359}, {"45", "45", 45},
    };
    for (const Case& c : cases) {
        m_page.SetDlgItemText(IDC_POSITION_ANGLE, c.typed);
        EXPECT_EQ(Text(IDC_POSITION_ANGLE), CString(c.text)) << c.typed;
        EXPECT_EQ(Slider()->GetPos(), c.slider) << c.typed;
    }
    Slider()->SetPos(180);
    // Moving the slider from code does not notify the page, so the scroll message of a drag is
    // sent by hand.
    m_page.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 180),
                       reinterpret_cast<LPARAM>(static_cast<CWnd*>(Slider())));
    EXPECT_EQ(Text(IDC_POSITION_ANGLE), CString("180"));
}

TEST_F(PositionPageTest, FixedSizeAndNoRotationHideTheirControls) {
    Fill("25.5", "12.0");
    // Set before Open, so the page comes up with the plain size texts in place of the edits and
    // without the angle controls.
    m_page.sizeEditable = 0;
    m_page.angleEditable = 0;
    Open();
    EXPECT_EQ(Text(IDC_POSITION_WIDTH_TEXT), CString("25.5"));
    EXPECT_EQ(Text(IDC_POSITION_HEIGHT_TEXT), CString("12.0"));
    for (const int id : {IDC_POSITION_WIDTH_TEXT, IDC_POSITION_HEIGHT_TEXT, IDC_POSITION_LEFT}) {
        EXPECT_TRUE(Visible(id)) << id;
    }
    // The angle's frame, labels and end marks must go with its edit, or they would stand around
    // nothing.
    for (const int id :
         {IDC_POSITION_WIDTH, IDC_POSITION_WIDTH_SPIN, IDC_POSITION_HEIGHT,
          IDC_POSITION_HEIGHT_SPIN, IDC_POSITION_ANGLE_GROUP, IDC_POSITION_ANGLE,
          IDC_POSITION_ANGLE_SPIN, IDC_POSITION_ANGLE_SLIDER, IDC_POSITION_ANGLE_LABEL,
          IDC_POSITION_DEGREES, IDC_POSITION_ANGLE_MIN, IDC_POSITION_ANGLE_MAX}) {
        EXPECT_FALSE(Visible(id)) << id;
    }
}

TEST_F(PositionPageTest, AnAngleOutOfRangeKeepsThePage) {
    Fill("10", "10", "0");
    CWnd caller;
    ASSERT_TRUE(
        caller.Create(nullptr, "caller", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    // The page hides this window while it is the active one and shows it again once it is left; a
    // refused attempt to leave must keep it hidden.
    m_page.hiddenWhileActive = &caller;
    Open();
    EXPECT_FALSE(caller.IsWindowVisible());
    AnsweredMessages messages;
    // The edit itself clamps what is typed, so the text is put behind its back.
    m_page.angleText = "361";
    m_page.noPrint = 1;
    // Copies the members into the controls, so that noPrint is still 1 when leaving reads the
    // controls back.
    m_page.UpdateData(FALSE);
    // While this is 0 the edit's handler does not turn 361 into 359, and the check made on leaving
    // gets to see a value out of range.
    m_page.initialised = 0;
    m_page.SetDlgItemText(IDC_POSITION_ANGLE, "361");
    m_page.initialised = 1;
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "角度は 0～360°の範囲で指定してください。");
    EXPECT_FALSE(caller.IsWindowVisible());

    // With initialised back at 1 the edit clamps 360 to 359 as it is set, so leaving succeeds and
    // 359 is what the page keeps.
    m_page.SetDlgItemText(IDC_POSITION_ANGLE, "360");
    EXPECT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_TRUE(caller.IsWindowVisible());
    EXPECT_EQ(m_page.angleText, CString("359"));
    EXPECT_EQ(m_page.noPrint, 1);
    caller.DestroyWindow();
}

// On a user paper of 1030 x 1456 mm the page counts from the cell's corner at (-5150, -7280)
// units; a value is refused exactly when the part's frame would leave the 100000 units about
// the cell's centre that a saved design can be read back with, and the message names the range.
TEST_F(PositionPageTest, APlaceOrSizeIsRefusedOnlyWhereASavedDesignCouldNotBeReadBack) {
    // A millimetre is 10 units. For a part 10 wide the right edge gives (100000 + 5150) / 10 - 10
    // = 10505 and the left edge (-100000 + 5150) / 10 = -9485.
    const struct {
        const char* name;
        // Kept as text so that 1e400, too large for a double, can be tried; it gets the ordinary
        // range message.
        const char* x;
        // The same sum with 7280 gives -9272 to 10718 for a height of 10.
        const char* y;
        // 20000 mm is the whole span of 200000 units, so such a part fits at one place only and
        // the message names -9485 at both ends.
        const char* width;
        const char* height;
        // The upright limits fit a part centred 5 mm right of x, half its height, reaching half
        // its width of 2000 each way: 9510 + 5 + 1000 = 10515, the right edge, and -8490 + 5 -
        // 1000 = -9485, the left.
        const char* angle;
        const char* message; // null: the page is left
    } cases[] = {
        {"a part 1200 mm down the paper", "10", "1200", "10", "10", "0", nullptr},
        {"a part as large as the paper", "0", "0", "1030", "1456", "0", nullptr},
        {"the last place to the right", "10505", "20", "10", "10", "0", nullptr},
        {"a tenth further right", "10505.1", "20", "10", "10", "0",
         "位置は -9485～10505mm の範囲で指定してください。"},
        {"a tenth above the first place up", "10", "-9272.1", "10", "10", "0",
         "位置は -9272～10718mm の範囲で指定してください。"},
        {"X beyond any number", "1e400", "20", "10", "10", "0",
         "位置は -9485～10505mm の範囲で指定してください。"},
        {"a width no design holds", "10", "20", "20000.1", "10", "0",
         "大きさは 0～20000mm の範囲で指定してください。"},
        {"a negative height", "10", "20", "10", "-5", "0",
         "大きさは 0～20000mm の範囲で指定してください。"},
        {"a width that fits only at the first place", "10", "20", "20000", "10", "0",
         "位置は -9485～-9485mm の範囲で指定してください。"},
        {"turned upright, a long part reaches further", "9510", "20", "2000", "10", "90", nullptr},
        {"turned upright, a tenth further", "9510.1", "20", "2000", "10", "90",
         "位置は -8490～9510mm の範囲で指定してください。"},
    };
    Fill("10", "10", "0");
    m_page.cellOrigin = {-5150.0, -7280.0};
    Open();
    for (const auto& c : cases) {
        AnsweredMessages messages;
        // Keeps the handlers quiet until all five texts are in, so the check on leaving sees them
        // exactly as listed.
        m_page.initialised = 0;
        m_page.SetDlgItemText(IDC_POSITION_LEFT, c.x);
        m_page.SetDlgItemText(IDC_POSITION_TOP, c.y);
        m_page.SetDlgItemText(IDC_POSITION_WIDTH, c.width);
        m_page.SetDlgItemText(IDC_POSITION_HEIGHT, c.height);
        m_page.SetDlgItemText(IDC_POSITION_ANGLE, c.angle);
        m_page.initialised = 1;
        EXPECT_EQ(m_sheet.SetActivePage(1) != FALSE, c.message == nullptr) << c.name;
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.texts.empty()) << c.name;
            // An accepted row has moved to the other page, so the next row needs the position page
            // back; after a refusal it never left.
            EXPECT_TRUE(m_sheet.SetActivePage(0)) << c.name;
            continue;
        }
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0) << c.name;
        ASSERT_EQ(messages.texts.size(), 1u) << c.name;
        EXPECT_EQ(messages.texts[0], c.message) << c.name;
    }
}

// A size shown as plain text is the part's own: only its place is checked against it.
TEST_F(PositionPageTest, ASizeShownAsTextIsNotCheckedButBoundsThePlace) {
    Fill("20000", "10", "0");
    m_page.sizeEditable = 0;
    m_page.cellOrigin = {-5150.0, -7280.0};
    Open();
    AnsweredMessages messages;
    // A part 20000 wide placed here reaches from -100000 to exactly 100000 units. At -9484.9 its
    // right edge would be one unit too far, so leaving is refused.
    m_page.SetDlgItemText(IDC_POSITION_LEFT, "-9485");
    EXPECT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_TRUE(m_sheet.SetActivePage(0));
    m_page.SetDlgItemText(IDC_POSITION_LEFT, "-9484.9");
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "位置は -9485～-9485mm の範囲で指定してください。");
}

} // namespace
