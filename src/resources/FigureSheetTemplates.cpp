/*
 * Describes four equally large pages for a figure's line, shadow, paint and shape settings, and
 * registers them with two texts. Macros expand to runs of table entries for parts that recur: the
 * preview block, the rows of slider, edit and spin, and the colour samples. The item tables feed
 * kPages, which the registration function walks before it adds the strings. The tables hold only
 * the starting layout; values, ranges and the switching between overlapping controls are left to
 * page code.
 */
#include "resources/FigureSheetTemplates.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/DialogItemStyles.h"
#include "resources/GradientChooserIds.h"

namespace {

using namespace dialog_styles;
using Chooser = GradientChooserIds;

constexpr DWORD kOwnerButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// CBS_OWNERDRAWFIXED makes the owner paint the entries, all at one height. The list has no
// CBS_HASSTRINGS, so it keeps an item value for an entry and not its text.
constexpr DWORD kOwnerList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE;
// TBS_AUTOTICKS puts a tick at each step of the slider's range. The offset and radius rows use the
// plain kSlider instead.
constexpr DWORD kAutoSlider = kSlider | TBS_AUTOTICKS;
// The page makes the width and radius steps itself.
constexpr DWORD kOwnSpin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// UDS_SETBUDDYINT lets the control write its position into the edit as a whole number. That suits
// the percentages and counts that use this style, while the millimetre fields keep kOwnSpin.
constexpr DWORD kBuddySpin = kOwnSpin | UDS_SETBUDDYINT;
// WS_GROUP on the first radio starts a new exclusive set. The set runs on to the next control with
// WS_GROUP, so a radio inserted without that style joins the set before it.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
constexpr const char* kPreviewClass = "VxTextPreview";
// The page paints the style palette, its frame included.
constexpr const char* kGridClass = "VxStyleGrid";
constexpr short kPageWidth = 330;
constexpr short kPageHeight = 230;

// Expands to three entries without a trailing comma, which the place of use adds. The line, paint
// and shape pages share it, so a change here moves the preview on all three. WS_GROUP on the check
// box closes a radio group that may still be open above it.
#define VX_PREVIEW                                                                                 \
    {-1, "BUTTON", "プレビュー", kGroup, 174, 4, 150, 206},                                        \
        {IDC_FIG_PREVIEW, kPreviewClass, "", WS_VISIBLE, 180, 16, 138, 170}, {                     \
        IDC_FIG_ACTUAL_SIZE, "BUTTON", "等倍で表示する", kCheck | WS_GROUP, 180, 192, 100, 10      \
    }

// The width spin must come right after the width edit, because automatic buddying takes the
// control before it. The style list's height of 90 counts its dropped part and not just the closed
// box.
const DialogItemTemplate kLineItems[] = {
    {-1, "STATIC", "種類(&S)", kLabel, 12, 16, 34, 8},
    {IDC_FIG_LINE_STYLE, "COMBOBOX", "", kOwnerList, 50, 14, 90, 90},
    {IDC_FIG_LINE_COLOUR_LABEL, "STATIC", "色(&C)", kLabel, 12, 38, 34, 8},
    {IDC_FIG_LINE_COLOUR, "BUTTON", "", kOwnerButton, 50, 35, 40, 14},
    {IDC_FIG_LINE_WIDTH_GROUP, "BUTTON", "太さ(&W)", kGroup, 7, 58, 160, 56},
    {IDC_FIG_LINE_WIDTH_SLIDER, "msctls_trackbar32", "", kAutoSlider, 12, 70, 150, 18},
    {IDC_FIG_LINE_WIDTH, "EDIT", "", kEdit, 14, 93, 36, 13},
    {IDC_FIG_LINE_WIDTH_SPIN, "msctls_updown32", "", kOwnSpin, 50, 93, 10, 13},
    {IDC_FIG_LINE_WIDTH_UNIT, "STATIC", "mm", kLabel, 64, 95, 16, 8},
    VX_PREVIEW,
};

// Makes one row of five entries from a top position y. The slider sits at y, the edit and spin at
// y + 2 and the labels at y + 4 to line up by eye: y = 36 gives 36, 38 and 40. The edit must stay
// directly before the spin, which takes it as its buddy.
#define VX_OFFSET_ROW(caption, slider, edit, spin, y)                                              \
    {-1, "STATIC", caption, kLabel, 14, (y) + 4, 34, 8},                                           \
        {slider, "msctls_trackbar32", "", kSlider, 48, y, 86, 18},                                 \
        {edit, "EDIT", "", kEdit, 136, (y) + 2, 28, 13},                                           \
        {spin, "msctls_updown32", "", kBuddySpin, 164, (y) + 2, 10, 13}, {                         \
        -1, "STATIC", "%", kLabel, 178, (y) + 4, 10, 8                                             \
    }

// The on/off box has three states, so it can also show an indeterminate one; code that reads it
// must not treat the result as a plain yes or no. This page has no preview block.
const DialogItemTemplate kShadowItems[] = {
    {-1, "BUTTON", "影の位置", kGroup, 7, 4, 200, 84},
    {IDC_FIG_SHADOW_ON, "BUTTON", "付ける(&S)", BS_AUTO3STATE | WS_TABSTOP | WS_VISIBLE, 14, 18, 60,
     10},
    {IDC_FIG_SHADOW_LINK, "BUTTON", "連動", kCheck, 136, 18, 50, 10},
    VX_OFFSET_ROW("水平(&H)", IDC_FIG_SHADOW_X_SLIDER, IDC_FIG_SHADOW_X, IDC_FIG_SHADOW_X_SPIN, 36),
    VX_OFFSET_ROW("垂直(&V)", IDC_FIG_SHADOW_Y_SLIDER, IDC_FIG_SHADOW_Y, IDC_FIG_SHADOW_Y_SPIN, 60),
    {IDC_FIG_SHADOW_BLUR_GROUP, "BUTTON", "影のボカシ", kGroup, 7, 94, 200, 40},
    {IDC_FIG_SHADOW_BLUR_WEAK, "STATIC", "弱", kLabel, 14, 112, 12, 8},
    {IDC_FIG_SHADOW_BLUR, "msctls_trackbar32", "", kAutoSlider, 28, 107, 150, 18},
    {IDC_FIG_SHADOW_BLUR_STRONG, "STATIC", "強", kLabel, 182, 112, 12, 8},
    {-1, "BUTTON", "影の色", kGroup, 7, 140, 200, 36},
    {IDC_FIG_SHADOW_COLOUR, "BUTTON", "", kOwnerButton, 14, 154, 40, 14},
};

// Places sample i in a grid of six columns, 21 units apart across and 19 down, which leaves a gap
// of one unit. For i = 7 the column is 1 and the row 1, so x = 8 + 21 = 29 and y = 108 + 19 = 127.
// The ids run on from IDC_SAMPLE_FIRST, so twelve in a row must be free.
#define VX_SAMPLE(i)                                                                               \
    {                                                                                              \
        Chooser::IDC_SAMPLE_FIRST + (i), "BUTTON", "", kOwnerButton, 8 + ((i) % 6) * 21,           \
            108 + ((i) / 6) * 19, 20, 18                                                           \
    }

// Controls for different paint kinds share the space right of the radios. The picture button lies
// over the colour button and the adjust button over the pattern colour, so those two start without
// WS_VISIBLE. The style grid covers the same area too, and page code has to show the set that fits
// the chosen kind. WS_GROUP on the colour label ends the set of five radios. The sample scroll
// bar, y 108 to 145, spans exactly the two sample rows.
const DialogItemTemplate kPaintItems[] = {
    {-1, "BUTTON", "種類", kGroup, 7, 4, 72, 86},
    {IDC_FIG_PAINT_COLOUR_KIND, "BUTTON", "色指定", kFirstRadio, 12, 16, 64, 10},
    {IDC_FIG_PAINT_PICTURE_KIND, "BUTTON", "イメージ", kRadio, 12, 30, 64, 10},
    {IDC_FIG_PAINT_NONE_KIND, "BUTTON", "透明", kRadio, 12, 44, 64, 10},
    {IDC_FIG_PAINT_GRADIENT_KIND, "BUTTON", "グラデーション", kRadio, 12, 58, 64, 10},
    {IDC_FIG_PAINT_PATTERN_KIND, "BUTTON", "パターン", kRadio, 12, 72, 64, 10},
    {IDC_FIG_PAINT_COLOUR_LABEL, "STATIC", "面色(&C)", kLabel | WS_GROUP, 86, 8, 80, 8},
    {IDC_FIG_PAINT_COLOUR, "BUTTON", "", kOwnerButton, 86, 18, 40, 14},
    {IDC_FIG_PAINT_PICTURE, "BUTTON", "イメージの選択", kPush & ~WS_VISIBLE, 86, 18, 70, 14},
    {IDC_FIG_PAINT_PATTERN_LABEL, "STATIC", "パターン色(&P)", kLabel, 86, 38, 80, 8},
    {IDC_FIG_PAINT_PATTERN_COLOUR, "BUTTON", "", kOwnerButton, 86, 48, 40, 14},
    {IDC_FIG_PAINT_ADJUST, "BUTTON", "イメージ調整", kPush & ~WS_VISIBLE, 86, 48, 70, 14},
    {IDC_FIG_PAINT_HATCH_LABEL, "STATIC", "パターンタイプ(&T)", kLabel, 86, 68, 80, 8},
    {IDC_FIG_PAINT_HATCH, "COMBOBOX", "", kOwnerList, 86, 78, 70, 90},
    {Chooser::IDC_STYLE_LABEL, "STATIC", "スタイル", kLabel, 86, 4, 40, 8},
    {Chooser::IDC_STYLE_GRID, kGridClass, "", WS_VISIBLE, 86, 14, 72, 76},
    {Chooser::IDC_STYLE_SCROLL, "SCROLLBAR", "", SBS_VERT, 158, 14, 9, 76},
    {Chooser::IDC_SAMPLE_LABEL, "STATIC", "カラーサンプル", kLabel, 7, 96, 80, 8},
    {Chooser::IDC_SAMPLE_FRAME_TOP, "STATIC", "", SS_ETCHEDFRAME | WS_VISIBLE, 7, 106, 140, 1},
    {Chooser::IDC_SAMPLE_FRAME_BOTTOM, "STATIC", "", SS_ETCHEDFRAME | WS_VISIBLE, 7, 147, 140, 1},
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
    {Chooser::IDC_SAMPLE_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 136, 108, 10, 37},
    {IDC_FIG_PAINT_DETAILS, "BUTTON", "詳細設定", kPush, 7, 152, 50, 14},
    {Chooser::IDC_REPEAT_LABEL, "STATIC", "繰り返し回数", kLabel, 64, 155, 50, 8},
    {Chooser::IDC_REPEAT_EDIT, "EDIT", "", kEdit, 116, 153, 24, 13},
    {Chooser::IDC_REPEAT_SPIN, "msctls_updown32", "", kBuddySpin, 140, 153, 10, 13},
    {-1, "BUTTON", "透過", kGroup, 7, 172, 160, 38},
    {-1, "STATIC", "無し", kLabel, 12, 190, 18, 8},
    {IDC_FIG_PAINT_TRANSPARENCY, "msctls_trackbar32", "", kAutoSlider, 30, 185, 110, 18},
    {-1, "STATIC", "最大", kLabel, 142, 190, 20, 8},
    VX_PREVIEW,
};

// Like the offset row but narrower and in millimetres. Its kOwnSpin style does not write to the
// edit, so page code must update the text after a step.
#define VX_RADIUS_ROW(caption, slider, edit, spin, y)                                              \
    {-1, "STATIC", caption, kLabel, 12, (y) + 4, 32, 8},                                           \
        {slider, "msctls_trackbar32", "", kSlider, 44, y, 62, 18},                                 \
        {edit, "EDIT", "", kEdit, 108, (y) + 2, 28, 13},                                           \
        {spin, "msctls_updown32", "", kOwnSpin, 136, (y) + 2, 10, 13}, {                           \
        -1, "STATIC", "mm", kLabel, 149, (y) + 4, 14, 8                                            \
    }

// Differs from the radius row in its ticked slider, a spin that writes whole numbers itself and a
// unit passed in by the caller.
#define VX_POLY_ROW(caption, slider, edit, spin, unit, y)                                          \
    {-1, "STATIC", caption, kLabel, 12, (y) + 4, 32, 8},                                           \
        {slider, "msctls_trackbar32", "", kAutoSlider, 44, y, 62, 18},                             \
        {edit, "EDIT", "", kEdit, 108, (y) + 2, 28, 13},                                           \
        {spin, "msctls_updown32", "", kBuddySpin, 136, (y) + 2, 10, 13}, {                         \
        -1, "STATIC", unit, kLabel, 149, (y) + 4, 14, 8                                            \
    }

// Two separate radio sets live here: polygon or star, then fan, bow or arc. WS_GROUP on the fan
// radio keeps a choice in one set from clearing the other, and the same style on the three-state
// box ends the second set. The corner count passes an empty unit, so its last label shows nothing.
const DialogItemTemplate kShapeItems[] = {
    {-1, "BUTTON", "四角形", kGroup, 7, 4, 162, 54},
    VX_RADIUS_ROW("水平(&H)", IDC_FIG_RADIUS_X_SLIDER, IDC_FIG_RADIUS_X, IDC_FIG_RADIUS_X_SPIN, 14),
    VX_RADIUS_ROW("垂直(&V)", IDC_FIG_RADIUS_Y_SLIDER, IDC_FIG_RADIUS_Y, IDC_FIG_RADIUS_Y_SPIN, 34),
    {-1, "BUTTON", "多角形", kGroup, 7, 62, 162, 74},
    {IDC_FIG_POLYGON, "BUTTON", "多角形", kFirstRadio, 12, 74, 50, 10},
    {IDC_FIG_STAR, "BUTTON", "星形", kRadio, 66, 74, 50, 10},
    VX_POLY_ROW("角数", IDC_FIG_CORNERS_SLIDER, IDC_FIG_CORNERS, IDC_FIG_CORNERS_SPIN, "", 88),
    VX_POLY_ROW("比率", IDC_FIG_RATIO_SLIDER, IDC_FIG_RATIO, IDC_FIG_RATIO_SPIN, "%", 110),
    {-1, "BUTTON", "扇形", kGroup, 7, 140, 162, 28},
    {IDC_FIG_FAN, "BUTTON", "扇形", kFirstRadio, 12, 152, 44, 10},
    {IDC_FIG_BOW, "BUTTON", "弓形", kRadio, 60, 152, 44, 10},
    {IDC_FIG_ARC, "BUTTON", "円弧", kRadio, 108, 152, 44, 10},
    {IDC_FIG_CLOSED, "BUTTON", "連続直線を閉じる",
     BS_AUTO3STATE | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 12, 176, 100, 10},
    VX_PREVIEW,
};

#undef VX_PREVIEW
#undef VX_OFFSET_ROW
#undef VX_SAMPLE
#undef VX_RADIUS_ROW
#undef VX_POLY_ROW

// WS_CHILD lets a page sit inside a parent sheet. In a Win32 property sheet the template's caption
// is used as the tab's text.
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;
constexpr const char* kFont = "ＭＳ Ｐゴシック";

// A page added to this table is registered by the loop below with no other change.
const DialogTemplate kPages[] = {
    {IDD_FIG_LINE_PAGE, kPageStyle, "線 ", kFont, 9, 0, 0, kPageWidth, kPageHeight, kLineItems},
    {IDD_FIG_SHADOW_PAGE, kPageStyle, "影", kFont, 9, 0, 0, kPageWidth, kPageHeight, kShadowItems},
    {IDD_FIG_PAINT_PAGE, kPageStyle, " 塗り色 ", kFont, 9, 0, 0, kPageWidth, kPageHeight,
     kPaintItems},
    {IDD_FIG_SHAPE_PAGE, kPageStyle, " 形状 ", kFont, 9, 0, 0, kPageWidth, kPageHeight,
     kShapeItems},
};

// The limits of 0 and 20 mm are written into the text, so a change to the accepted width range
// must be made here too.
const StringResource kStrings[] = {
    {IDS_FIGURE_SETTINGS, "図形の設定"},
    {IDS_FIG_LINE_WIDTH_RANGE, "太さは 0～20mm の範囲で指定してください"},
};

const DialogTemplateFile kTemplateFile({&RegisterFigureSheetTemplates});

} // namespace

// Pages go in by table order and the strings last.
void RegisterFigureSheetTemplates() {
    for (const DialogTemplate& page : kPages) {
        RegisterDialogTemplate(page);
    }
    RegisterStringTable(kStrings);
}
