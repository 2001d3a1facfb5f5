/*
 * Describes the character settings page of the sheet: a table of controls, the page record that
 * refers to it, and four small SVG pictures for the alignment buttons. One function registers the
 * page and then the pictures. The order of the table carries meaning: WS_GROUP marks where each
 * set of radio buttons starts and ends, and a spinner takes the edit before it as its partner.
 * Control ids are unique within a page only; 1005 is the font list here but the year spinner on
 * the text page, so a control has to be looked up on its own page.
 */
#include "resources/FontStylePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
// A group box only draws a frame and a title. It does not bind the radio buttons inside it;
// WS_GROUP does that.
constexpr DWORD kGroup = BS_GROUPBOX | WS_VISIBLE;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
// Has no WS_TABSTOP, because the first button of each set adds it together with WS_GROUP: Tab
// enters the set once and the arrow keys move within it. A set runs until the next control with
// WS_GROUP, which is why the character spacing and ratio edits carry that style; they close the
// line placement and width sets.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// UDS_AUTOBUDDY pairs the spinner with the control just before it in the table, so a new item must
// not come between an edit and its spinner. UDS_SETBUDDYINT makes the spinner write its position
// into that edit, and UDS_NOTHOUSANDS keeps 1000 from appearing as 1,000.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
// TBS_AUTOTICKS draws a mark for each step of the range unless a tick frequency is set, so a wide
// range without one crowds the slider.
constexpr DWORD kSlider = TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE;
// Drawn by the page with their pictures; the focus reaching one chooses it as a click does.
constexpr DWORD kAlign = BS_OWNERDRAW | BS_NOTIFY | WS_VISIBLE;
constexpr const char* kPreviewClass = "VxTextPreview";

// Left the face, size, style, direction, alignment and line placement; in the middle the
// spacings and the width mode; the conversions under them; the preview at the right.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "字体", kLabel, 7, 9, 26, 8},
    {IDC_STYLE_SCRIPT, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 34,
     7, 76, 60},
    {IDC_STATIC, "STATIC", "フォント", kLabel, 7, 24, 26, 8},
    {IDC_STYLE_FACE, "COMBOBOX", "",
     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 34, 22, 76, 150},
    {IDC_STATIC, "STATIC", "サイズ", kLabel, 7, 39, 26, 8},
    {IDC_STYLE_SIZE, "COMBOBOX", "",
     CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 34, 37, 40, 120},
    {IDC_STATIC, "STATIC", "ポイント", kLabel, 77, 39, 33, 8},
    {IDC_STYLE_BOLD, "BUTTON", "太字", kCheck, 7, 53, 32, 10},
    {IDC_STYLE_ITALIC, "BUTTON", "斜体", kCheck, 42, 53, 32, 10},
    {IDC_STYLE_UNDERLINE, "BUTTON", "下線", kCheck, 77, 53, 33, 10},

    {IDC_STATIC, "BUTTON", "方向", kGroup, 7, 65, 103, 23},
    {IDC_STYLE_HORIZONTAL, "BUTTON", "横書き", kRadio | WS_GROUP | WS_TABSTOP, 13, 75, 44, 10},
    {IDC_STYLE_VERTICAL, "BUTTON", "縦書き", kRadio, 60, 75, 44, 10},

    {IDC_STATIC, "BUTTON", "揃え", kGroup, 7, 90, 103, 31},
    {IDC_STYLE_ALIGN_FIRST + 0, "BUTTON", "", kAlign | WS_GROUP | WS_TABSTOP, 13, 100, 21, 18},
    {IDC_STYLE_ALIGN_FIRST + 1, "BUTTON", "", kAlign, 37, 100, 21, 18},
    {IDC_STYLE_ALIGN_FIRST + 2, "BUTTON", "", kAlign, 61, 100, 21, 18},
    {IDC_STYLE_ALIGN_FIRST + 3, "BUTTON", "", kAlign, 85, 100, 21, 18},

    {IDC_STYLE_AUTO_SIZE, "BUTTON", "自動サイズ調整", kCheck | WS_GROUP, 7, 124, 103, 10},
    {IDC_STATIC, "BUTTON", "行の配置", kGroup, 7, 136, 103, 34},
    {IDC_STYLE_LINE_TOP, "BUTTON", "上詰め", kRadio | WS_GROUP | WS_TABSTOP, 13, 146, 44, 10},
    {IDC_STYLE_LINE_MIDDLE, "BUTTON", "中央揃え", kRadio, 60, 146, 48, 10},
    {IDC_STYLE_LINE_BOTTOM, "BUTTON", "下詰め", kRadio, 13, 157, 44, 10},

    {IDC_STATIC, "STATIC", "文字間隔", kLabel, 116, 9, 34, 8},
    {IDC_STYLE_COLUMN_SPACING, "EDIT", "", kEdit | WS_GROUP, 152, 7, 30, 12},
    {IDC_STYLE_COLUMN_SPIN, "msctls_updown32", "", kSpin, 182, 7, 10, 12},
    {IDC_STATIC, "STATIC", "%", kLabel, 195, 9, 12, 8},
    {IDC_STYLE_COLUMN_SLIDER, "msctls_trackbar32", "", kSlider, 114, 20, 100, 15},
    {IDC_STATIC, "STATIC", "行間隔", kLabel, 116, 39, 34, 8},
    {IDC_STYLE_LINE_SPACING, "EDIT", "", kEdit, 152, 37, 30, 12},
    {IDC_STYLE_LINE_SPIN, "msctls_updown32", "", kSpin, 182, 37, 10, 12},
    {IDC_STATIC, "STATIC", "%", kLabel, 195, 39, 12, 8},
    {IDC_STYLE_LINE_SLIDER, "msctls_trackbar32", "", kSlider, 114, 50, 100, 15},

    {IDC_STATIC, "BUTTON", "字形", kGroup, 114, 67, 100, 56},
    {IDC_STYLE_WIDTH_NORMAL, "BUTTON", "標準", kRadio | WS_GROUP | WS_TABSTOP, 119, 77, 30, 10},
    {IDC_STYLE_WIDTH_CONDENSED, "BUTTON", "長体", kRadio, 150, 77, 30, 10},
    {IDC_STYLE_WIDTH_FLATTENED, "BUTTON", "平体", kRadio, 181, 77, 30, 10},
    {IDC_STYLE_PERCENT, "EDIT", "", kEdit | WS_GROUP, 152, 90, 30, 12},
    {IDC_STYLE_PERCENT_SPIN, "msctls_updown32", "", kSpin, 182, 90, 10, 12},
    {IDC_STATIC, "STATIC", "%", kLabel, 195, 92, 12, 8},
    {IDC_STATIC, "STATIC", "比率", kLabel, 119, 92, 30, 8},
    {IDC_STYLE_PERCENT_SLIDER, "msctls_trackbar32", "", kSlider, 117, 104, 94, 15},

    {IDC_STATIC, "BUTTON", "文字の変換", kGroup, 114, 126, 200, 43},
    {IDC_STYLE_FULL_WIDTH, "BUTTON", "半角を全角に変換する", kCheck, 120, 136, 150, 10},
    {IDC_STYLE_KEEP_MINUS, "BUTTON", "マイナス記号は全角に変換しない", kCheck, 130, 146, 170, 10},
    {IDC_STYLE_KANJI_NUMERALS, "BUTTON", "全角数字を漢数字に変換する", kCheck, 120, 156, 150, 10},

    {IDC_FONT_PREVIEW, kPreviewClass, "", WS_VISIBLE, 220, 7, 94, 100},
    {IDC_FONT_ACTUAL_SIZE, "BUTTON", "等倍で表示する", kCheck, 220, 111, 94, 10},
    {IDC_FONT_AUTO_ARCH, "BUTTON", "自動アーチにする", BS_AUTOCHECKBOX | WS_TABSTOP, 220, 111, 94,
     10},
};

