/*
 * Describes a small dialog that asks for a number of corners, a choice of polygon or star, and a
 * ratio in percent, and registers it as a template. It holds layout and styles alone; limits and
 * starting values have to be set once the dialog exists.
 */
#include "resources/PolyDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// ES_NUMBER lets nothing but digits be typed, so neither a minus sign nor a decimal point; it does
// not check the range.
constexpr DWORD kNumber = kEdit | ES_NUMBER;
// UDS_SETBUDDYINT makes the spinner write its position into the edit just before it, and
// UDS_NOTHOUSANDS keeps that text free of separators, as in 1000.
constexpr DWORD kStepper =
    UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;

// The polygon button's WS_GROUP opens the radio pair and the one on the ratio label closes it.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "多角形の角数", kLabel, 10, 12, 56, 8},
    {IDC_POLY_CORNERS, "EDIT", "", kNumber, 68, 9, 32, 13},
    {IDC_POLY_CORNERS_SPIN, "msctls_updown32", "", kStepper, 100, 9, 10, 13},
    {IDC_STATIC, "BUTTON", "形状", kGroup, 7, 28, 118, 30},
    {IDC_POLY_POLYGON, "BUTTON", "多角形", kRadio | WS_GROUP | WS_TABSTOP, 16, 41, 44, 10},
    {IDC_POLY_STAR, "BUTTON", "星形", kRadio, 68, 41, 44, 10},
    {IDC_STATIC, "STATIC", "比率", kLabel | WS_GROUP, 10, 68, 56, 8},
    {IDC_POLY_RATIO, "EDIT", "", kNumber, 68, 65, 32, 13},
    {IDC_POLY_RATIO_SPIN, "msctls_updown32", "", kStepper, 100, 65, 10, 13},
    {IDC_STATIC, "STATIC", "%", kLabel, 113, 68, 10, 8},
    {IDOK, "BUTTON", "OK", kDefPush, 136, 9, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kPush, 136, 27, 50, 14},
};

const DialogTemplate kDialog = {IDD_POLY,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "多角形の設定",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                194,
                                88,
                                kItems};

const DialogTemplateFile kTemplateFile({&RegisterPolyDialogTemplate});

} // namespace

void RegisterPolyDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
