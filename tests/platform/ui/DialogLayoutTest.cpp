// Dialogs and property sheets laid out in dialog units with Japanese captions, at the IPA
// fonts' metrics: no text of a label, button, check box, radio button, group box or tab is cut
// off. With VX_SCREENSHOT_DIR set the test also saves pictures of them there.
#include "platform/base/CodePage.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "support/ClippedTexts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QWidget>

namespace {

// The environment settings dialog as a resource editor would size it for the Windows fonts.
const DialogItemTemplate kSettingsItems[] = {
    {IDC_STATIC, "BUTTON", "編集", BS_GROUPBOX | WS_VISIBLE, 7, 4, 246, 86},
    {1276, "BUTTON", "印刷時に用紙のチェックをする", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 14,
     16, 160, 10},
    {1275, "BUTTON", "多角形の形状を毎回指定する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 14,
     29, 160, 10},
    {1228, "BUTTON", "表示倍率に応じて、グリッドを間引いて表示する",
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 14, 42, 230, 10},
    {1265, "BUTTON", "横置きの用紙の回転方向を逆にする", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
     14, 55, 180, 10},
    {IDC_STATIC, "STATIC", "取り消しの回数", SS_LEFT | WS_VISIBLE, 14, 71, 64, 8},
    {1210, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 80, 69, 30,
     13},
    {1212, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE, 110, 69, 10,
     13},
    {IDC_STATIC, "STATIC", "デフォルトのフォルダ", SS_LEFT | WS_VISIBLE, 7, 98, 90, 8},
    {1143, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 109, 196, 13},
    {1146, "BUTTON", "参照...", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 207, 109, 46, 13},
    {IDC_STATIC, "BUTTON", "印刷", BS_GROUPBOX | WS_VISIBLE, 7, 128, 246, 96},
    {1229, "BUTTON", "イメージの印刷方法を変更する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 14,
     140, 160, 10},
    {1230, "BUTTON", "ビットマップにして印刷する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 14,
     153, 160, 10},
    {1625, "BUTTON", "通常印刷", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 24, 166,
     60, 10},
    {1626, "BUTTON", "高精細印刷", BS_AUTORADIOBUTTON | WS_VISIBLE, 90, 166, 70, 10},
    {1629, "STATIC", "標準的なパフォーマンスで印刷します", SS_LEFT | WS_VISIBLE, 24, 180, 222, 16},
    {1232, "BUTTON", "イメージ選択用のサムネイルを保存する",
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 14, 198, 200, 10},
    {1233, "BUTTON", "イラスト挿入時はデフォルトで白を透明にする",
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 14, 210, 230, 10},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 149, 232, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 203, 232, 50, 14},
};
// The size leaves the margin of 7 units on the right and below: the group boxes end at 7 + 246 =
// 253 of 260, the OK and cancel buttons at 232 + 14 = 246 of 253. Whoever widens or moves an item
// must keep it inside these numbers.
const DialogTemplate kSettings = {9423,       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "環境設定", "ＭＳ Ｐゴシック",
                                  9,          0,
                                  0,          260,
                                  253,        kSettingsItems};

// A label too narrow for its text, to show that the check sees clipping.
const DialogItemTemplate kNarrowItems[] = {
    {IDC_STATIC, "STATIC", "デフォルトのフォルダ", SS_LEFT | WS_VISIBLE, 7, 7, 30, 8},
};
// The label has 30 units where the settings dialog gives the same ten characters 90. It ends at 7
// + 30 = 37 of 60, so the label's own width cuts the text and not the dialog's edge.
const DialogTemplate kNarrow = {9426, WS_POPUP | WS_CAPTION, "狭い", "ＭＳ Ｐゴシック", 9, 0, 0, 60,
                                30,   kNarrowItems};

// The alignment buttons keep consecutive numbers, 1610 to 1613, because CheckRadioButton takes the
// first and last number of a range. WS_GROUP and WS_TABSTOP stand on the first of them alone.
const DialogItemTemplate kTextPageItems[] = {
    {IDC_STATIC, "BUTTON", "文字の配置", BS_GROUPBOX | WS_VISIBLE, 7, 7, 200, 54},
    {1610, "BUTTON", "左揃え", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 14, 20, 50,
     10},
    {1611, "BUTTON", "中央揃え", BS_AUTORADIOBUTTON | WS_VISIBLE, 70, 20, 56, 10},
    {1612, "BUTTON", "右揃え", BS_AUTORADIOBUTTON | WS_VISIBLE, 132, 20, 50, 10},
    {1613, "BUTTON", "均等割り付け", BS_AUTORADIOBUTTON | WS_VISIBLE, 14, 36, 70, 10},
    {IDC_STATIC, "STATIC", "行間 (0～100)", SS_LEFT | WS_VISIBLE, 7, 70, 60, 8},
    {1001, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 70, 68, 40, 13},
    {1877, "BUTTON", "縦書きにする", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 88, 80, 10},
};
// As in Win32 templates, the combo box's height of 60 counts its dropped list, so the button at 26
// may lie within its 7 to 67. Number 1233 also occurs in the settings dialog; item numbers need to
// differ within one dialog only.
const DialogItemTemplate kBackPageItems[] = {
    {IDC_STATIC, "STATIC", "塗りつぶしの種類", SS_LEFT | WS_VISIBLE, 7, 9, 70, 8},
    {1103, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 80, 7, 100, 60},
    {1108, "BUTTON", "模様の色...", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 80, 26, 60, 14},
    {1233, "BUTTON", "白を透明にする", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 48, 90, 10},
};
// A page is a child window without a frame of its own, and its caption becomes the text of its tab
// in the sheet.
const DialogTemplate kTextPage = {
    9424, DS_CONTROL | WS_CHILD, "文字", "ＭＳ Ｐゴシック", 9, 0, 0, 214, 110, kTextPageItems};
