/*
 * Describes the dialog for picking a year and a month as constant data and hands it to the
 * template registry. The year is an edit field with a spin control, the month one of twelve radio
 * buttons whose ids follow each other, so code can go from id to month by arithmetic.
 */
#include "resources/InputYearDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// The year edit must stay directly before the spin control, which takes the preceding window as
// its buddy through UDS_AUTOBUDDY. UDS_NOTHOUSANDS keeps a year from being written as 2,000, and
// ES_NUMBER limits typing to digits. For an offset n from 0 to 11 the month is n + 1, in two rows
// of six: n = 9 is October with id 1774, at x = 12 + 3 * 38 = 126 in the lower row, y = 60.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "年", SS_LEFT | WS_VISIBLE, 62, 12, 10, 8},
    {IDC_INPUT_YEAR, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
     12, 9, 40, 14},
    {IDC_INPUT_YEAR_SPIN, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS |
         WS_VISIBLE,
     52, 9, 9, 14},
    {IDC_STATIC, "BUTTON", "月", BS_GROUPBOX | WS_VISIBLE, 6, 32, 238, 46},
    {IDC_INPUT_MONTH_FIRST + 0, "BUTTON", "１月",
     BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 12, 44, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 1, "BUTTON", "２月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 50,
     44, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 2, "BUTTON", "３月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 88,
     44, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 3, "BUTTON", "４月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 126,
     44, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 4, "BUTTON", "５月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 164,
     44, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 5, "BUTTON", "６月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 202,
     44, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 6, "BUTTON", "７月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 12,
     60, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 7, "BUTTON", "８月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 50,
     60, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 8, "BUTTON", "９月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE, 88,
     60, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 9, "BUTTON", "１０月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE,
     126, 60, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 10, "BUTTON", "１１月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE,
     164, 60, 36, 10},
    {IDC_INPUT_MONTH_FIRST + 11, "BUTTON", "１２月", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE,
     202, 60, 36, 10},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 140, 86, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 194, 86, 50, 14},
};

// The group box and the cancel button both end at x = 244, and the lower buttons at y = 100, so
// 250 by 106 leaves a margin of 6.
const DialogTemplate kDialog = {IDD_INPUT_YEAR,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "年月を指定してください",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                250,
                                106,
                                kItems};

const DialogTemplateFile kTemplateFile({&RegisterInputYearDialogTemplate});

} // namespace

// Passes on an object with static lifetime, so it stays valid after this call returns.
void RegisterInputYearDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
