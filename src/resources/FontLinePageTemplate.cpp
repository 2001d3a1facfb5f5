/*
 * Describes the border page of the settings sheet as a table of controls and registers it through
 * one function. The two corner radii, the line width and the margin are laid out by the same row
 * macro, so their edits, spinners and sliders line up down the page. The order of the table
 * matters as well as the positions: a spinner pairs with the edit just before it, and a caption's
 * access key leads to the control after it.
 */
#include "resources/FontLinePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
// ES_NUMBER is left out, so a fraction such as 0.5 can be typed, but so can text that is not a
// number.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// The page makes every step itself, so the spinners write nothing into their edits.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// Without TBS_AUTOTICKS the slider has marks at its two ends only, whatever its range.
constexpr DWORD kSlider = TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE;
constexpr const char* kPreviewClass = "VxTextPreview";

// A row of a millimetre value: caption at x, then edit, spinner, unit and slider in the columns
// every row shares.
#define VX_MM_ROW(caption, text, edit, spin, unit, slider, x, y)                                   \
    {caption, "STATIC", text, kLabel, x, (y) + 2, 45 - (x)-2, 8},                                  \
        {edit, "EDIT", "", kEdit, 45, y, 32, 13},                                                  \
        {spin, "msctls_updown32", "", kSpin, 77, y, 10, 13},                                       \
        {unit, "STATIC", "mm", kLabel, 89, (y) + 2, 12, 8}, {                                      \
        slider, "msctls_trackbar32", "", kSlider, 102, (y)-3, 53, 18                               \
    }

// In the first row x = 12 and y = 18 give a caption 45 - 12 - 2 = 31 wide at y 20, an edit at y 18
// and a slider at y 15. A row at x = 7 gets a caption 36 wide, so its edit still starts at 45. The
// style list has no CBS_HASSTRINGS, so its items carry values instead of text.
const DialogItemTemplate kItems[] = {
    {IDC_LINE_CAPTION_FIRST, "BUTTON", "角の丸み", BS_GROUPBOX | WS_VISIBLE, 7, 4, 150, 58},
    VX_MM_ROW(IDC_LINE_CAPTION_FIRST + 1, "横(&H)", IDC_LINE_RADIUS_X, IDC_LINE_RADIUS_X_SPIN,
              IDC_LINE_CAPTION_FIRST + 2, IDC_LINE_RADIUS_X_SLIDER, 12, 18),
    VX_MM_ROW(IDC_LINE_CAPTION_FIRST + 3, "縦(&V)", IDC_LINE_RADIUS_Y, IDC_LINE_RADIUS_Y_SPIN,
              IDC_LINE_CAPTION_FIRST + 4, IDC_LINE_RADIUS_Y_SLIDER, 12, 40),

    {IDC_LINE_CAPTION_FIRST + 5, "STATIC", "種類(&S)", kLabel, 7, 72, 30, 8},
    {IDC_LINE_STYLE, "COMBOBOX", "",
     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 45, 70, 70, 90},
    {IDC_LINE_COLOUR_LABEL, "STATIC", "色(&C)", kLabel, 7, 92, 30, 8},
    {IDC_LINE_COLOUR, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 45, 89, 32, 14},
    VX_MM_ROW(IDC_LINE_WIDTH_LABEL, "太さ(&W)", IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN,
              IDC_LINE_WIDTH_UNIT, IDC_LINE_WIDTH_SLIDER, 7, 110),
    VX_MM_ROW(IDC_LINE_CAPTION_FIRST + 6, "余白(&M)", IDC_LINE_MARGIN, IDC_LINE_MARGIN_SPIN,
              IDC_LINE_MARGIN_UNIT, IDC_LINE_MARGIN_SLIDER, 7, 134),

    {IDC_FONT_PREVIEW, kPreviewClass, "", WS_VISIBLE, 164, 7, 150, 118},
    {IDC_FONT_ACTUAL_SIZE, "BUTTON", "等倍で表示する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
     164, 131, 100, 10},
};

#undef VX_MM_ROW

const DialogTemplate kPage = {IDD_FONT_LINE_PAGE,
                              WS_CHILD | WS_CAPTION,
                              "枠線 ",
                              "ＭＳ Ｐゴシック",
                              9,
                              0,
                              0,
                              321,
                              176,
                              kItems};

const DialogTemplateFile kTemplateFile({&RegisterFontLinePageTemplate});

} // namespace

void RegisterFontLinePageTemplate() {
    RegisterDialogTemplate(kPage);
}
