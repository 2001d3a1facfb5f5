/*
 * Describes two cut-out dialogs and registers both with one function. The trimming dialog, 763,
 * holds only a drawn preview and a reset button. Dialog 7813 adds a drawn result, an angle row,
 * alignment buttons and the paste type radios. Both use the same ids for preview and reset, which
 * works because an id only has to be unique within its own dialog, and lets code address either
 * page alike.
 */
#include "resources/DibCutOutPageTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// The boxes are drawn by the pages.
constexpr const char* kDrawn = "VxDibArea";
// The angle's up-down writes into the edit before it, whose change turns the picture.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
// Kept for the page to enable with the others; nobody sees them.
constexpr DWORD kHidden = BS_PUSHBUTTON | WS_TABSTOP;

// The reset button ends at x = 213 + 50 = 263, flush with the right edge of the preview (7 + 256).
const DialogItemTemplate kTrimmingItems[] = {
    {IDC_CUTOUT_PREVIEW, kDrawn, "", WS_VISIBLE, 7, 7, 256, 160},
    {IDC_CUTOUT_RESET, "BUTTON", "リセット", kPush, 213, 172, 50, 14},
};

const DialogTemplate kTrimming = {
    IDD_DIB_TRIMMING, WS_CHILD | WS_CAPTION, " 切り抜き ", "ＭＳ Ｐゴシック", 9, 0, 0, 270, 192,
    kTrimmingItems};

// The angle edit must stay directly before its up-down, which picks the preceding control as its
// buddy. The five alignment buttons form a cross around 254, 177, with 32 units between columns
// and 12 between rows, and the hidden corner buttons lie in its gaps. The paste type radios form
// one set of four: the first carries WS_GROUP, and the WS_GROUP on the reset button ends it.
const DialogItemTemplate kKirinukiItems[] = {
    {IDC_CUTOUT_PREVIEW, kDrawn, "", WS_VISIBLE, 7, 7, 180, 150},
    {IDC_KIRINUKI_RESULT_LABEL, "STATIC", "仕上がり", kLabel, 194, 7, 80, 8},
    {IDC_KIRINUKI_RESULT, kDrawn, "", WS_VISIBLE, 194, 17, 149, 104},
    {IDC_KIRINUKI_ANGLE_GROUP, "BUTTON", "回転", kGroup, 194, 124, 149, 30},
    {IDC_KIRINUKI_ANGLE_SLIDER, "msctls_trackbar32", "", kSlider, 198, 134, 86, 17},
    {IDC_KIRINUKI_ANGLE_EDIT, "EDIT", "", kEdit, 286, 136, 28, 13},
    {IDC_KIRINUKI_ANGLE_SPIN, "msctls_updown32", "", kSpin, 314, 136, 10, 13},
    {IDC_KIRINUKI_DEGREES, "STATIC", "度", kLabel, 328, 138, 12, 8},
    {IDC_KIRINUKI_ALIGN_GROUP, "BUTTON", "位置合わせ", kGroup, 194, 156, 149, 46},
    {IDC_KIRINUKI_ALIGN_TOP, "BUTTON", "上端", kPush, 254, 165, 28, 11},
    {IDC_KIRINUKI_ALIGN_LEFT, "BUTTON", "左端", kPush, 222, 177, 28, 11},
    {IDC_KIRINUKI_ALIGN_CENTRE, "BUTTON", "中央", kPush, 254, 177, 28, 11},
    {IDC_KIRINUKI_ALIGN_RIGHT, "BUTTON", "右端", kPush, 286, 177, 28, 11},
    {IDC_KIRINUKI_ALIGN_BOTTOM, "BUTTON", "下端", kPush, 254, 189, 28, 11},
    {IDC_KIRINUKI_CORNER_FIRST, "BUTTON", "", kHidden, 222, 165, 12, 11},
    {IDC_KIRINUKI_CORNER_FIRST + 1, "BUTTON", "", kHidden, 302, 165, 12, 11},
    {IDC_KIRINUKI_CORNER_FIRST + 2, "BUTTON", "", kHidden, 222, 189, 12, 11},
    {IDC_KIRINUKI_CORNER_FIRST + 3, "BUTTON", "", kHidden, 302, 189, 12, 11},
    {IDC_KIRINUKI_UP, "BUTTON", "↑", kHidden, 320, 165, 12, 11},
    {IDC_KIRINUKI_DOWN, "BUTTON", "↓", kHidden, 320, 189, 12, 11},
    {IDC_KIRINUKI_LEFT, "BUTTON", "←", kHidden, 198, 177, 12, 11},
    {IDC_KIRINUKI_RIGHT, "BUTTON", "→", kHidden, 320, 177, 12, 11},
    {IDC_STATIC, "BUTTON", "貼り付けタイプ", kGroup, 7, 160, 180, 42},
    {IDC_KIRINUKI_FIT_HEIGHT, "BUTTON", "縦フィット", kRadio | WS_GROUP | WS_TABSTOP, 14, 171, 48,
     10},
    {IDC_KIRINUKI_FIT_WIDTH, "BUTTON", "横フィット", kRadio, 66, 171, 48, 10},
    {IDC_KIRINUKI_FIT_BOTH, "BUTTON", "縦横フィット", kRadio, 118, 171, 60, 10},
    {IDC_KIRINUKI_CUT, "BUTTON", "切り抜き", kRadio, 14, 186, 48, 10},
    {IDC_CUTOUT_RESET, "BUTTON", "リセット", kPush | WS_GROUP, 128, 184, 50, 14},
};

// This page is 350 by 208 units against 270 by 192 for the trimming page, so a sheet holding it
// needs more room.
const DialogTemplate kKirinuki = {
    IDD_DIB_KIRINUKI, WS_CHILD | WS_CAPTION, " 切り抜き ", "ＭＳ Ｐゴシック", 9, 0, 0, 350, 208,
    kKirinukiItems};

// One function covers both dialogs, so a single entry is enough here. It stands below the two
// templates so that they are built first.
const DialogTemplateFile kTemplateFile({&RegisterDibCutOutPageTemplates});

} // namespace

void RegisterDibCutOutPageTemplates() {
    RegisterDialogTemplate(kTrimming);
    RegisterDialogTemplate(kKirinuki);
}
