/*
 * Describes the QR code settings page as one constant table and registers it under IDD_QR_PAGE.
 * The upper part holds size, detail, carrier and kind controls; the lower part stacks the input
 * edits of all four kinds on seven shared rows. RegisterQRPageTemplate passes the finished
 * template on, and kTemplateFile is given that function's address.
 */
#include "resources/QRPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// The data edits share the rows of the input group: the mail, bookmark and text edits lie over
// the address-book edits, and the page shows the ones of the chosen kind.
constexpr short kEditX = 62;
// Rows are 17 units apart: a 13-unit edit leaves a gap of 4 before the next. Labels sit 2 units
// lower than their row to line up with the text in the edit.
constexpr short kRow1 = 160;
constexpr short kRow2 = 177;
constexpr short kRow3 = 194;
constexpr short kRow4 = 211;
constexpr short kRow5 = 228;
constexpr short kRow6 = 245;
constexpr short kRow7 = 262;

// Row 1 is shared by name, mail address and URL, row 2 by reading, subject and title, and row 3 by
// TEL1 and mail body. The text edit covers all seven rows: 262 + 13 - 160 = 115 units high. The
// labels start with the address-book wording, and their ids are not consecutive (LABEL1 is 1756,
// LABEL2 is 1934), so they cannot be reached by counting up. WS_GROUP on the 機能 and データ入力 boxes
// ends the radio set before each. The cell spin has neither UDS_AUTOBUDDY nor UDS_SETBUDDYINT, so
// it does not fill the edit by itself.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "QRコードの大きさ", kLabel, 7, 9, 60, 8},
    {IDC_QR_SIZE, "COMBOBOX", "", kDropList, 70, 7, 50, 80},
    {IDC_QR_SIZE_TEXT, "STATIC", "", kLabel, 126, 9, 120, 8},
    {IDC_STATIC, "BUTTON", "詳細設定", kGroup, 7, 24, 140, 74},
    {IDC_STATIC, "STATIC", "誤り訂正レベル", kLabel, 14, 38, 56, 8},
    {IDC_QR_EC, "COMBOBOX", "", kDropList, 76, 36, 60, 80},
    {IDC_STATIC, "STATIC", "バージョン", kLabel, 14, 54, 56, 8},
    {IDC_QR_VERSION, "COMBOBOX", "", kDropList, 76, 52, 40, 120},
    {IDC_STATIC, "STATIC", "セルサイズ", kLabel, 14, 70, 56, 8},
    {IDC_QR_CELL, "EDIT", "", kEdit, 76, 68, 36, 13},
    {IDC_QR_CELL_SPIN, "msctls_updown32", "Spin1", UDS_ARROWKEYS | WS_VISIBLE, 112, 68, 9, 13},
    {IDC_STATIC, "STATIC", "mm", kLabel, 124, 70, 12, 8},
    {IDC_STATIC, "STATIC", "余白セル数", kLabel, 14, 86, 56, 8},
    {IDC_QR_MARGIN, "COMBOBOX", "", kDropList, 76, 84, 40, 100},
    {IDC_QR_AUTO_FIT, "BUTTON", "登録文字数に応じて自動補正をする", kCheck, 7, 103, 150, 10},
    {IDC_QR_WHITE, "BUTTON", "背景を白で塗りつぶす", kCheck, 7, 116, 150, 10},
    {IDC_STATIC, "BUTTON", "QRコードの用途", kGroup, 156, 24, 104, 50},
    {IDC_QR_DOCOMO, "BUTTON", "DoCoMo", kRadio | WS_GROUP | WS_TABSTOP, 164, 36, 90, 10},
    {IDC_QR_SOFTBANK_AU, "BUTTON", "SoftBank/au", kRadio, 164, 48, 90, 10},
    {IDC_QR_GENERIC, "BUTTON", "汎用", kRadio, 164, 60, 90, 10},
    {IDC_STATIC, "BUTTON", "機能", kGroup | WS_GROUP, 156, 78, 104, 62},
    {IDC_QR_KIND_ADDRESS, "BUTTON", "アドレス帳登録", kRadio | WS_GROUP | WS_TABSTOP, 164, 90, 90,
     10},
    {IDC_QR_KIND_MAIL, "BUTTON", "メール連携", kRadio, 164, 102, 90, 10},
    {IDC_QR_KIND_BOOKMARK, "BUTTON", "ブックマーク", kRadio, 164, 114, 90, 10},
    {IDC_QR_KIND_TEXT, "BUTTON", "テキスト文書", kRadio, 164, 126, 90, 10},
    {IDC_STATIC, "BUTTON", "データ入力", kGroup | WS_GROUP, 7, 146, 253, 134},
    {IDC_QR_LABEL1, "STATIC", "名前", kLabel, 14, kRow1 + 2, 46, 8},
    {IDC_QR_LABEL2, "STATIC", "フリガナ", kLabel, 14, kRow2 + 2, 46, 8},
    {IDC_QR_LABEL3, "STATIC", "TEL1", kLabel, 14, kRow3 + 2, 46, 8},
    {IDC_QR_LABEL4, "STATIC", "TEL2", kLabel, 14, kRow4 + 2, 46, 8},
    {IDC_QR_LABEL5, "STATIC", "Eメール1", kLabel, 14, kRow5 + 2, 46, 8},
    {IDC_QR_LABEL6, "STATIC", "Eメール2", kLabel, 14, kRow6 + 2, 46, 8},
    {IDC_QR_LABEL7, "STATIC", "メモ", kLabel, 14, kRow7 + 2, 46, 8},
    {IDC_QR_MAIL1, "EDIT", "", kEdit, kEditX, kRow5, 190, 13},
    {IDC_QR_MAIL2, "EDIT", "", kEdit, kEditX, kRow6, 190, 13},
    {IDC_QR_READING, "EDIT", "", kEdit, kEditX, kRow2, 190, 13},
    {IDC_QR_MAIL_BODY, "EDIT", "", kEdit, kEditX, kRow3, 190, 13},
    {IDC_QR_MAIL_SUBJECT, "EDIT", "", kEdit, kEditX, kRow2, 190, 13},
    {IDC_QR_MAIL_ADDRESS, "EDIT", "", kEdit, kEditX, kRow1, 190, 13},
    {IDC_QR_MEMO, "EDIT", "", kEdit, kEditX, kRow7, 190, 13},
    {IDC_QR_NAME, "EDIT", "", kEdit, kEditX, kRow1, 190, 13},
    {IDC_QR_TEL1, "EDIT", "", kEdit, kEditX, kRow3, 190, 13},
    {IDC_QR_TEL2, "EDIT", "", kEdit, kEditX, kRow4, 190, 13},
    {IDC_QR_TEXT, "EDIT", "",
     ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
         WS_VISIBLE,
     kEditX, kRow1, 190, kRow7 + 13 - kRow1},
    {IDC_QR_TITLE, "EDIT", "", kEdit, kEditX, kRow2, 190, 13},
    {IDC_QR_URL, "EDIT", "", kEdit, kEditX, kRow1, 190, 13},
};

// The input group ends at x 260 and y 280; a margin of 7 gives 267 by 287.
const DialogTemplate kDialog = {
    IDD_QR_PAGE, WS_CHILD | WS_CAPTION, "設定", "ＭＳ Ｐゴシック", 9, 0, 0, 267, 287, kItems};

// Comes after kDialog so that the template is initialised before its registration function is
// handed over.
const DialogTemplateFile kTemplateFile({&RegisterQRPageTemplate});

} // namespace

// Has no guard of its own, so the promise that repeating it is harmless rests on
// RegisterDialogTemplate.
void RegisterQRPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
