#include "resources/FontOutlinePageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"
#include "resources/FontInputPageTemplate.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kMark = SS_CENTER | WS_VISIBLE;
constexpr DWORD kGroup = BS_GROUPBOX | WS_VISIBLE;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
// The page makes every step itself, so the spinner writes nothing into its edit.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE;
constexpr DWORD kSlider = TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP | WS_VISIBLE;
// Drawn by the page with their pictures; the focus reaching one chooses it as a click does.
constexpr DWORD kJoin = BS_OWNERDRAW | BS_NOTIFY | WS_VISIBLE;
constexpr const char* kPreviewClass = "VxTextPreview";

// The modes across the top; under them the ring list with the inside-outside marks, its
// buttons and the joins; the width group below the list (moved up to the list's place when the
// list is hidden); the note at the bottom; the preview and the preset buttons at the right.
const DialogItemTemplate kItems[] = {
    {IDC_OUTLINE_MULTIPLE, "BUTTON", "文字の外側に複数", kRadio | WS_GROUP | WS_TABSTOP, 7, 5, 82,
     10},
    {IDC_OUTLINE_SINGLE, "BUTTON", "フチを中心に1本", kRadio, 92, 5, 78, 10},
    {IDC_OUTLINE_NONE, "BUTTON", "付けない", kRadio, 172, 5, 48, 10},

    {IDC_OUTLINE_LIST_LABEL, "STATIC", "フチ取りリスト", kLabel | WS_GROUP, 7, 20, 70, 8},
    {IDC_OUTLINE_LIST, "LISTBOX", "",
     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP |
         WS_VISIBLE,
     7, 30, 60, 74},
    {IDC_OUTLINE_INNER, "STATIC", "内", kMark, 68, 30, 10, 8},
    {IDC_OUTLINE_UP_MARK, "STATIC", "▲", kMark, 68, 39, 10, 8},
    {IDC_OUTLINE_BAR_FIRST + 0, "STATIC", "｜", kMark, 68, 48, 10, 8},
    {IDC_OUTLINE_BAR_FIRST + 1, "STATIC", "｜", kMark, 68, 56, 10, 8},
    {IDC_OUTLINE_BAR_FIRST + 2, "STATIC", "｜", kMark, 68, 64, 10, 8},
    {IDC_OUTLINE_BAR_FIRST + 3, "STATIC", "｜", kMark, 68, 72, 10, 8},
    {IDC_OUTLINE_BAR_FIRST + 4, "STATIC", "｜", kMark, 68, 80, 10, 8},
    {IDC_OUTLINE_DOWN_MARK, "STATIC", "▼", kMark, 68, 88, 10, 8},
    {IDC_OUTLINE_OUTER, "STATIC", "外", kMark, 68, 96, 10, 8},
    {IDC_OUTLINE_ADD, "BUTTON", "追加", kPush, 80, 30, 56, 13},
    {IDC_OUTLINE_DELETE, "BUTTON", "削除", kPush, 80, 45, 56, 13},
    {IDC_OUTLINE_DELETE_OTHERS, "BUTTON", "選択以外削除", kPush, 80, 60, 56, 13},
    {IDC_OUTLINE_INWARD, "BUTTON", "▲内へ", kPush, 80, 75, 56, 13},
    {IDC_OUTLINE_OUTWARD, "BUTTON", "▼外へ", kPush, 80, 90, 56, 13},
    {IDC_OUTLINE_JOIN_GROUP, "BUTTON", "輪郭のつなぎ方", kGroup, 140, 20, 80, 48},
    {IDC_OUTLINE_JOIN_ROUND, "BUTTON", "", kJoin | WS_GROUP | WS_TABSTOP, 146, 31, 20, 18},
    {IDC_OUTLINE_JOIN_SQUARE, "BUTTON", "", kJoin, 170, 31, 20, 18},
    {IDC_OUTLINE_JOIN_BEVEL, "BUTTON", "", kJoin, 194, 31, 20, 18},
    {IDC_OUTLINE_JOIN_LABEL_FIRST + 0, "STATIC", "丸", kMark, 144, 53, 24, 8},
    {IDC_OUTLINE_JOIN_LABEL_FIRST + 1, "STATIC", "角", kMark, 168, 53, 24, 8},
    {IDC_OUTLINE_JOIN_LABEL_FIRST + 2, "STATIC", "斜め", kMark, 192, 53, 24, 8},
    {IDC_OUTLINE_LINK, "BUTTON", "連動する", kCheck | WS_GROUP, 140, 74, 80, 10},
    {IDC_OUTLINE_ALT_DISPLAY, "BUTTON", "表示方法を変える", kCheck, 140, 87, 84, 10},
    {IDC_OUTLINE_DUMMY, "STATIC", "Dummy", SS_LEFT, 7, 107, 20, 8},

    {IDC_OUTLINE_WIDTH_GROUP, "BUTTON", "太さ・色", kGroup, 7, 107, 217, 31},
    {IDC_OUTLINE_WIDTH_LABEL, "STATIC", "太さ", kLabel, 13, 121, 18, 8},
    {IDC_OUTLINE_WIDTH, "EDIT", "", kEdit | WS_GROUP, 32, 119, 24, 12},
    {IDC_OUTLINE_WIDTH_SPIN, "msctls_updown32", "", kSpin, 56, 119, 10, 12},
    {IDC_OUTLINE_WIDTH_UNIT, "STATIC", "%", kLabel, 68, 121, 10, 8},
    {IDC_OUTLINE_THINNER, "STATIC", "細く", kLabel, 80, 121, 18, 8},
    {IDC_OUTLINE_WIDTH_SLIDER, "msctls_trackbar32", "", kSlider, 98, 116, 62, 18},
    {IDC_OUTLINE_THICKER, "STATIC", "太く", kLabel, 161, 121, 18, 8},
    {IDC_OUTLINE_COLOUR_LABEL, "STATIC", "色", kLabel, 182, 121, 10, 8},
    {IDC_OUTLINE_COLOUR, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 194, 118, 26, 14},

    {IDC_OUTLINE_NOTE_MARK, "STATIC", "※", kLabel, 7, 143, 9, 8},
    {IDC_OUTLINE_NOTE, "STATIC",
     "設定によっては、フチ取りの形状が思い通りにならないこともあります。\n詳細はヘルプをご覧"
     "ください。",
     kLabel, 17, 143, 207, 26},

    {IDC_FONT_PREVIEW, kPreviewClass, "", WS_VISIBLE, 228, 7, 86, 100},
    {IDC_FONT_ACTUAL_SIZE, "BUTTON", "等倍で表示する", kCheck, 228, 111, 86, 10},
    {IDC_FONT_AUTO_ARCH, "BUTTON", "自動アーチにする", BS_AUTOCHECKBOX | WS_TABSTOP, 228, 111, 86,
     10},
    {IDC_OUTLINE_REGISTER, "BUTTON", "登録(R)", kPush, 228, 130, 86, 14},
    {IDC_OUTLINE_LOAD, "BUTTON", "読み込み(&L)", kPush, 228, 148, 86, 14},
};

