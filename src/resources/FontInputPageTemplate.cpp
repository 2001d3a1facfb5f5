/*
 * Describes the text page of the settings sheet as constant data: a table of controls, a page
 * record that refers to it, and three titles with their ids. RegisterFontInputPageTemplate hands
 * the page and the titles to the shared resource tables. TextSheetString runs that registration
 * itself before it searches, so its callers need no set-up call. Nothing here creates a window or
 * switches between the page's forms.
 */
#include "resources/FontInputPageTemplate.h"

#include "platform/base/StringTable.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
// A line break in a caption also needs BS_MULTILINE, which the two-line button for adding a style
// puts on top of this.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
// A window of its own, which the page's preview draws.
constexpr const char* kPreviewClass = "VxTextPreview";
// BS_PUSHLIKE makes a radio button look like a push button that stays down, and the auto style
// releases the others of its group. Only １月 adds WS_GROUP, so the twelve buttons form one group.
// Their ids have no gap, 1765 + 11 = 1776, so an id minus IDC_FONT_MONTH_FIRST is a month counted
// from zero.
constexpr DWORD kMonth = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP | WS_VISIBLE;

// The three forms of the page share the left column; only one of them is shown at a time.
const DialogItemTemplate kItems[] = {
    {IDC_FONT_TEXT_LABEL, "STATIC", "文字", kLabel, 7, 7, 60, 8},
    {IDC_FONT_TEXT, "EDIT", "",
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
         WS_VISIBLE,
     7, 18, 150, 92},
    {IDC_FONT_LABEL_CAPTION, "STATIC", "年", kLabel, 7, 7, 60, 8},
    {IDC_FONT_YEAR, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 7, 18, 44, 13},
    {IDC_FONT_YEAR_SPIN, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 51, 18, 10,
     13},
    {IDC_FONT_MONTH_FIRST + 0, "BUTTON", "１月", kMonth | WS_GROUP, 7, 18, 36, 14},
    {IDC_FONT_MONTH_FIRST + 1, "BUTTON", "２月", kMonth, 45, 18, 36, 14},
    {IDC_FONT_MONTH_FIRST + 2, "BUTTON", "３月", kMonth, 83, 18, 36, 14},
    {IDC_FONT_MONTH_FIRST + 3, "BUTTON", "４月", kMonth, 121, 18, 36, 14},
    {IDC_FONT_MONTH_FIRST + 4, "BUTTON", "５月", kMonth, 7, 34, 36, 14},
    {IDC_FONT_MONTH_FIRST + 5, "BUTTON", "６月", kMonth, 45, 34, 36, 14},
    {IDC_FONT_MONTH_FIRST + 6, "BUTTON", "７月", kMonth, 83, 34, 36, 14},
    {IDC_FONT_MONTH_FIRST + 7, "BUTTON", "８月", kMonth, 121, 34, 36, 14},
    {IDC_FONT_MONTH_FIRST + 8, "BUTTON", "９月", kMonth, 7, 50, 36, 14},
    {IDC_FONT_MONTH_FIRST + 9, "BUTTON", "１０月", kMonth, 45, 50, 36, 14},
    {IDC_FONT_MONTH_FIRST + 10, "BUTTON", "１１月", kMonth, 83, 50, 36, 14},
    {IDC_FONT_MONTH_FIRST + 11, "BUTTON", "１２月", kMonth, 121, 50, 36, 14},
    {IDC_FONT_FORMAT_LABEL, "STATIC", "書式", kLabel, 7, 68, 60, 8},
    {IDC_FONT_FORMAT, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 78, 150,
     50},
    {IDC_FONT_SPLIT_ENDS, "BUTTON", "両端に分割する", kButton, 7, 114, 80, 14},
    {IDC_FONT_QUICK_STYLE, "BUTTON", "クイック飾り文字", kButton, 7, 146, 80, 24},
    {IDC_FONT_ADD_STYLE, "BUTTON", "表示中の飾り文字を\nマイ飾り文字に追加", kButton | BS_MULTILINE,
     91, 146, 124, 24},
    {IDC_FONT_PREVIEW, kPreviewClass, "", WS_VISIBLE, 164, 7, 150, 118},
    {IDC_FONT_ACTUAL_SIZE, "BUTTON", "等倍で表示する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
     164, 131, 100, 10},
    {IDC_FONT_AUTO_ARCH, "BUTTON", "自動アーチにする", BS_AUTOCHECKBOX | WS_TABSTOP, 164, 147, 80,
     10},
};

// Positions and sizes are in dialog units, which follow the font, so another face or size rescales
// the whole page.
const DialogTemplate kPage = {IDD_FONT_INPUT_PAGE,
                              WS_CHILD | WS_CAPTION,
                              " 文字 ",
                              "ＭＳ Ｐゴシック",
                              9,
                              0,
                              0,
                              321,
                              176,
                              kItems};

const StringResource kStrings[] = {
    {IDS_TEXT_SETTINGS, "文字の設定"},
    {IDS_YEAR_SETTINGS, "年の設定"},
    {IDS_MONTH_SETTINGS, "月の設定"},
};

const DialogTemplateFile kTemplateFile({&RegisterFontInputPageTemplate});

} // namespace

void RegisterFontInputPageTemplate() {
    RegisterDialogTemplate(kPage);
    RegisterStringTable(kStrings);
}

CString TextSheetString(UINT id) {
    // Has to come before the search, since the first caller may ask for a title before the page
    // has been registered.
    RegisterFontInputPageTemplate();
    const CString* text = FindStringResource(id);
    return text != nullptr ? *text : CString();
}
