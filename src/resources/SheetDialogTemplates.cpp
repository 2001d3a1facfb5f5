/*
 * Describes the four modal dialogs for adding, copying, moving and renaming a sheet, and registers
 * them together. Add and copy get their items from one constexpr function and differ only in
 * prompt, caption and id, while move and rename have tables of their own.
 */
#include "resources/SheetDialogTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

#include <array>

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// LBS_NOINTEGRALHEIGHT keeps the list at exactly the given height; otherwise it would shrink to a
// whole number of rows.
constexpr DWORD kList =
    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;

// Add and copy share one layout: the name on top, the place in the list below.
constexpr std::array<DialogItemTemplate, 9> NameAndPlaceItems(const char* prompt) {
    // The outer braces are for std::array and the inner ones for the array inside it. The size 9
    // must follow the number of entries: too many do not compile, too few leave blank items at the
    // end.
    return {{
        {IDC_STATIC, "STATIC", prompt, kLabel, 7, 7, 196, 10},
        {IDC_STATIC, "STATIC", "新しいシート名", kLabel, 7, 24, 50, 8},
        {IDC_SHEET_NAME, "EDIT", "", kEdit, 60, 22, 143, 13},
        {IDC_STATIC, "STATIC", "挿入位置", kLabel, 7, 42, 50, 8},
        {IDC_SHEET_POSITIONS, "LISTBOX", "", kList, 7, 53, 150, 92},
        {IDC_SHEET_UP, "BUTTON", "▲", kButton, 163, 53, 40, 16},
        {IDC_SHEET_DOWN, "BUTTON", "▼", kButton, 163, 73, 40, 16},
        {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 98, 152, 50, 15},
        {IDCANCEL, "BUTTON", "キャンセル", kButton, 153, 152, 50, 15},
    }};
}

constexpr auto kAddItems =
    NameAndPlaceItems("挿入位置を指定して、追加するシート名を入力してください。");
constexpr auto kCopyItems =
    NameAndPlaceItems("挿入位置を指定して、新しいシート名を入力してください。");

// This is the lower part of the shared layout moved up by 31 units, as there is no name row: the
// list goes from 53 to 22, the buttons from 152 to 121 and the dialog height from 174 to 143.
const DialogItemTemplate kMoveItems[] = {
    {IDC_STATIC, "STATIC", "現在のシートを移動する位置を選んでください。", kLabel, 7, 7, 196, 10},
    {IDC_SHEET_POSITIONS, "LISTBOX", "", kList, 7, 22, 150, 92},
    {IDC_SHEET_UP, "BUTTON", "▲", kButton, 163, 22, 40, 16},
    {IDC_SHEET_DOWN, "BUTTON", "▼", kButton, 163, 42, 40, 16},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 98, 121, 50, 15},
    {IDCANCEL, "BUTTON", "キャンセル", kButton, 153, 121, 50, 15},
};

// The edit here is IDC_SHEET_NEW_NAME, not the IDC_SHEET_NAME of add and copy, so code that reads
// the name must use the id that fits the dialog.
const DialogItemTemplate kRenameItems[] = {
    {IDC_STATIC, "STATIC", "新しいシート名を入力してください。", kLabel, 7, 7, 196, 10},
    {IDC_STATIC, "STATIC", "新しいシート名", kLabel, 7, 24, 50, 8},
    {IDC_SHEET_NEW_NAME, "EDIT", "", kEdit, 60, 22, 143, 13},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 98, 43, 50, 15},
    {IDCANCEL, "BUTTON", "キャンセル", kButton, 153, 43, 50, 15},
};

const DialogTemplate kAdd = {
    IDD_SHEET_ADD, kDialogStyle, "シートの追加", "ＭＳ Ｐゴシック", 9, 0, 0, 210, 174, kAddItems};
const DialogTemplate kCopy = {
    IDD_SHEET_COPY, kDialogStyle, "シートのコピー", "ＭＳ Ｐゴシック", 9, 0, 0, 210, 174,
    kCopyItems};
const DialogTemplate kMove = {
    IDD_SHEET_MOVE, kDialogStyle, "シートの移動", "ＭＳ Ｐゴシック", 9, 0, 0, 210, 143, kMoveItems};
const DialogTemplate kRename = {
    IDD_SHEET_RENAME, kDialogStyle, "シート名の変更", "ＭＳ Ｐゴシック", 9, 0, 0, 210, 65,
    kRenameItems};

const DialogTemplateFile kTemplateFile({&RegisterSheetDialogTemplates});

} // namespace

void RegisterSheetDialogTemplates() {
    // Listing pointers avoids copying the templates into the temporary list. A new sheet dialog
    // must be added here to be registered.
    for (const DialogTemplate* t : {&kAdd, &kCopy, &kMove, &kRename}) {
        RegisterDialogTemplate(*t);
    }
}
