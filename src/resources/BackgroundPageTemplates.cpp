/*
 * Lays out the three pages of the background sheet and registers them together. The fill and frame
 * pages need the same kind radios, colour controls and gradient chooser, so these blocks are
 * macros that take a top y and expand to several table entries. The item tables go into kPages,
 * which the register function walks. Order within a table counts, since radio groups and the
 * repeat spin's edit are found by it.
 */
#include "resources/BackgroundPageTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// Owner-drawn: the button asks its parent to paint it, which is why its entries have no text.
constexpr DWORD kColourButton = BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE;
// The fixed owner-draw style has the parent paint the list's entries, all of one height.
constexpr DWORD kPatternCombo =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;
// UDS_AUTOBUDDY takes the control just before the up-down as its partner, so kRepeatEdit must stay
// directly ahead of kRepeatSpin. UDS_SETBUDDYINT then writes the number into that edit without
// help from the page.
constexpr DWORD kRepeatSpinStyle =
    UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | WS_VISIBLE;
// The width's up-down writes the edit itself: the page reads the text as tenths of a millimetre.
constexpr DWORD kWidthSpin = UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP | WS_VISIBLE;
// The style grid and the previews are painted by their pages.
constexpr const char* kDrawn = "VxBackgroundArea";

// The ids under which the gradient chooser finds its controls.
enum : int {
    // Both the fill and the frame page use these ids, as each has its own copy of the chooser. The
    // samples take twelve ids in a row from kSampleFirst, 1550 to 1561, so that range has to stay
    // free.
    kStyleLabel = 1110,
    kSampleLabel = 1111,
    kStyleGrid = 1400,
    kStyleScroll = 1401,
    kSampleFrameTop = 1545,
    kSampleScroll = 1546,
    kSampleFrameBottom = 1547,
    kSampleFirst = 1550,
    kRepeatLabel = 1648,
    kRepeatSpin = 1650,
    kRepeatEdit = 1651,
};

// The kind radios in the order of the fill kinds, so that the radio index is the kind.
#define VX_KINDS(y)                                                                                \
    {                                                                                              \
        IDC_BG_KIND_COLOUR, "BUTTON", "色指定", kRadio | WS_GROUP | WS_TABSTOP, 10,                \
        (y) + 10,           42,       10},                                                         \
        {IDC_BG_KIND_PATTERN, "BUTTON", "パターン", kRadio, 85, (y) + 21, 50, 10},                 \
        {IDC_BG_KIND_GRADIENT, "BUTTON", "グラデーション", kRadio, 10, (y) + 21, 72, 10}, {        \
        IDC_BG_KIND_PICTURE, "BUTTON", "イメージ", kRadio, 55, (y) + 10, 48, 10                    \
    }

// Colour buttons, pattern combo and picture buttons from the top y down the left column.
#define VX_COLOURS(y)                                                                              \
    {IDC_BG_COLOUR1_LABEL, "STATIC", "面色(&C)", kLabel | WS_GROUP, 7, (y) + 2, 60, 8},            \
        {IDC_BG_COLOUR1, "BUTTON", "", kColourButton, 68, (y), 32, 14},                            \
        {IDC_BG_COLOUR2_LABEL, "STATIC", "パターン色(&P)", kLabel, 7, (y) + 20, 60, 8},            \
        {IDC_BG_COLOUR2, "BUTTON", "", kColourButton, 68, (y) + 18, 32, 14},                       \
        {IDC_BG_PATTERN_LABEL, "STATIC", "パターンタイプ(&T)", kLabel, 7, (y) + 38, 60, 8},        \
        {IDC_BG_PATTERN_COMBO, "COMBOBOX", "", kPatternCombo, 68, (y) + 36, 70, 90}, {             \
        IDC_BG_PICTURE, "BUTTON", "イメージの選択", kPush, 7, (y), 70, 14                          \
    }

