/*
 * Describes dialog 828 as a constant table and passes it to RegisterDialogTemplate. A list of
 * effects fills the left side; the right side has a box with colour, size and transparency above a
 * custom-drawn preview. The table names no effects, so the list has to be filled at run time.
 */
#include "resources/DibFilterPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
// LBS_NOTIFY makes the list report selection changes to its parent. LBS_NOINTEGRALHEIGHT keeps the
// height as given instead of shrinking it to whole rows, so its bottom stays level with the
// preview's (18 + 173 = 90 + 101 = 191).
constexpr DWORD kList =
    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

// Each edit stands directly before its up-down, which takes it as buddy. The size range label is
// empty here but has an id, so its text can be set later, while the transparency range is fixed
// text.
const DialogItemTemplate kItems[] = {
    {IDC_FILTER_KIND_LABEL, "STATIC", "種類(&K)", kLabel, 7, 7, 60, 8},
    {IDC_FILTER_KIND, "LISTBOX", "", kList, 7, 18, 80, 173},
    {IDC_FILTER_GROUP, "BUTTON", "パラメータ", kGroup, 94, 7, 229, 78},
    {IDC_FILTER_COLOUR_LABEL, "STATIC", "色(&C)", kLabel, 102, 21, 30, 8},
    {IDC_FILTER_COLOUR, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 136, 19, 34, 12},
    {IDC_FILTER_SIZE_LABEL, "STATIC", "サイズ(&S)", kLabel, 102, 39, 32, 8},
    {IDC_FILTER_SIZE_SLIDER, "msctls_trackbar32", "", kSlider, 134, 35, 84, 16},
    {IDC_FILTER_SIZE_EDIT, "EDIT", "", kEdit, 220, 37, 26, 12},
    {IDC_FILTER_SIZE_SPIN, "msctls_updown32", "", kSpin, 246, 37, 10, 12},
    {IDC_FILTER_SIZE_RANGE, "STATIC", "", kLabel, 258, 39, 62, 8},
    {IDC_FILTER_TRANSPARENCY_LABEL, "STATIC", "透過率(&T)", kLabel, 102, 57, 32, 8},
    {IDC_FILTER_TRANSPARENCY_SLIDER, "msctls_trackbar32", "", kSlider, 134, 53, 84, 16},
    {IDC_FILTER_TRANSPARENCY_EDIT, "EDIT", "", kEdit, 220, 55, 26, 12},
    {IDC_FILTER_TRANSPARENCY_SPIN, "msctls_updown32", "", kSpin, 246, 55, 10, 12},
    {IDC_FILTER_TRANSPARENCY_RANGE, "STATIC", "(0～100 %)", kLabel, 258, 57, 62, 8},
    {IDC_FILTER_RESET, "BUTTON", "リセット", kPush, 266, 69, 50, 13},
    {IDC_FILTER_PREVIEW, "VxDibArea", "", WS_VISIBLE, 94, 90, 229, 101},
};

const DialogTemplate kDialog = {
    IDD_DIB_FILTER, WS_CHILD | WS_CAPTION, "特殊効果", "ＭＳ Ｐゴシック", 9, 0, 0, 330, 198,
    kItems};

// Kept last so that kItems and kDialog are built before it.
const DialogTemplateFile kTemplateFile({&RegisterDibFilterPageTemplate});

} // namespace

void RegisterDibFilterPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