// The dialog units follow the font given here. The preview and the conversions box both end at
// 314, which leaves a margin of 7 in the width of 321.
const DialogTemplate kPage = {IDD_FONT_STYLE_PAGE,
                              WS_CHILD | WS_CAPTION,
                              " 文字設定 ",
                              "ＭＳ Ｐゴシック",
                              9,
                              0,
                              0,
                              321,
                              176,
                              kItems};

// Four lines of text in the middle 16 × 16 of an icon's 32 × 32 grid, set as each button aligns
// them.
#define VX_ALIGN_ICON(lines)                                                                       \
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"                              \
    "<g transform='translate(8 8)' stroke='black' stroke-width='1.6'>" lines "</g></svg>"

// The rows follow the order of the buttons, but the ids 811, 813, 772 and 812 do not run in
// sequence, so a picture's id cannot be computed from a button's index. The strokes show the
// alignment: for the right one they start at 2, 6, 2 and 8 with lengths 12, 8, 12 and 6, so all
// four end at 14, while the centred ones all have their middle at 8.
const CursorResource kIcons[] = {
    {IDI_ALIGN_LEFT, VX_ALIGN_ICON("<path d='M2 3h12M2 6.5h8M2 10h12M2 13.5h6'/>"), 16, 16},
    {IDI_ALIGN_CENTRE, VX_ALIGN_ICON("<path d='M2 3h12M4 6.5h8M2 10h12M5 13.5h6'/>"), 16, 16},
    {IDI_ALIGN_RIGHT, VX_ALIGN_ICON("<path d='M2 3h12M6 6.5h8M2 10h12M8 13.5h6'/>"), 16, 16},
    {IDI_ALIGN_JUSTIFY, VX_ALIGN_ICON("<path d='M2 3h12M2 6.5h12M2 10h12M2 13.5h12'/>"), 16, 16},
};

#undef VX_ALIGN_ICON

const DialogTemplateFile kTemplateFile({&RegisterFontStylePageTemplate});

} // namespace

void RegisterFontStylePageTemplate() {
    RegisterDialogTemplate(kPage);
    // The pictures go into the cursor table although they are used on buttons, so a new picture
    // only needs a row in kIcons and an id.
    for (const CursorResource& icon : kIcons) {
        RegisterCursorResource(icon);
    }
}