// Places sample i in rows of six, 17 units apart across and 16 down. Sample 8 with y = 38 is in
// column 2 of row 1: x = 9 + 2 * 17 = 43, y = 38 + 62 + 16 = 116.
#define VX_SAMPLE(i, y)                                                                            \
    {                                                                                              \
        kSampleFirst + (i), "BUTTON", "", BS_OWNERDRAW | WS_VISIBLE, 9 + ((i) % 6) * 17,           \
            (y) + 62 + ((i) / 6) * 16, 16, 15                                                      \
    }
// The gradient chooser's controls, placed from the top y. The style grid's scroll bar lacks
// WS_VISIBLE and so starts hidden, unlike the samples' one. The repeat edit stands right before
// its up-down, which picks it as its partner by that order.
#define VX_CHOOSER(y)                                                                              \
    {kStyleLabel, "STATIC", "スタイル", kLabel, 7, y, 60, 8},                                      \
        {kStyleGrid, kDrawn, "", WS_VISIBLE, 7, (y) + 9, 138, 40},                                 \
        {kStyleScroll, "SCROLLBAR", "", SBS_VERT, 146, (y) + 9, 10, 40},                           \
        {kSampleLabel, "STATIC", "カラーサンプル", kLabel, 7, (y) + 52, 70, 8},                    \
        {kSampleFrameTop, "STATIC", "", SS_ETCHEDHORZ | WS_VISIBLE, 7, (y) + 60, 120, 1},          \
        VX_SAMPLE(0, y), VX_SAMPLE(1, y), VX_SAMPLE(2, y), VX_SAMPLE(3, y), VX_SAMPLE(4, y),       \
        VX_SAMPLE(5, y), VX_SAMPLE(6, y), VX_SAMPLE(7, y), VX_SAMPLE(8, y), VX_SAMPLE(9, y),       \
        VX_SAMPLE(10, y), VX_SAMPLE(11, y),                                                        \
        {kSampleScroll, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 113, (y) + 62, 10, 31},            \
        {kSampleFrameBottom, "STATIC", "", SS_ETCHEDHORZ | WS_VISIBLE, 7, (y) + 95, 120, 1},       \
        {kRepeatLabel, "STATIC", "繰り返し回数", kLabel, 7, (y) + 101, 52, 8},                     \
        {kRepeatEdit, "EDIT", "1", kEdit, 60, (y) + 99, 24, 12},                                   \
        {kRepeatSpin, "msctls_updown32", "", kRepeatSpinStyle, 84, (y) + 99, 10, 12}, {            \
        IDC_BG_DETAILS, "BUTTON", "詳細設定", kPush, 100, (y) + 98, 56, 14                         \
    }

// Controls for different fill kinds lie over one another: the picture button starts at 7, 40,
// where the first colour's label and button also are, and the chooser starts at 38. Moving one
// block therefore affects what it shares its place with. The first tile radio opens a group that
// the blur check box closes with its own WS_GROUP.
const DialogItemTemplate kColorItems[] = {
    {IDC_STATIC, "BUTTON", "種類", kGroup, 4, 1, 156, 34},
    VX_KINDS(1),
    VX_COLOURS(40),
    {IDC_BG_ADJUST, "BUTTON", "イメージ調整", kPush, 82, 40, 70, 14},
    VX_CHOOSER(38),
    {IDC_BG_TILE_GROUP, "BUTTON", "表示オプション", kGroup, 4, 154, 156, 42},
    {IDC_BG_TILE, "BUTTON", "並べて表示", kCheck, 10, 165, 60, 10},
    {IDC_BG_BRICK, "BUTTON", "交互に並べる", kCheck, 80, 165, 70, 10},
    {IDC_BG_TILE_STANDARD, "BUTTON", "標準", kRadio | WS_GROUP | WS_TABSTOP, 10, 180, 34, 10},
    {IDC_BG_TILE_SMALL, "BUTTON", "小さい", kRadio, 46, 180, 38, 10},
    {IDC_BG_TILE_SMALLER, "BUTTON", "もっと小さい", kRadio, 86, 180, 64, 10},
    {IDC_BG_PREVIEW, kDrawn, "", WS_VISIBLE, 166, 7, 156, 130},
    {IDC_BG_BLUR_GROUP, "BUTTON", "フチぼかし", kGroup, 166, 142, 156, 54},
    {IDC_BG_BLUR_ON, "BUTTON", "背景のフチをぼかす", kCheck | WS_GROUP, 172, 153, 110, 10},
    {IDC_BG_BLUR_LABEL, "STATIC", "強度", kLabel, 172, 174, 20, 8},
    {IDC_BG_BLUR_WEAK, "STATIC", "弱", kLabel, 194, 174, 10, 8},
    {IDC_BG_BLUR_SLIDER, "msctls_trackbar32", "", kSlider, 204, 168, 96, 20},
    {IDC_BG_BLUR_STRONG, "STATIC", "強", kLabel, 302, 174, 10, 8},
};

