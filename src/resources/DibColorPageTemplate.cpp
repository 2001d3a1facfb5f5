/*
 * Describes dialog 826 as a constant table and passes it to RegisterDialogTemplate. Six radios
 * choose the kind of fill, and the controls that belong to different kinds are laid over one
 * another to the right of them. The colour samples, style grid and repeat count take their ids
 * from GradientChooserIds, while the page's own controls use the ids of its header. Which of the
 * overlapping controls appear has to be decided at run time.
 */
#include "resources/DibColorPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"
#include "resources/GradientChooserIds.h"

namespace {

using namespace dialog_styles;
using Chooser = GradientChooserIds;

constexpr DWORD kOwnerButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// There is no CBS_HASSTRINGS, so the owner-drawn list keeps a plain value for each entry instead
// of text, and its owner paints the entries from those values.
constexpr DWORD kOwnerList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// The buddy is the control created just before, so the repeat edit must stay directly above its
// up-down in the table.
constexpr DWORD kBuddySpin =
    UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
// The preview and the style grid are drawn by the page.
constexpr const char* kDrawn = "VxDibArea";

// Places sample i in rows of six. Sample 7 is column 1 of row 1, at x = 8 + 21 = 29 and y = 128 +
// 18 = 146. The ids run on from IDC_SAMPLE_FIRST, so the twelve values from there must stay free
// for the samples.
#define VX_SAMPLE(i)                                                                               \
    {                                                                                              \
        Chooser::IDC_SAMPLE_FIRST + (i), "BUTTON", "", kOwnerButton, 8 + ((i) % 6) * 21,           \
            128 + ((i) / 6) * 18, 20, 17                                                           \
    }

// The face colour button and the picture button share the place 92, 14, so only one can be shown
// at a time. The kind radios do not have ids in screen order (1180, 1016, 1018, 1017, 1020, 1019),
// so a kind cannot be worked out from the first id and a row. The cut-out check and the style
// scroll bar lack WS_VISIBLE and start hidden. WS_GROUP on the no-print check ends the kind
// radios.
const DialogItemTemplate kItems[] = {
    {-1, "BUTTON", "種類", kGroup, 7, 2, 78, 94},
    {IDC_COLOR_ORIGINAL, "BUTTON", "原画像のまま", kFirstRadio, 12, 14, 70, 10},
    {IDC_COLOR_SOLID, "BUTTON", "色指定", kRadio, 12, 27, 70, 10},
    {IDC_COLOR_GRADIENT, "BUTTON", "グラデーション", kRadio, 12, 40, 70, 10},
    {IDC_COLOR_PICTURE, "BUTTON", "イメージ", kRadio, 12, 53, 70, 10},
    {IDC_COLOR_CLEAR, "BUTTON", "透明", kRadio, 12, 66, 70, 10},
    {IDC_COLOR_PATTERN, "BUTTON", "パターン", kRadio, 12, 79, 70, 10},
    {IDC_COLOR_NO_PRINT, "BUTTON", "印刷しない", kCheck | WS_GROUP, 7, 102, 70, 10},
    {IDC_COLOR_FACE_LABEL, "STATIC", "面色(&C)   ", kLabel, 92, 4, 80, 8},
    {IDC_COLOR_FACE, "BUTTON", "", kOwnerButton, 92, 14, 40, 14},
    {IDC_COLOR_SECOND_LABEL, "STATIC", "パターン色(&P)", kLabel, 92, 34, 80, 8},
    {IDC_COLOR_SECOND, "BUTTON", "", kOwnerButton, 92, 44, 40, 14},
    {IDC_COLOR_PATTERN_LABEL, "STATIC", "パターンタイプ(&T)", kLabel, 92, 64, 80, 8},
    {IDC_COLOR_PATTERN_LIST, "COMBOBOX", "", kOwnerList, 92, 74, 80, 90},
    {IDC_COLOR_PICK_PICTURE, "BUTTON", "イメージの選択", kPush, 92, 14, 70, 14},
    {IDC_COLOR_FIT_GROUP, "BUTTON", "貼り付けタイプ", kGroup, 92, 34, 100, 54},
    {IDC_COLOR_FIT_FIRST, "BUTTON", "並べる", kFirstRadio, 98, 46, 80, 10},
    {IDC_COLOR_FIT_FIRST + 1, "BUTTON", "中央に置く", kRadio, 98, 59, 80, 10},
    {IDC_COLOR_FIT_FIRST + 2, "BUTTON", "拡大縮小", kRadio, 98, 72, 80, 10},
    {IDC_COLOR_CUT_OUT, "BUTTON", "切り抜き", kCheck & ~WS_VISIBLE, 92, 94, 60, 10},
    {Chooser::IDC_STYLE_LABEL, "STATIC", "スタイル", kLabel, 92, 2, 40, 8},
    {Chooser::IDC_STYLE_GRID, kDrawn, "", WS_VISIBLE, 92, 12, 72, 76},
    {Chooser::IDC_STYLE_SCROLL, "SCROLLBAR", "", SBS_VERT, 164, 12, 9, 76},
    {Chooser::IDC_SAMPLE_LABEL, "STATIC", "カラーサンプル", kLabel, 7, 116, 80, 8},
    {Chooser::IDC_SAMPLE_FRAME_TOP, "STATIC", "", SS_ETCHEDFRAME | WS_VISIBLE, 7, 126, 140, 1},
    {Chooser::IDC_SAMPLE_FRAME_BOTTOM, "STATIC", "", SS_ETCHEDFRAME | WS_VISIBLE, 7, 167, 140, 1},
    VX_SAMPLE(0),
    VX_SAMPLE(1),
    VX_SAMPLE(2),
    VX_SAMPLE(3),
    VX_SAMPLE(4),
    VX_SAMPLE(5),
    VX_SAMPLE(6),
    VX_SAMPLE(7),
    VX_SAMPLE(8),
    VX_SAMPLE(9),
    VX_SAMPLE(10),
    VX_SAMPLE(11),
    {Chooser::IDC_SAMPLE_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 136, 128, 10, 37},
    {IDC_COLOR_DETAILS, "BUTTON", "詳細設定", kPush, 7, 174, 50, 14},
    {Chooser::IDC_REPEAT_LABEL, "STATIC", "繰り返し回数", kLabel, 64, 177, 50, 8},
    {Chooser::IDC_REPEAT_EDIT, "EDIT", "", kEdit, 116, 175, 24, 13},
    {Chooser::IDC_REPEAT_SPIN, "msctls_updown32", "", kBuddySpin, 140, 175, 10, 13},
    {IDC_COLOR_PREVIEW, kDrawn, "", WS_VISIBLE, 200, 6, 124, 182},
};

#undef VX_SAMPLE

const DialogTemplate kDialog = {
    IDD_DIB_COLOR, WS_CHILD | WS_CAPTION, "色指定 ", "ＭＳ Ｐゴシック", 9, 0, 0, 330, 198, kItems};

// It has to follow kDialog, because the statics of a file are built in the order they are written.
const DialogTemplateFile kTemplateFile({&RegisterDibColorPageTemplate});

} // namespace

void RegisterDibColorPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