// The size equals that of the other page, 214 by 110, so the sheet has one page size to fit. The
// longer caption gives the tabs a text of some width to hold.
const DialogTemplate kBackPage = {
    9425, DS_CONTROL | WS_CHILD, "背景とフチ取り", "ＭＳ Ｐゴシック", 9, 0, 0, 214,
    110,  kBackPageItems};

// Does nothing unless the variable names a folder, so an ordinary run writes no files. The result
// of saving is not checked: a picture that can't be written doesn't fail the test.
void Save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("VX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Pending layout and paint events run first, so that the picture shows the window in its
        // settled state.
        QCoreApplication::processEvents();
        // The folder comes from the environment in the system's own encoding, the name from a
        // literal in this source, hence the two conversions. Qt picks the picture format from the
        // ".png" ending.
        w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromUtf8(name)));
    }
}

TEST(DialogLayout, SettingsDialogShowsEveryTextWhole) {
    // Registration comes first: the dialog is given just the number 9423 and must find its
    // template by it.
    RegisterDialogTemplate(kSettings);
    CDialog dlg(9423);
    ASSERT_TRUE(dlg.Create(9423));
    // Nothing below reads these states and values back; they show in the saved picture.
    dlg.CheckDlgButton(1276, BST_CHECKED);
    dlg.CheckDlgButton(1230, BST_CHECKED);
    dlg.CheckRadioButton(1625, 1626, 1625);
    dlg.SetDlgItemText(1143, SJ("/home/user/デザイン"));
    dlg.SetDlgItemInt(1210, 8);
    // The texts are checked after the window is shown, since Qt completes the styling and layout
    // of widgets at their first show.
    dlg.ShowWindow(SW_SHOW);
    const std::vector<std::string> clipped = ClippedTexts(dlg.GetWidget());
    // An expectation and not an assertion, so that after a failure the picture is still saved and
    // the window destroyed. The message lists the texts that were cut.
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    Save(dlg.GetWidget(), "settings-dialog.png");
    dlg.DestroyWindow();

    RegisterDialogTemplate(kNarrow);
    CDialog narrow(9426);
    ASSERT_TRUE(narrow.Create(9426));
    // Exactly one, as the template holds a single label. Without this half, a check that found
    // nothing anywhere would let the expectation above pass.
    EXPECT_EQ(ClippedTexts(narrow.GetWidget()).size(), 1u);
    narrow.DestroyWindow();
}

// The texts are checked once for each page, because a sheet shows one page at a time and the
// hidden one has to be brought to the front first.
TEST(DialogLayout, PropertySheetShowsEveryTextWhole) {
    RegisterDialogTemplate(kTextPage);
    RegisterDialogTemplate(kBackPage);
    CPropertyPage text(9424);
    CPropertyPage back(9425);
    // Declared after its pages, the sheet is destroyed before them, so the page pointers handed to
    // it stay valid for as long as it lives.
    CPropertySheet sheet(SJ("文字の設定"));
    sheet.AddPage(&text);
    sheet.AddPage(&back);
    ASSERT_TRUE(sheet.Create());
    // The pages are never created directly; their windows come with the sheet, so the controls are
    // set after its Create.
    text.CheckRadioButton(1610, 1613, 1611);
    text.SetDlgItemInt(1001, 20);
    sheet.ShowWindow(SW_SHOW);
    std::vector<std::string> clipped = ClippedTexts(sheet.GetWidget());
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    Save(sheet.GetWidget(), "property-sheet.png");
    // Pages count from 0 in the order they were added, so 1 is the background page.
    sheet.SetActivePage(1);
    clipped = ClippedTexts(sheet.GetWidget());
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    Save(sheet.GetWidget(), "property-sheet-page2.png");
    sheet.DestroyWindow();
}

} // namespace