// The shared blocks sit 14 units lower than on the fill page (15, 54 and 52 against 1, 40 and 38)
// to leave room for the check box at the top. Their distances from one another are the same, so a
// shift should be made to all three.
const DialogItemTemplate kFrameItems[] = {
    {IDC_BG_FRAME_ON, "BUTTON", "枠をつける(&F)", kCheck, 7, 3, 80, 10},
    {IDC_BG_FRAME_KIND_GROUP, "BUTTON", "種類", kGroup, 4, 15, 156, 34},
    VX_KINDS(15),
    VX_COLOURS(54),
    VX_CHOOSER(52),
    {IDC_BG_PREVIEW, kDrawn, "", WS_VISIBLE, 166, 7, 156, 130},
    {IDC_BG_WIDTH_LABEL, "STATIC", "枠線の太さ", kLabel, 166, 148, 44, 8},
    {IDC_BG_WIDTH, "EDIT", "", kEdit, 212, 146, 30, 12},
    {IDC_BG_WIDTH_SPIN, "msctls_updown32", "", kWidthSpin, 242, 146, 10, 12},
    {IDC_BG_WIDTH_UNIT, "STATIC", "mm", kLabel, 255, 148, 14, 8},
    {IDC_BG_WIDTH_SLIDER, "msctls_trackbar32", "", kSlider, 166, 164, 156, 20},
};

// One drawn area fills the page: 7 + 315 = 322 leaves a margin of 7 in the width of 329.
const DialogItemTemplate kCheckItems[] = {
    {IDC_BG_PREVIEW, kDrawn, "", WS_VISIBLE, 7, 7, 315, 189},
};

#undef VX_KINDS
#undef VX_COLOURS
#undef VX_SAMPLE
#undef VX_CHOOSER

// Gives the pages one font and one size, 329 by 202, so that they fit the same sheet. The items
// argument has to be the name of an array defined above.
#define VX_PAGE(id, caption, items)                                                                \
    DialogTemplate {                                                                               \
        id, WS_CHILD | WS_CAPTION, caption, "ＭＳ Ｐゴシック", 9, 0, 0, 329, 202, items            \
    }

// A new page needs only an entry here; the register function takes whatever the array holds.
const DialogTemplate kPages[] = {
    VX_PAGE(IDD_BACKGROUND_COLOR_PAGE, " 塗り色 ", kColorItems),
    VX_PAGE(IDD_BACKGROUND_FRAME_PAGE, " 枠線 ", kFrameItems),
    VX_PAGE(IDD_BACKGROUND_CHECK_PAGE, " 背景確認 ", kCheckItems),
};

#undef VX_PAGE

// Objects in one source file are initialised in the order of their definitions, so the page tables
// come before this one.
const DialogTemplateFile kTemplateFile({&RegisterBackgroundPageTemplates});

} // namespace

// Passes the pages on one at a time, in the order of kPages.
void RegisterBackgroundPageTemplates() {
    for (const DialogTemplate& page : kPages) {
        RegisterDialogTemplate(page);
    }
}
