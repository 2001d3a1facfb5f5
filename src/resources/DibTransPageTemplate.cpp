/*
 * Sets out a page where a row of four colour swatches sits above a wide preview, with a percentage
 * slider, edit and spin below, and registers it along with the pipette cursor.
 */
#include "resources/DibTransPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// This style has no automatic buddy, so being placed next to the edit (184 + 28 = 212) does not
// connect the spin to it; page code must.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
// The swatches and the preview are drawn by the page.
constexpr DWORD kArea = WS_VISIBLE;
constexpr const char* kDrawn = "VxDibArea";

// The swatches use IDC_TRANS_SWATCH_FIRST + i and stand at x = 12 + 28 * i, so i = 3 gives id 754
// at x = 96. Page code can get the index back by subtracting the first id, which holds as long as
// the ids stay consecutive.
const DialogItemTemplate kItems[] = {
    {IDC_TRANS_KEY_ON, "BUTTON", "指定色を透明にする(&T)", kCheck, 7, 7, 120, 10},
    {IDC_TRANS_SWATCH_FIRST, kDrawn, "", kArea, 12, 21, 24, 14},
    {IDC_TRANS_SWATCH_FIRST + 1, kDrawn, "", kArea, 40, 21, 24, 14},
    {IDC_TRANS_SWATCH_FIRST + 2, kDrawn, "", kArea, 68, 21, 24, 14},
    {IDC_TRANS_SWATCH_FIRST + 3, kDrawn, "", kArea, 96, 21, 24, 14},
    {IDC_TRANS_CLEAR, "BUTTON", "透明色指定の取り消し", kPush, 130, 21, 90, 14},
    {IDC_TRANS_PREVIEW, kDrawn, "", kArea, 7, 40, 256, 124},
    {IDC_TRANS_PALE_ON, "BUTTON", "淡くする(&W)", kCheck, 7, 172, 60, 10},
    {IDC_TRANS_PALE_SLIDER, "msctls_trackbar32", "", kSlider, 70, 168, 110, 20},
    {IDC_TRANS_PALE_EDIT, "EDIT", "", kEdit, 184, 171, 28, 13},
    {IDC_TRANS_PALE_SPIN, "msctls_updown32", "", kSpin, 212, 171, 10, 13},
    {IDC_TRANS_PALE_UNIT, "STATIC", "%", kLabel, 225, 173, 12, 8},
};

const DialogTemplate kDialog = {
    IDD_DIB_TRANS, WS_CHILD | WS_CAPTION, " 透明 ", "ＭＳ Ｐゴシック", 9, 0, 0, 270, 192, kItems};

// A pipette: its tip, the hot spot, at the lower left.
constexpr const char kEyedropper[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
    "<path d='M2 30l2-6 12-12 4 4-12 12z' fill='white' stroke='black' stroke-width='1.5' "
    "stroke-linejoin='round'/>"
    "<path d='M17 9l4-4a3 3 0 0 1 5 5l-4 4z' fill='black'/>"
    "<path d='M15 8l9 9' stroke='black' stroke-width='2'/></svg>";

// The hot spot (2, 30) is the first point of the pipette's outline; a changed drawing needs a
// changed hot spot.
const CursorResource kCursor = {IDC_EYEDROPPER_CURSOR, kEyedropper, 2, 30};

const DialogTemplateFile kTemplateFile({&RegisterDibTransPageTemplate});

} // namespace

void RegisterDibTransPageTemplate() {
    RegisterDialogTemplate(kDialog);
    RegisterCursorResource(kCursor);
}
