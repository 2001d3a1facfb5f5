/*
 * Describes the gradient settings dialog and the colour-stop editor as two separate templates,
 * registered together because the editor is placed inside the dialog's group box. Several items
 * are never shown and serve only as rectangles, so moving one in the table moves what is made or
 * painted there.
 */
#include "resources/GradientDialogTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

const DialogItemTemplate kSettingsItems[] = {
    {IDC_GRADSET_PREVIEW_LABEL, "STATIC", "プレビュー", SS_LEFT | WS_VISIBLE, 7, 7, 60, 8},
    // Painted by the dialog: a black frame round the gradient.
    {IDC_GRADSET_PREVIEW, "VxGradientPreview", "", WS_VISIBLE, 7, 17, 112, 112},
    // Marks where the slider rows are made; never shown.
    {IDC_GRADSET_SLIDER_AREA, "STATIC", "", SS_BLACKFRAME, 127, 7, 206, 150},
    // The colour-stop editor is placed in it.
    {IDC_GRADSET_STOPS_GROUP, "BUTTON", "色の配置", BS_GROUPBOX | WS_VISIBLE, 7, 160, 262, 70},
    {IDC_GRADSET_RESET, "BUTTON", "リセット(&R)", kButton, 283, 160, 50, 14},
    {IDOK, "BUTTON", "OK", kButton | BS_DEFPUSHBUTTON, 283, 180, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kButton, 283, 197, 50, 14},
    {ID_HELP, "BUTTON", "ヘルプ", kButton, 283, 214, 50, 14},
};

// The slider area ends at 127 + 206 = 333, level with the buttons at 283 + 50, which leaves a
// margin of 7 in the width of 340.
const DialogTemplate kSettings = {IDD_GRADIENT_SETTINGS,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  "グラデーション設定",
                                  "ＭＳ Ｐゴシック",
                                  9,
                                  0,
                                  0,
                                  340,
                                  237,
                                  kSettingsItems};

// The track and the bar share x 8 and width 154, so a marker stands above the colour it sets. The
// marker area reaches 6 units further on both sides, from 2 to 168, which leaves room for a marker
// centred on either end.
const DialogItemTemplate kStopsItems[] = {
    // The area repainted round the markers, and the track the markers sit on; never shown.
    {IDC_GRADSTOPS_MARKERS, "STATIC", "", SS_BLACKFRAME, 2, 2, 166, 9},
    {IDC_GRADSTOPS_TRACK, "STATIC", "", SS_BLACKFRAME, 8, 2, 154, 8},
    {IDC_GRADSTOPS_BAR, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 8, 11, 154, 14},
    {IDC_GRADSTOPS_COLOUR, "BUTTON", "色が表示", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 8, 31, 40,
     14},
    {IDC_GRADSTOPS_EVEN, "BUTTON", "均等(&E)", kButton, 62, 31, 46, 14},
    {IDC_GRADSTOPS_DELETE, "BUTTON", "削除(&D)", kButton, 116, 31, 46, 14},
};

// DS_CONTROL lets Tab move between the editor's controls and those of the dialog around it. At 170
// by 50 it fits the 262 by 70 group box.
const DialogTemplate kStops = {
    IDD_GRADIENT_STOPS, DS_CONTROL | WS_CHILD, "", "ＭＳ Ｐゴシック", 9, 0, 0, 170, 50,
    kStopsItems};

const DialogTemplateFile kTemplateFile({&RegisterGradientDialogTemplates});

} // namespace

void RegisterGradientDialogTemplates() {
    RegisterDialogTemplate(kSettings);
    RegisterDialogTemplate(kStops);
}
