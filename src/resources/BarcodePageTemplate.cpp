/*
 * Describes the barcode settings page as a table of controls and registers it as a child dialog.
 * The lists and combo boxes are created empty here, and the table fixes only their place and
 * style. Its order has a meaning: labels stand before the control their access key leads to, and
 * each up-down follows its edit.
 */
#include "resources/BarcodePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// The page writes the edits' texts itself: the up-downs only report their steps.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// LBS_NOTIFY makes the list tell its parent when the selection changes or an entry is
// double-clicked.
constexpr DWORD kList = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

// UDS_AUTOBUDDY joins an up-down to the control just before it, so nothing may be put between the
// height or width edit and its spin; the unit labels come after. A combo box's height includes its
// dropped list, which is why the ratio combo, 80 high at 140, goes past the page's 180.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "ﾊﾞｰｺｰﾄﾞの種類(&B)", kLabel, 7, 7, 100, 8},
    {IDC_BARCODE_KIND, "LISTBOX", "", kList, 7, 18, 110, 82},
    {IDC_BARCODE_CODE_LABEL, "STATIC", "ｺｰﾄﾞ(&C)", kLabel, 126, 7, 60, 8},
    {IDC_BARCODE_CODE, "EDIT", "", kEdit, 126, 18, 134, 13},
    {IDC_BARCODE_SPECIAL, "LISTBOX", "", kList, 126, 35, 134, 65},
    {IDC_STATIC, "STATIC", "ﾊﾞｰｺｰﾄﾞの高さ(&H)", kLabel, 7, 108, 70, 8},
    {IDC_BARCODE_HEIGHT, "EDIT", "", kEdit, 80, 106, 40, 13},
    {IDC_BARCODE_HEIGHT_SPIN, "msctls_updown32", "", kSpin, 120, 106, 9, 13},
    {IDC_STATIC, "STATIC", "cm", kLabel, 132, 108, 12, 8},
    {IDC_STATIC, "STATIC", "細いﾊﾞｰの幅(&N)", kLabel, 7, 125, 70, 8},
    {IDC_BARCODE_WIDTH, "EDIT", "", kEdit, 80, 123, 40, 13},
    {IDC_BARCODE_WIDTH_SPIN, "msctls_updown32", "", kSpin, 120, 123, 9, 13},
    {IDC_STATIC, "STATIC", "mm", kLabel, 132, 125, 12, 8},
    {IDC_BARCODE_RATIO_LABEL, "STATIC", "比 率(&R)", kLabel, 7, 142, 70, 8},
    {IDC_BARCODE_RATIO, "COMBOBOX", "", kDropList | CBS_SORT, 80, 140, 49, 80},
    {IDC_BARCODE_FONT_LABEL, "STATIC", "ﾌｫﾝﾄ(&F)", kLabel, 7, 160, 40, 8},
    {IDC_BARCODE_FONT, "COMBOBOX", "", kDropList | CBS_OWNERDRAWFIXED, 50, 158, 120, 120},
    {IDC_BARCODE_SIZE_LABEL, "STATIC", "ｻｲｽﾞ(&S)", kLabel, 178, 160, 30, 8},
    {IDC_BARCODE_SIZE, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 210,
     158, 50, 120},
    {IDC_STATIC, "BUTTON", "ｵﾌﾟｼｮﾝ", BS_GROUPBOX | WS_VISIBLE, 150, 102, 110, 52},
    {IDC_BARCODE_SHOW_TEXT, "BUTTON", "ﾃｷｽﾄを表示(&T)", kCheck, 156, 112, 100, 10},
    {IDC_BARCODE_CHECK_DIGIT, "BUTTON", "ﾁｪｯｸﾃﾞｼﾞｯﾄ有り(&D)", kCheck, 156, 122, 100, 10},
    {IDC_BARCODE_SIDE_MARGINS, "BUTTON", "左右のﾏｰｼﾞﾝ付加(&M)", kCheck, 156, 132, 100, 10},
    {IDC_BARCODE_BEARER, "BUTTON", "枠を付加（物流用）", kCheck, 156, 142, 100, 10},
};

const DialogTemplate kDialog = {
    IDD_BARCODE_PAGE, WS_CHILD | WS_CAPTION, "設定", "ＭＳ Ｐゴシック", 9, 0, 0, 267, 180, kItems};

// Placed after kDialog, so that the template is initialised first.
const DialogTemplateFile kTemplateFile({&RegisterBarcodePageTemplate});

} // namespace

void RegisterBarcodePageTemplate() {
    RegisterDialogTemplate(kDialog);
}
