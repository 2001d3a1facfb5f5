/*
 * Lays out one child page with line border controls at the upper left, decorative frame controls
 * below them and a drawn preview on the right, and registers it through a function that a static
 * object also receives.
 */
#include "resources/DibStylePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// With neither UDS_AUTOBUDDY nor UDS_SETBUDDYINT, the spin does not attach itself to the edit
// beside it or write numbers into it, so page code has to do both.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kOwnerDrawn = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;

const DialogItemTemplate kItems[] = {
    {IDC_STYLE_BORDER_ON, "BUTTON", "線の枠をつける", kCheck, 7, 7, 100, 10},
    {IDC_STYLE_COLOUR_LABEL, "STATIC", "色(&C)", kLabel, 17, 24, 26, 8},
    {IDC_STYLE_COLOUR, "BUTTON", "", kOwnerDrawn, 46, 21, 36, 14},
    {IDC_STYLE_WIDTH_LABEL, "STATIC", "太さ(&W)", kLabel, 17, 44, 28, 8},
    {IDC_STYLE_WIDTH_SLIDER, "msctls_trackbar32", "", kSlider, 44, 39, 70, 20},
    {IDC_STYLE_WIDTH_EDIT, "EDIT", "", kEdit, 116, 42, 30, 13},
    {IDC_STYLE_WIDTH_SPIN, "msctls_updown32", "", kSpin, 146, 42, 10, 13},
    {IDC_STYLE_WIDTH_UNIT, "STATIC", "mm", kLabel, 159, 44, 14, 8},
    {IDC_STYLE_FRAME_ON, "BUTTON", "飾り枠をつける", kCheck, 7, 72, 100, 10},
    {IDC_STYLE_FRAME_CHOOSE, "BUTTON", "飾り枠選択", kPush, 17, 88, 90, 14},
    {IDC_STYLE_FRAME_DETAILS, "BUTTON", "飾り枠の詳細設定", kPush, 17, 106, 90, 14},
    {IDC_STYLE_PREVIEW, "VxDibArea", "", WS_VISIBLE, 190, 7, 163, 180},
};

const DialogTemplate kDialog = {
    IDD_DIB_STYLE, WS_CHILD | WS_CAPTION, " 枠 ", "ＭＳ Ｐゴシック", 9, 0, 0, 360, 194, kItems};

// Stands after the tables because objects in one source file are initialised in order: they are
// ready even if the constructor calls the function at once.
const DialogTemplateFile kTemplateFile({&RegisterDibStylePageTemplate});

} // namespace

void RegisterDibStylePageTemplate() {
    RegisterDialogTemplate(kDialog);
}
