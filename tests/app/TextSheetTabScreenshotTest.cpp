// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): in the running program 挿入 > 文字 opens the text settings sheet, one of whose tabs is
// chosen, given settings a user would make, and photographed over the main window: the 文字設定
// tab set to vertical, bold and centred; the フチ取り tab given a second, wider ring; the 枠線 tab
// at actual size with its preview scrolled by its bars. Skipped otherwise.
#include "AppFixture.h"
#include "dialogs/FontLinePage.h"
#include "dialogs/FontSheet.h"
#include "platform/ui/PropertySheet.h"
#include "resources/FontInputPageTemplate.h"
#include "resources/FontOutlinePageTemplate.h"
#include "resources/FontStylePageTemplate.h"
#include "view/VexaroView.h"

#include <cstdlib>
#include <functional>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>

namespace {

class TextSheetTabScreenshot : public AppFixture {};

void Settle() {
    for (int i = 0; i < 30; ++i) {
        QCoreApplication::processEvents();
    }
}

void Click(CWnd& page, int id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

void ArrangeCharacterTab(CFontSheet& sheet) {
    CFontStylePage& page = sheet.CharacterPage();
    sheet.SetActivePage(&page);
    page.CheckRadioButton(IDC_STYLE_VERTICAL, IDC_STYLE_HORIZONTAL, IDC_STYLE_VERTICAL);
    Click(page, IDC_STYLE_VERTICAL);
    page.CheckDlgButton(IDC_STYLE_BOLD, BST_CHECKED);
    Click(page, IDC_STYLE_BOLD);
    Click(page, IDC_STYLE_ALIGN_FIRST + 1);
}

void ArrangeOutlineTab(CFontSheet& sheet) {
    CFontOutlinePage& page = sheet.OutlinePage();
    sheet.SetActivePage(&page);
    page.CheckRadioButton(IDC_OUTLINE_SINGLE, IDC_OUTLINE_MULTIPLE, IDC_OUTLINE_MULTIPLE);
    Click(page, IDC_OUTLINE_MULTIPLE);
    page.SetDlgItemText(IDC_OUTLINE_WIDTH, "6");
    Click(page, IDC_OUTLINE_ADD);
    page.SetDlgItemText(IDC_OUTLINE_WIDTH, "14");
    Click(page, IDC_OUTLINE_JOIN_BEVEL);
}

// The preview's bars scroll it a page right and a line down.
void ArrangeBorderTabAtActualSize(CFontSheet& sheet) {
    CFontLinePage& page = sheet.LinePage();
    sheet.SetActivePage(&page);
    page.CheckDlgButton(IDC_FONT_ACTUAL_SIZE, BST_CHECKED);
    Click(page, IDC_FONT_ACTUAL_SIZE);
    page.UpdateWindow();
    const struct {
        UINT message;
        int bar;
        UINT code;
    } moves[] = {{WM_HSCROLL, IDC_FONT_PREVIEW_HSCROLL, SB_PAGERIGHT},
                 {WM_VSCROLL, IDC_FONT_PREVIEW_VSCROLL, SB_LINEDOWN}};
    for (const auto& move : moves) {
        page.SendMessage(move.message, MAKEWPARAM(move.code, 0),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(move.bar)));
    }
}

TEST_F(TextSheetTabScreenshot, TheNewTextSheetOnItsTabs) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    ASSERT_NE(Frame(), nullptr);
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    struct Shot {
        const char* file;
        std::function<void(CFontSheet&)> arrange;
    };
    const Shot shots[] = {
        {"text-sheet-character-app.png", ArrangeCharacterTab},
        {"text-sheet-outline-app.png", ArrangeOutlineTab},
        {"text-sheet-border-actual-size-app.png", ArrangeBorderTabAtActualSize},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        bool saved = false;
        CPropertySheet::Answerer old =
            CPropertySheet::SetAnswerer([&saved, &shot, dir](CPropertySheet& shown) -> INT_PTR {
                auto& sheet = dynamic_cast<CFontSheet&>(shown);
                sheet.ShowWindow(SW_SHOW);
                sheet.TextPage().SetDlgItemText(IDC_FONT_TEXT, SJ("春のセール"));
                shot.arrange(sheet);
                Settle();
                saved = QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString::fromStdString(std::string(dir) + "/" + shot.file));
                sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                return INT_PTR{IDOK};
            });
        view->SendMessage(WM_COMMAND, ID_INSERT_TEXT, 0);
        CPropertySheet::SetAnswerer(old);
        EXPECT_TRUE(saved);
    }
}

} // namespace
