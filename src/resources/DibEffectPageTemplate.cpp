/*
 * Describes dialog 764 as a constant table and passes it to RegisterDialogTemplate. The upper box
 * has a slider each for transparency and edge blur; the lower one has the shadow's switch, colour,
 * offsets and blur. The two offset rows come from one macro, so they keep the same shape. The
 * preview is a custom-drawn area beside both boxes.
 */
#include "resources/DibEffectPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
// The offsets' up-downs write their position into the edit beside them.
constexpr DWORD kBuddySpin =
    UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE;
// The button has no caption in the table; its owner paints the whole face, here the shadow colour.
constexpr DWORD kOwnerButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// This is a window class name, so the class must be registered before the dialog is created or the
// preview cannot be made.
constexpr const char* kDrawn = "VxDibArea";

// Expands to five items without a trailing comma. With y = 108 the slider is at 108, the edit and
// up-down at 111 and the two labels at 113. The edit comes right before the up-down because
// UDS_AUTOBUDDY picks the preceding control; an item put between them would become the buddy
// instead.
#define VX_OFFSET_ROW(label, caption, slider, edit, spin, unit, y)                                 \
    {label, "STATIC", caption, kLabel, 14, (y) + 5, 44, 8},                                        \
        {slider, "msctls_trackbar32", "", kSlider, 60, y, 80, 18},                                 \
        {edit, "EDIT", "", kEdit, 142, (y) + 3, 28, 13},                                           \
        {spin, "msctls_updown32", "", kBuddySpin, 170, (y) + 3, 10, 13}, {                         \
        unit, "STATIC", "%", kLabel, 184, (y) + 5, 10, 8                                           \
    }

// Labels in the shadow box have ids of their own, so code can reach each one, while those in the
// picture box share -1 and cannot be told apart. A label's Alt key moves on to the next control
// that takes the focus, so "透過(&T)" passes over the "無" label and lands on the slider. Keep each
// label ahead of its control.
const DialogItemTemplate kItems[] = {
    {-1, "BUTTON", "イメージ", kGroup, 7, 2, 192, 56},
    {-1, "STATIC", "透過(&T)", kLabel, 14, 15, 40, 8},
    {-1, "STATIC", "無", kLabel, 58, 15, 12, 8},
    {IDC_EFFECT_TRANSPARENCY, "msctls_trackbar32", "", kSlider, 70, 10, 100, 18},
    {-1, "STATIC", "最大", kLabel, 172, 15, 20, 8},
    {-1, "STATIC", "ボカシ(&E)", kLabel, 14, 37, 40, 8},
    {-1, "STATIC", "弱", kLabel, 58, 37, 12, 8},
    {IDC_EFFECT_BLUR, "msctls_trackbar32", "", kSlider, 70, 32, 100, 18},
    {-1, "STATIC", " 強", kLabel, 172, 37, 20, 8},
    {-1, "BUTTON", "影", kGroup, 7, 62, 192, 124},
    {IDC_EFFECT_SHADOW_ON, "BUTTON", "影をつける(&S)", kCheck, 14, 74, 80, 10},
    {IDC_EFFECT_SHADOW_COLOUR_LABEL, "STATIC", "色(&R)", kLabel, 14, 93, 40, 8},
    {IDC_EFFECT_SHADOW_COLOUR, "BUTTON", "", kOwnerButton, 60, 90, 40, 14},
    VX_OFFSET_ROW(IDC_EFFECT_SHADOW_X_LABEL, "水平位置(&H)", IDC_EFFECT_SHADOW_X_SLIDER,
                  IDC_EFFECT_SHADOW_X_EDIT, IDC_EFFECT_SHADOW_X_SPIN, IDC_EFFECT_SHADOW_X_UNIT,
                  108),
    VX_OFFSET_ROW(IDC_EFFECT_SHADOW_Y_LABEL, "垂直位置(&V)", IDC_EFFECT_SHADOW_Y_SLIDER,
                  IDC_EFFECT_SHADOW_Y_EDIT, IDC_EFFECT_SHADOW_Y_SPIN, IDC_EFFECT_SHADOW_Y_UNIT,
                  132),
    {IDC_EFFECT_SHADOW_BLUR_LABEL, "STATIC", "ぼかし(&B)", kLabel, 14, 163, 40, 8},
    {IDC_EFFECT_SHADOW_BLUR_WEAK, "STATIC", "弱", kLabel, 58, 163, 12, 8},
    {IDC_EFFECT_SHADOW_BLUR, "msctls_trackbar32", "", kSlider, 70, 158, 100, 18},
    {IDC_EFFECT_SHADOW_BLUR_STRONG, "STATIC", "強", kLabel, 172, 163, 20, 8},
    {IDC_EFFECT_PREVIEW, kDrawn, "", WS_VISIBLE, 206, 6, 118, 180},
};

#undef VX_OFFSET_ROW

const DialogTemplate kDialog = {
    IDD_DIB_EFFECT, WS_CHILD | WS_CAPTION, "効果", "ＭＳ Ｐゴシック", 9, 0, 0, 330, 198, kItems};

// Defined after kDialog so that the template exists before this object is given the function that
// reads it.
const DialogTemplateFile kTemplateFile({&RegisterDibEffectPageTemplate});

} // namespace

void RegisterDibEffectPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
