// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): in the running program 挿入 > 文字 opens the text settings sheet, whose 文字設定 tab
// is chosen, set to vertical, bold and centred, and photographed over the main window. Skipped
// otherwise.
#include "AppFixture.h"
#include "dialogs/FontSheet.h"
#include "platform/ui/PropertySheet.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontStylePageTemplate.h"
#include "view/VexaroView.h"

#include <cstdlib>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>

namespace {

class CharacterPageScreenshot : public AppFixture {};

// One round can post further events, such as repaints after a page change, so thirty rounds run;
// none waits for time to pass.
void Settle() {
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST_F(CharacterPageScreenshot, TheNewTextSheetOnItsCharacterTab) {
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
    // Set before the command goes out, because the sheet calls it while SendMessage is still
    // running; saved stays false if no sheet opens.
    CPropertySheet::Answerer old =
        CPropertySheet::SetAnswerer([&saved, dir](CPropertySheet& shown) -> INT_PTR {
            // Any other sheet makes the reference cast throw std::bad_cast.
            auto& sheet = dynamic_cast<CFontSheet&>(shown);
            sheet.ShowWindow(SW_SHOW);
            sheet.TextPage().SetDlgItemText(IDC_FONT_TEXT, SJ("春のセール"));
            sheet.SetActivePage(&sheet.CharacterPage());
            CFontStylePage& page = sheet.CharacterPage();
            // Carries only the notification, not a new check state, so vertical and bold are
            // checked before it is sent.
            const auto click = [&page](int id) {
                page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
            };
            page.CheckRadioButton(IDC_STYLE_VERTICAL, IDC_STYLE_HORIZONTAL, IDC_STYLE_VERTICAL);
            click(IDC_STYLE_VERTICAL);
            page.CheckDlgButton(IDC_STYLE_BOLD, BST_CHECKED);
            click(IDC_STYLE_BOLD);
            click(IDC_STYLE_ALIGN_FIRST + 1);
            Settle();
            // Window 0 is the whole screen, so the main window behind the sheet is in the picture;
            // a missing folder makes save return false.
            saved = QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromStdString(std::string(dir) + "/text-sheet-character-app.png"));
            sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return INT_PTR{IDOK};
        });
    view->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0);
    // The lambda holds a reference to the local saved, so it must not stay installed after this
    // test.
    CPropertySheet::SetAnswerer(old);
    EXPECT_TRUE(saved);
}

} // namespace