const DialogTemplate kPage = {IDD_FONT_OUTLINE_PAGE,
                              WS_CHILD | WS_CAPTION,
                              "フチ取り",
                              "ＭＳ Ｐゴシック",
                              9,
                              0,
                              0,
                              321,
                              176,
                              kItems};

// A thick corner over most of an icon's 32 × 32 grid, its bend joined as the button joins the
// rings; the corner fills the icon so the three joins still differ at its small size.
#define VX_JOIN_ICON(join)                                                                         \
    "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"                              \
    "<path d='M8 30V8h22' fill='none' stroke='black' stroke-width='11' stroke-linejoin='" join     \
    "'/></svg>"

const CursorResource kIcons[] = {
    {IDI_JOIN_ROUND, VX_JOIN_ICON("round"), 16, 16},
    {IDI_JOIN_SQUARE, VX_JOIN_ICON("miter"), 16, 16},
    {IDI_JOIN_BEVEL, VX_JOIN_ICON("bevel"), 16, 16},
};

#undef VX_JOIN_ICON

const DialogTemplateFile kTemplateFile({&RegisterFontOutlinePageTemplate});

} // namespace

void RegisterFontOutlinePageTemplate() {
    RegisterDialogTemplate(kPage);
    for (const CursorResource& icon : kIcons) {
        RegisterCursorResource(icon);
    }
}
