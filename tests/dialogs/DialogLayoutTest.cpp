// The position page, both anchor pickers and the style name dialog at the IPA fonts' metrics:
// no text is cut off. With VX_SCREENSHOT_DIR set the pictures are saved there.
#include "dialogs/Position5WeekDlg.h"
#include "dialogs/PositionDlg.h"
#include "dialogs/PositionPage.h"
#include "dialogs/SampleText.h"
#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowStyles.h"
#include "print/DialogTestSupport.h"
#include "resources/PositionDialogTemplates.h"
#include "resources/SampleTextDialogTemplate.h"
#include "support/ClippedTexts.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

void ExpectWhole(CWnd& wnd, const char* name) {
    wnd.ShowWindow(SW_SHOW);
    const std::vector<std::string> clipped = ClippedTexts(wnd.GetWidget());
    EXPECT_TRUE(clipped.empty()) << name << ": " << ::testing::PrintToString(clipped);
    SaveScreenshot(wnd, name);
    wnd.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DialogsLayout, PositionPageShowsEveryTextWhole) {
    CPositionPage page;
    page.leftText = "12.5";
    page.topText = "30.0";
    page.widthText = "100.0";
    page.heightText = "50.0";
    page.angleText = "45";
    page.noPrint = 1;
    CPropertySheet sheet(SJ("文字の設定"));
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    ExpectWhole(sheet, "position-page.png");
}

TEST(DialogsLayout, AnchorPickersShowEveryTextWhole) {
    CPositionDlg picker(nullptr, nullptr);
    picker.selectedAnchor = 4;
    ASSERT_TRUE(picker.Create(IDD_POSITION_ANCHOR));
    ExpectWhole(picker, "anchor-picker.png");
    CPosition5WeekDlg fiveWeek(nullptr, nullptr);
    fiveWeek.selectedAnchor = 9;
    ASSERT_TRUE(fiveWeek.Create(IDD_POSITION_ANCHOR_5WEEK));
    ExpectWhole(fiveWeek, "anchor-picker-5week.png");
}

TEST(DialogsLayout, SampleTextShowsEveryTextWhole) {
    CSampleText dialog;
    dialog.name = SJ("春の飾り");
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE_TEXT));
    ExpectWhole(dialog, "sample-text.png");
}

} // namespace
