// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): in the running program 挿入 > 文字 opens the text settings sheet, whose フチ取り tab
// is chosen, given a second, wider ring, and photographed over the main window. Skipped
// otherwise.
#include "AppFixture.h"
#include "dialogs/FontSheet.h"
#include "platform/ui/PropertySheet.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontOutlinePageTemplate.h"
#include "view/VexaroView.h"

#include <cstdlib>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>

namespace {

// The picture is taken inside the insert command: an answerer set beforehand fills in the text
// sheet, saves the image and ends the sheet with OK, and the flag it sets is checked once the
// command returns.
class OutlinePageScreenshot : public AppFixture {};

// Handling one event can post others, such as paints, so a single pass may leave the sheet half
// drawn.
void Settle() {
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST_F(OutlinePageScreenshot, TheNewTextSheetOnItsOutlineTab) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    ASSERT_NE(Frame(), nullptr);
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    bool saved = false;
    // The answerer holds saved by reference, so it must not stay set after this test returns.
    CPropertySheet::Answerer old =
        CPropertySheet::SetAnswerer([&saved, dir](CPropertySheet& shown) -> INT_PTR {
            auto& sheet = dynamic_cast<CFontSheet&>(shown);
            sheet.ShowWindow(SW_SHOW);
            sheet.TextPage().SetDlgItemText(IDC_FONT_TEXT, SJ("春のセール"));
            sheet.SetActivePage(&sheet.OutlinePage());
            CFontOutlinePage& page = sheet.OutlinePage();
            // CheckRadioButton and SetDlgItemText do not send BN_CLICKED, so the page's click
            // handling has to be set off by hand.
            const auto click = [&page](int id) {
                page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
            };
            page.CheckRadioButton(IDC_OUTLINE_SINGLE, IDC_OUTLINE_MULTIPLE, IDC_OUTLINE_MULTIPLE);
            click(IDC_OUTLINE_MULTIPLE);
            page.SetDlgItemText(IDC_OUTLINE_WIDTH, "6");
            click(IDC_OUTLINE_ADD);
            // Typed after the add, so that 6 stays with the first ring and 14 goes to the new one.
            page.SetDlgItemText(IDC_OUTLINE_WIDTH, "14");
            click(IDC_OUTLINE_JOIN_BEVEL);
            Settle();
            // Window 0 is the whole screen, which brings in the main window behind the sheet; save
            // gives false if the file cannot be written.
            saved = QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromStdString(std::string(dir) + "/text-sheet-outline-app.png"));
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return INT_PTR{IDOK};
        });
    view->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0);
    CPropertySheet::SetAnswerer(old);
    EXPECT_TRUE(saved);
}

} // namespace
