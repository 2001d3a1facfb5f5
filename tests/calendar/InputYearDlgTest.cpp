// The year and month entry of the bulk change: the values both ways and the refusal of a year
// outside 2001 to 2037.
#include "calendar/InputYearDlg.h"

#include "platform/ui/SpinButtonCtrl.h"
#include "resources/InputYearDialogTemplate.h"
#include "view/BlockViewFixture.h"

#include <gtest/gtest.h>

namespace {

// Drives the dialog without a user: Open stores year and month in the dialog before creating it,
// the tests then change controls and send IDOK, and the result is read back from the same members.
// Message texts are collected in the recorder, which is declared first and so outlives the dialog.
class InputYearDlgTest : public ::testing::Test {
protected:
    void Open(int year, int month) {
        dialog.year = year;
        dialog.month = month;
        ASSERT_TRUE(dialog.Create(IDD_INPUT_YEAR));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // No event loop runs here, so deletions that Qt has postponed are delivered by hand before
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MessageRecorder messages;
    CInputYearDlg dialog;
};

} // namespace

TEST_F(InputYearDlgTest, TheValuesGoToTheControls) {
    Open(2019, 5);
    CString text;
    dialog.GetDlgItemText(IDC_INPUT_YEAR, text);
    EXPECT_EQ(text, CString("2019"));
    // Month m is the button at first + m - 1, so May is at offset 4.
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_INPUT_MONTH_FIRST + 4), 1u);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_INPUT_MONTH_FIRST), 0u);
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_INPUT_YEAR_SPIN));
    ASSERT_NE(spin, nullptr);
    dialog.SetDlgItemText(IDC_INPUT_YEAR, "2037");
    // A step up from the last allowed year must leave it unchanged.
    spin->Step(true);
    dialog.GetDlgItemText(IDC_INPUT_YEAR, text);
    EXPECT_EQ(text, CString("2037"));
}

TEST_F(InputYearDlgTest, AYearOutsideTheTablesIsRefusedAndTheDialogStays) {
    Open(2019, 5);
    for (const char* text : {"2000", "2038", "", "abc", "99999999999999"}) {
        // Cleared so that each text must produce exactly one message.
        messages.texts.clear();
        dialog.SetDlgItemText(IDC_INPUT_YEAR, text);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(messages.texts,
                  std::vector<std::string>{"年は 2001 ～ 2037 までの間で指定して下さい。"})
            << text;
        EXPECT_TRUE(dialog.IsWindowVisible()) << text;
    }
}

TEST_F(InputYearDlgTest, OkReturnsTheYearAndTheChosenMonth) {
    Open(2019, 5);
    dialog.SetDlgItemText(IDC_INPUT_YEAR, "2037");
    dialog.CheckRadioButton(IDC_INPUT_MONTH_FIRST, IDC_INPUT_MONTH_LAST, IDC_INPUT_MONTH_FIRST + 2);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(dialog.year, 2037);
    EXPECT_EQ(dialog.month, 3);
    EXPECT_FALSE(dialog.IsWindowVisible());
}
