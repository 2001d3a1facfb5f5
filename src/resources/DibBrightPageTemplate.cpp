/*
 * Describes dialog 433 as a constant table and passes it to RegisterDialogTemplate. Three slider
 * rows come from one macro, and the soft focus, toning and mosaic choices are radio sets kept
 * apart by WS_GROUP. The mosaic choice also has a drop-down list that starts hidden. The tables
 * hold layout only; ranges, selections and drawing are left to the code that runs the page.
 */
#include "resources/DibBrightPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// The page makes the steps of its up-downs itself.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
// WS_GROUP starts a new set here, and the set runs until the next control with WS_GROUP.
// WS_TABSTOP lets the Tab key enter it.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
// WS_VISIBLE is left out, so the toning colour button stays hidden until code shows it.
constexpr DWORD kOwnerButton = BS_OWNERDRAW | WS_TABSTOP;
// The mosaic's list stays behind the check and radios that show the same choice.
constexpr DWORD kHiddenList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr const char* kDrawn = "VxDibArea";

// Expands to four items without a trailing comma, so each use needs its own. With y = 10 the
// slider sits at 10, the edit and up-down at 14 and the label at 16, which centres them on one
// another. The up-down starts at 182, where the edit ends (154 + 28).
#define VX_VALUE_ROW(caption, slider, edit, spin, y)                                               \
    {-1, "STATIC", caption, kLabel, 12, (y) + 6, 44, 8},                                           \
        {slider, "msctls_trackbar32", "", kSlider, 56, y, 96, 20},                                 \
        {edit, "EDIT", "", kEdit, 154, (y) + 4, 28, 13}, {                                         \
        spin, "msctls_updown32", "", kSpin, 182, (y) + 4, 10, 13                                   \
    }

// The order matters: the WS_GROUP on the mosaic check ends the toning radios, and the one on the
// list ends the mosaic radios. Entries with id -1 are captions and boxes that cannot be looked up
// singly. Radios of a set are numbered from its first id, so their order must match the choices.
const DialogItemTemplate kItems[] = {
    {-1, "BUTTON", "画質", kGroup, 7, 2, 192, 78},
    VX_VALUE_ROW("明るさ", IDC_BRIGHT_BRIGHTNESS_SLIDER, IDC_BRIGHT_BRIGHTNESS_EDIT,
                 IDC_BRIGHT_BRIGHTNESS_SPIN, 10),
    VX_VALUE_ROW("コントラスト", IDC_BRIGHT_CONTRAST_SLIDER, IDC_BRIGHT_CONTRAST_EDIT,
                 IDC_BRIGHT_CONTRAST_SPIN, 32),
    VX_VALUE_ROW("ガンマ補正", IDC_BRIGHT_GAMMA_SLIDER, IDC_BRIGHT_GAMMA_EDIT,
                 IDC_BRIGHT_GAMMA_SPIN, 54),
    {-1, "BUTTON", "ぼかし", kGroup, 7, 82, 192, 26},
    {IDC_BRIGHT_SOFT_FIRST, "BUTTON", "なし", kFirstRadio, 14, 94, 36, 10},
    {IDC_BRIGHT_SOFT_FIRST + 1, "BUTTON", "弱", kRadio, 56, 94, 36, 10},
    {IDC_BRIGHT_SOFT_FIRST + 2, "BUTTON", "中", kRadio, 98, 94, 36, 10},
    {IDC_BRIGHT_SOFT_FIRST + 3, "BUTTON", "強", kRadio, 140, 94, 36, 10},
    {-1, "BUTTON", "単色効果", kGroup, 7, 110, 192, 28},
    {IDC_BRIGHT_TONING_FIRST, "BUTTON", "なし", kFirstRadio, 14, 123, 32, 10},
    {IDC_BRIGHT_TONING_FIRST + 1, "BUTTON", "白黒", kRadio, 48, 123, 32, 10},
    {IDC_BRIGHT_TONING_FIRST + 2, "BUTTON", "セピア", kRadio, 82, 123, 36, 10},
    {IDC_BRIGHT_TONING_FIRST + 3, "BUTTON", "色", kRadio, 120, 123, 24, 10},
    {IDC_BRIGHT_TONING_COLOUR, "BUTTON", "", kOwnerButton, 148, 120, 40, 14},
    {-1, "BUTTON", "モザイク", kGroup, 7, 140, 192, 42},
    {IDC_BRIGHT_MOSAIC_ON, "BUTTON", "モザイク変換する", kCheck | WS_GROUP, 14, 152, 90, 10},
    {IDC_BRIGHT_MOSAIC_FIRST, "BUTTON", "4×4", kFirstRadio, 14, 166, 34, 10},
    {IDC_BRIGHT_MOSAIC_FIRST + 1, "BUTTON", "8×8", kRadio, 50, 166, 34, 10},
    {IDC_BRIGHT_MOSAIC_FIRST + 2, "BUTTON", "16×16", kRadio, 86, 166, 36, 10},
    {IDC_BRIGHT_MOSAIC_FIRST + 3, "BUTTON", "24×24", kRadio, 124, 166, 36, 10},
    {IDC_BRIGHT_MOSAIC_FIRST + 4, "BUTTON", "32×32", kRadio, 162, 166, 36, 10},
    {IDC_BRIGHT_MOSAIC_LIST, "COMBOBOX", "", kHiddenList | WS_GROUP, 110, 150, 60, 80},
    {IDC_BRIGHT_PREVIEW, kDrawn, "", WS_VISIBLE, 206, 6, 118, 164},
    {IDC_BRIGHT_RESET, "BUTTON", "リセット", kPush, 206, 176, 58, 14},
};

#undef VX_VALUE_ROW

const DialogTemplate kDialog = {
    IDD_DIB_BRIGHT, WS_CHILD | WS_CAPTION, "画質調整 ", "ＭＳ Ｐゴシック", 9, 0, 0, 330, 198,
    kItems};

// Keep this below kDialog. Statics of one file are built from top to bottom, so the tables are
// ready before this constructor receives the function that uses them.
const DialogTemplateFile kTemplateFile({&RegisterDibBrightPageTemplate});

} // namespace

void RegisterDibBrightPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
