/*
 * Builds the four property pages that choose a fill for text, its shadow, its frame and its
 * background, and registers them. Shared macros add the gradient chooser and the preview to each
 * control list, so their controls have the same ids on every page apart from the details button.
 * The controls for the different kinds of fill lie on the same area of the left column, so the
 * page's code has to show one set and hide the others.
 */
#include "resources/TextFillPageTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"
#include "resources/FontInputPageTemplate.h"

namespace {

using namespace dialog_styles;

// Adds no bits; in a style it marks a control that is left without WS_VISIBLE and so starts
// hidden.
constexpr DWORD kHidden = 0;
// The button does not paint itself; its parent must do so when WM_DRAWITEM arrives.
constexpr DWORD kColourButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// The parent paints the entries too, at one fixed height. The height of 90 in the lists covers the
// opened list, not just the closed box.
constexpr DWORD kPatternCombo =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// The spinners write their value into their edits, whose change the pages take.
constexpr DWORD kSpin =
    UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE;
// A window class of this name must be registered before a page is created, because a dialog cannot
// make a control of an unknown class. The same holds for the two class names below.
constexpr const char* kPreviewClass = "VxTextPreview";
// The style grid and the picture sample are painted by their pages.
constexpr const char* kGridClass = "VxStyleGrid";
constexpr const char* kPictureClass = "VxFillPicture";

// The ids under which the gradient chooser finds its controls on a page.
enum : int {
    kStyleLabel = 1110,
    kSampleLabel = 1111,
    kStyleGrid = 1400,
    kStyleScroll = 1401,
    kSampleFrameTop = 1545,
    kSampleScroll = 1546,
    kSampleFrameBottom = 1547,
    // VX_SAMPLE counts up from here, so the twelve samples take the ids 1550 to 1561 and that
    // range must stay free on the pages.
    kSampleFirst = 1550,
    kRepeatLabel = 1648,
    kRepeatSpin = 1650,
    kRepeatEdit = 1651,
};

// The gradient chooser's controls from the top y down the left column: the style grid, the
// colour sample strip of two rows of six, the repeat count and the details button.
#define VX_SAMPLE(i, y)                                                                            \
    {                                                                                              \
        kSampleFirst + (i), "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 9 + ((i) % 6) * 17,           \
            (y) + 62 + ((i) / 6) * 16, 16, 15                                                      \
    }
// Everything hangs from y, and the chooser ends at y + 112. With y at 38, sample 7 gets the id
// 1557 and falls in the second column of the second row, at x 9 + 17 = 26 and y 38 + 62 + 16 =
// 116. The sample scroll bar is 31 high to span both rows, 16 + 15. The repeat edit stands right
// before its spinner because UDS_AUTOBUDDY takes the preceding control.
#define VX_CHOOSER(y, details)                                                                     \
    {kStyleLabel, "STATIC", "スタイル", kLabel, 7, y, 60, 8},                                      \
        {kStyleGrid, kGridClass, "", WS_VISIBLE, 7, (y) + 9, 138, 40},                             \
        {kStyleScroll, "SCROLLBAR", "", SBS_VERT | kHidden, 146, (y) + 9, 10, 40},                 \
        {kSampleLabel, "STATIC", "カラーサンプル", kLabel, 7, (y) + 52, 70, 8},                    \
        {kSampleFrameTop, "STATIC", "", SS_ETCHEDHORZ | WS_VISIBLE, 7, (y) + 60, 120, 1},          \
        VX_SAMPLE(0, y), VX_SAMPLE(1, y), VX_SAMPLE(2, y), VX_SAMPLE(3, y), VX_SAMPLE(4, y),       \
        VX_SAMPLE(5, y), VX_SAMPLE(6, y), VX_SAMPLE(7, y), VX_SAMPLE(8, y), VX_SAMPLE(9, y),       \
        VX_SAMPLE(10, y), VX_SAMPLE(11, y),                                                        \
        {kSampleScroll, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 113, (y) + 62, 10, 31},            \
        {kSampleFrameBottom, "STATIC", "", SS_ETCHEDHORZ | WS_VISIBLE, 7, (y) + 95, 120, 1},       \
        {kRepeatLabel, "STATIC", "繰り返し回数", kLabel, 7, (y) + 101, 52, 8},                     \
        {kRepeatEdit, "EDIT", "1", kEdit, 60, (y) + 99, 24, 12},                                   \
        {kRepeatSpin, "msctls_updown32", "", kSpin, 84, (y) + 99, 10, 12}, {                       \
        details, "BUTTON", "詳細設定", kPush, 100, (y) + 98, 56, 14                                \
    }

// The auto-arch box lacks WS_VISIBLE, so it stays hidden until code shows it. The preview ends at
// x 314, 7 short of the page's width of 321.
#define VX_PREVIEW                                                                                 \
    {IDC_FONT_PREVIEW, kPreviewClass, "", WS_VISIBLE, 164, 7, 150, 118},                           \
        {IDC_FONT_ACTUAL_SIZE, "BUTTON", "等倍で表示する", kCheck, 164, 128, 70, 10}, {            \
        IDC_FONT_AUTO_ARCH, "BUTTON", "自動アーチにする", BS_AUTOCHECKBOX | WS_TABSTOP, 240, 128,  \
            74, 10                                                                                 \
    }

// WS_GROUP on the first radio button and again on the first colour label bounds the radio group,
// so the arrow keys stay among the four kinds. A label with a mnemonic comes right before its
// button, since the key moves the focus on to the next control.
const DialogItemTemplate kColorItems[] = {
    {IDC_STATIC, "BUTTON", "種類", kGroup, 4, 1, 156, 34},
    {IDC_FILL_SOLID, "BUTTON", "色指定", kRadio | WS_GROUP | WS_TABSTOP, 10, 11, 42, 10},
    {IDC_FILL_IMAGE, "BUTTON", "イメージ", kRadio, 55, 11, 48, 10},
    {IDC_FILL_GRADIENT, "BUTTON", "グラデーション", kRadio, 10, 22, 72, 10},
    {IDC_FILL_PATTERN, "BUTTON", "パターン", kRadio, 85, 22, 50, 10},
    {IDC_FILL_COLOUR1_LABEL, "STATIC", "文字色(&C)", kLabel | WS_GROUP, 7, 42, 60, 8},
    {IDC_FILL_COLOUR1, "BUTTON", "", kColourButton, 68, 40, 32, 14},
    {IDC_FILL_COLOUR2_LABEL, "STATIC", "パターン色(&P)", kLabel, 7, 60, 60, 8},
    {IDC_FILL_COLOUR2, "BUTTON", "", kColourButton, 68, 58, 32, 14},
    {IDC_FILL_PATTERN_LABEL, "STATIC", "パターンタイプ", kLabel, 7, 78, 60, 8},
    {IDC_FILL_PATTERN_COMBO, "COMBOBOX", "", kPatternCombo, 68, 76, 70, 90},
    {IDC_FILL_PICTURE, "BUTTON", "イメージの選択", kPush, 7, 40, 70, 14},
    {IDC_FILL_PICTURE_AREA, kPictureClass, "", WS_VISIBLE, 7, 58, 120, 90},
    VX_CHOOSER(38, IDC_FILL_DETAILS),
    VX_PREVIEW,
};

// The fill controls have the same ids and places as on the text colour page, so a change to one
// list usually concerns the other. Each shadow offset has a slider, an edit and a spinner; the
// spinner is tied to the edit by list order, but nothing here ties the slider, so code must keep
// the two in step.
const DialogItemTemplate kShadowItems[] = {
    {IDC_SHADOW_GROUP, "BUTTON", "影の色", kGroup, 4, 1, 156, 34},
    {IDC_FILL_SOLID, "BUTTON", "色指定", kRadio | WS_GROUP | WS_TABSTOP, 10, 11, 42, 10},
    {IDC_FILL_IMAGE, "BUTTON", "イメージ", kRadio, 55, 11, 48, 10},
    {IDC_FILL_GRADIENT, "BUTTON", "グラデーション", kRadio, 10, 22, 72, 10},
    {IDC_FILL_PATTERN, "BUTTON", "パターン", kRadio, 85, 22, 50, 10},
    {IDC_FILL_COLOUR1_LABEL, "STATIC", "影の色(&C)", kLabel | WS_GROUP, 7, 42, 60, 8},
    {IDC_FILL_COLOUR1, "BUTTON", "", kColourButton, 68, 40, 32, 14},
    {IDC_FILL_COLOUR2_LABEL, "STATIC", "パターン色(&P)", kLabel, 7, 60, 60, 8},
    {IDC_FILL_COLOUR2, "BUTTON", "", kColourButton, 68, 58, 32, 14},
    {IDC_FILL_PATTERN_LABEL, "STATIC", "パターンタイプ", kLabel, 7, 78, 60, 8},
    {IDC_FILL_PATTERN_COMBO, "COMBOBOX", "", kPatternCombo, 68, 76, 70, 90},
    {IDC_FILL_PICTURE, "BUTTON", "イメージの選択", kPush, 7, 40, 70, 14},
    {IDC_FILL_PICTURE_AREA, kPictureClass, "", WS_VISIBLE, 7, 58, 120, 90},
    VX_CHOOSER(38, IDC_FILL_DETAILS),
    VX_PREVIEW,
    {IDC_SHADOW_ON, "BUTTON", "付ける", kCheck, 164, 142, 40, 10},
    {IDC_STATIC, "STATIC", "水平(&H)", kLabel, 206, 143, 30, 8},
    {IDC_SHADOW_X_SLIDER, "msctls_trackbar32", "", kSlider, 234, 139, 48, 16},
    {IDC_SHADOW_X, "EDIT", "", kEdit, 283, 141, 22, 12},
    {IDC_SHADOW_X_SPIN, "msctls_updown32", "", kSpin, 305, 141, 10, 12},
    {IDC_STATIC, "STATIC", "垂直(&V)", kLabel, 206, 159, 30, 8},
    {IDC_SHADOW_Y_SLIDER, "msctls_trackbar32", "", kSlider, 234, 155, 48, 16},
    {IDC_SHADOW_Y, "EDIT", "", kEdit, 283, 157, 22, 12},
    {IDC_SHADOW_Y_SPIN, "msctls_updown32", "", kSpin, 305, 157, 10, 12},
};

// The two buttons on top push the kind group down, so the chooser starts at 58 instead of 38 and
// ends at 170 of the page's 176. The arrow keys follow the list, not the screen: 透明 comes after
// イメージ although it stands in the row above.
const DialogItemTemplate kFrameItems[] = {
    {IDC_FRAME_CHOOSE, "BUTTON", "飾り枠選択", kPush, 7, 3, 70, 14},
    {IDC_FRAME_NONE, "BUTTON", "飾り枠なし", kPush, 82, 3, 70, 14},
    {IDC_STATIC, "BUTTON", "種類", kGroup, 4, 19, 156, 36},
    {IDC_FILL_ORIGINAL, "BUTTON", "原画像のまま", kRadio | WS_GROUP | WS_TABSTOP, 10, 29, 66, 10},
    {IDC_FILL_SOLID, "BUTTON", "色指定", kRadio, 78, 29, 40, 10},
    {IDC_FILL_GRADIENT, "BUTTON", "グラデーション", kRadio, 10, 41, 68, 10},
    {IDC_FILL_IMAGE, "BUTTON", "イメージ", kRadio, 78, 41, 40, 10},
    {IDC_FILL_TRANSPARENT, "BUTTON", "透明", kRadio, 120, 29, 36, 10},
    {IDC_FILL_PATTERN, "BUTTON", "パターン", kRadio, 120, 41, 38, 10},
    {IDC_BOX_COLOUR1_LABEL, "STATIC", "面色(&C)", kLabel | WS_GROUP, 7, 62, 60, 8},
    {IDC_BOX_COLOUR1, "BUTTON", "", kColourButton, 68, 60, 32, 14},
    {IDC_BOX_COLOUR2_LABEL, "STATIC", "パターン色(&P)", kLabel, 7, 80, 60, 8},
    {IDC_BOX_COLOUR2, "BUTTON", "", kColourButton, 68, 78, 32, 14},
    {IDC_BOX_PATTERN_LABEL, "STATIC", "パターンタイプ(&T)", kLabel, 7, 98, 60, 8},
    {IDC_BOX_PATTERN_COMBO, "COMBOBOX", "", kPatternCombo, 68, 96, 70, 90},
    VX_CHOOSER(58, IDC_BOX_DETAILS),
    VX_PREVIEW,
};

// The colour and pattern controls use the IDC_BOX ids, as on the frame page, while the radio
// buttons keep the IDC_FILL ids. TBS_AUTOTICKS draws a tick for each step of whatever range the
// slider is given.
const DialogItemTemplate kPaintItems[] = {
    {IDC_STATIC, "BUTTON", "種類", kGroup, 4, 1, 156, 34},
    {IDC_FILL_SOLID, "BUTTON", "色指定", kRadio | WS_GROUP | WS_TABSTOP, 10, 11, 42, 10},
    {IDC_FILL_IMAGE, "BUTTON", "イメージ", kRadio, 55, 11, 48, 10},
    {IDC_FILL_TRANSPARENT, "BUTTON", "透明", kRadio, 106, 11, 40, 10},
    {IDC_FILL_GRADIENT, "BUTTON", "グラデーション", kRadio, 10, 22, 72, 10},
    {IDC_FILL_PATTERN, "BUTTON", "パターン", kRadio, 85, 22, 50, 10},
    {IDC_BOX_COLOUR1_LABEL, "STATIC", "面色(&C)", kLabel | WS_GROUP, 7, 42, 60, 8},
    {IDC_BOX_COLOUR1, "BUTTON", "", kColourButton, 68, 40, 32, 14},
    {IDC_BOX_COLOUR2_LABEL, "STATIC", "パターン色(&P)", kLabel, 7, 60, 60, 8},
    {IDC_BOX_COLOUR2, "BUTTON", "", kColourButton, 68, 58, 32, 14},
    {IDC_BOX_PATTERN_LABEL, "STATIC", "パターンタイプ(&T)", kLabel, 7, 78, 60, 8},
    {IDC_BOX_PATTERN_COMBO, "COMBOBOX", "", kPatternCombo, 68, 76, 70, 90},
    {IDC_BOX_PICTURE, "BUTTON", "イメージの選択", kPush, 7, 40, 70, 14},
    VX_CHOOSER(38, IDC_BOX_DETAILS),
    VX_PREVIEW,
    {IDC_STATIC, "STATIC", "透明度", kLabel, 164, 147, 30, 8},
    {IDC_PAINT_TRANSPARENCY_MIN, "STATIC", "無し", kLabel, 196, 147, 18, 8},
    {IDC_PAINT_TRANSPARENCY, "msctls_trackbar32", "", kSlider | TBS_AUTOTICKS, 214, 143, 74, 18},
    {IDC_PAINT_TRANSPARENCY_MAX, "STATIC", "最大", kLabel, 290, 147, 20, 8},
};

#undef VX_SAMPLE
#undef VX_CHOOSER
#undef VX_PREVIEW

// In a property sheet the caption of a child page becomes the text of its tab. One size for all
// pages keeps the shared preview in the same place when the user changes tabs.
#define VX_PAGE(id, caption, items)                                                                \
    DialogTemplate {                                                                               \
        id, WS_CHILD | WS_CAPTION, caption, "ＭＳ Ｐゴシック", 9, 0, 0, 321, 176, items            \
    }

const DialogTemplate kPages[] = {
    VX_PAGE(IDD_FONT_COLOR_PAGE, " 文字色 ", kColorItems),
    VX_PAGE(IDD_FONT_SHADOW_PAGE, "影", kShadowItems),
    VX_PAGE(IDD_FONT_FRAME_PAGE, "飾り枠", kFrameItems),
    VX_PAGE(IDD_FONT_PAINT_PAGE, "背景色", kPaintItems),
};

#undef VX_PAGE

// Stands after kPages so that the page table is initialised first, should the function be called
// while this object is constructed.
const DialogTemplateFile kTemplateFile({&RegisterTextFillPageTemplates});

} // namespace

void RegisterTextFillPageTemplates() {
    for (const DialogTemplate& page : kPages) {
        RegisterDialogTemplate(page);
    }
}
