// The anchor pickers: where they open beside their button, the anchor a click returns at once,
// Esc, and an initial anchor out of range.
#include "dialogs/PositionDlg.h"

#include "dialogs/Position5WeekDlg.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"
#include "resources/PositionDialogTemplates.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Checks the placement rule as plain arithmetic, then both picker dialogs with a click or Esc
// played in place of the user. DoModal enters ClickedPicker's RunModalLoop, which notes the
// window's place and the checked anchor before sending its command, because the window may be gone
// afterwards. The test compares those notes with the opener button's rectangle and the expected
// anchor. The fixture supplies a real owner window and button, since a picker is placed by its
// opener.
TEST(AnchorPickerOrigin, BelowTheButtonUnlessTheScreenEnds) {
    struct Case {
        CRect button;
        int screenHeight;
        CPoint origin;
    };
    // The picker is 120 high: from a button bottom of 648 it ends at 768 and still fits, but from
    // 649 it would end at 769, so it goes above, at 629 - 120 = 509.
    const Case cases[] = {
        {{40, 100, 80, 120}, 768, {40, 120}},
        {{40, 700, 80, 720}, 768, {40, 580}}, // 720 + 120 runs past the bottom
        {{40, 628, 80, 648}, 768, {40, 648}}, // ends exactly at the bottom
        {{40, 629, 80, 649}, 768, {40, 509}},
    };
    for (const Case& c : cases) {
        const CPoint p = AnchorPickerOrigin(c.button, CSize(90, 120), c.screenHeight);
        EXPECT_EQ(p.x, c.origin.x) << c.button.top;
        EXPECT_EQ(p.y, c.origin.y) << c.button.top;
    }
}

// Runs the picker as a user would: looks where it opened, then clicks one anchor (or Esc).
template <class Base>
class ClickedPicker : public Base {
public:
    // The click is an anchor number counted from IDC_ANCHOR_FIRST, and a negative one stands for
    // Esc.
    ClickedPicker(CWnd* opener, int click) : Base(opener, nullptr), m_click(click) {}

    // Stays at -1 if no button is checked, a value that no case accepts.
    int checkedOnOpen = -1;
    CRect openedAt;

protected:
    void RunModalLoop() override {
        // The base class depends on the template parameter, so its members are found only through
        // this.
        this->GetWindowRect(&openedAt);
        for (int id = IDC_ANCHOR_FIRST; id <= IDC_ANCHOR_DIAGONAL; ++id) {
            if (this->IsDlgButtonChecked(id) == BST_CHECKED) {
                checkedOnOpen = id - IDC_ANCHOR_FIRST;
            }
        }
        if (m_click < 0) {
            this->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        } else {
            const int id = IDC_ANCHOR_FIRST + m_click;
            // The button is checked before the command goes out, as with a real click, so that a
            // handler reading the radio group finds the new anchor.
            this->CheckRadioButton(IDC_ANCHOR_FIRST, IDC_ANCHOR_DIAGONAL, id);
            this->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        }
    }

private:
    int m_click;
};

class AnchorPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_owner.Create(nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                   nullptr, 0));
        ASSERT_TRUE(m_button.Create(SJ("位置"), BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE,
                                    CRect(20, 30, 80, 50), &m_owner, 100));
    }
    void TearDown() override {
        // The button is a child of the owner, so its window goes with it.
        m_owner.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CRect ButtonRect() {
        CRect r;
        m_button.GetWindowRect(&r);
        return r;
    }

    CWnd m_owner;
    CButton m_button;
};

TEST_F(AnchorPickerTest, AClickReturnsItsAnchorAtOnce) {
    struct Case {
        bool fiveWeek;
        int initial;
        int click;
        int checkedOnOpen;
        INT_PTR result;
        int anchor;
    };
    // The first picker accepts 0 to 8, so 9 and -1 open on anchor 0; the five-week one also
    // accepts 9, and there 10 falls back to 0. A click of -1 is Esc.
    const Case cases[] = {
        {false, 4, 8, 4, IDOK, 8},      {false, 9, 0, 0, IDOK, 0}, {false, -1, 3, 0, IDOK, 3},
        {false, 2, -1, 2, IDCANCEL, 2}, {true, 9, 9, 9, IDOK, 9},  {true, 10, 5, 0, IDOK, 5},
        {true, 7, -1, 7, IDCANCEL, 7},
    };
    for (const Case& c : cases) {
        // A generic lambda, because the two pickers are separate types but go through the same
        // checks.
        const auto run = [&](auto& picker) {
            picker.selectedAnchor = c.initial;
            EXPECT_EQ(picker.DoModal(), c.result) << c.initial << " " << c.click;
            EXPECT_EQ(picker.checkedOnOpen, c.checkedOnOpen) << c.initial;
            if (c.result == IDOK) {
                EXPECT_EQ(picker.selectedAnchor, c.anchor) << c.click;
            }
            EXPECT_EQ(picker.openedAt.left, ButtonRect().left);
            EXPECT_EQ(picker.openedAt.top, ButtonRect().bottom);
        };
        if (c.fiveWeek) {
            ClickedPicker<CPosition5WeekDlg> picker(&m_button, c.click);
            run(picker);
        } else {
            ClickedPicker<CPositionDlg> picker(&m_button, c.click);
            run(picker);
        }
    }
}

TEST_F(AnchorPickerTest, NearTheScreenBottomItOpensAboveTheButton) {
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The button ends 50 below the owner's top, which leaves 60 - 50 = 10 pixels under it, too few
    // for the picker.
    m_owner.MoveWindow(0, screenHeight - 60, 300, 60);
    ClickedPicker<CPosition5WeekDlg> picker(&m_button, 4);
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.openedAt.bottom, ButtonRect().top);
    EXPECT_EQ(picker.openedAt.left, ButtonRect().left);
}

} // namespace
