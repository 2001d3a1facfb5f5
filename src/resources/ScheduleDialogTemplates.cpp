/*
 * Describes three modal dialogs for schedules: the editor with its month grid, the list of
 * schedules, and the entry of a name. Each has an item table, a template and a registration
 * function of its own, so a caller can register one without the others. kTemplateFile is given the
 * addresses of all three functions.
 */
#include "resources/ScheduleDialogTemplates.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// UDS_NOTHOUSANDS keeps a year such as 2024 from appearing as 2,024. UDS_AUTOBUDDY pairs the spin
// with the control just before it, so each spin must stay right after its edit.
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS | WS_VISIBLE;
// ES_NUMBER limits typing to digits but does not stop a paste, and it checks no range, so the day
// and month still need checking when read.
constexpr DWORD kNumber = kEdit | ES_NUMBER;
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The VxScheduleMonth and VxScheduleMarks window classes must exist before this dialog is created.
// The mark scroll bar adjoins the marks at 213 + 170 = 383 and lacks WS_VISIBLE, so it starts
// hidden.
const DialogItemTemplate kScheduleItems[] = {
    {IDC_SCHEDULE_YEAR, "EDIT", "", kNumber, 7, 8, 34, 13},
    {IDC_SCHEDULE_YEAR_SPIN, "msctls_updown32", "", kSpin, 41, 8, 9, 13},
    {IDC_STATIC, "STATIC", "年", kLabel, 52, 10, 10, 8},
    {IDC_SCHEDULE_MONTH, "EDIT", "", kNumber, 64, 8, 22, 13},
    {IDC_SCHEDULE_MONTH_SPIN, "msctls_updown32", "", kSpin, 86, 8, 9, 13},
    {IDC_STATIC, "STATIC", "月", kLabel, 97, 10, 10, 8},
    {IDC_SCHEDULE_DAY, "EDIT", "", kNumber, 109, 8, 22, 13},
    {IDC_SCHEDULE_DAY_SPIN, "msctls_updown32", "", kSpin, 131, 8, 9, 13},
    {IDC_STATIC, "STATIC", "日", kLabel, 142, 10, 10, 8},
    {IDC_SCHEDULE_PREVIOUS, "BUTTON", "前月 <<", kPush, 7, 26, 50, 14},
    {IDC_SCHEDULE_TODAY, "BUTTON", "今日", kPush, 80, 26, 50, 14},
    {IDC_SCHEDULE_NEXT, "BUTTON", ">> 翌月", kPush, 153, 26, 50, 14},
    {IDC_SCHEDULE_MONTH_GRID, "VxScheduleMonth", "", WS_VISIBLE, 7, 44, 196, 138},
    {IDC_STATIC, "STATIC", "設定一覧", kLabel, 7, 188, 60, 8},
    {IDC_SCHEDULE_LIST, "LISTBOX", "", kList, 7, 198, 196, 58},
    {IDC_SCHEDULE_DELETE, "BUTTON", "削除", kPush, 153, 259, 50, 14},
    {IDC_STATIC, "STATIC", "メモ", kLabel, 213, 10, 40, 8},
    {IDC_SCHEDULE_MEMO, "EDIT", "", kEdit, 213, 20, 180, 13},
    {IDC_STATIC, "STATIC", "休日", kLabel, 213, 40, 40, 8},
    {IDC_SCHEDULE_DAY_OFF, "COMBOBOX", "", kDropList, 213, 50, 100, 120},
    {IDC_STATIC, "STATIC", "マーク", kLabel, 213, 70, 40, 8},
    {IDC_SCHEDULE_MARKS, "VxScheduleMarks", "", WS_VISIBLE, 213, 80, 170, 122},
    {IDC_SCHEDULE_MARK_SCROLL, "SCROLLBAR", "", SBS_VERT, 383, 80, 10, 122},
    {IDC_SCHEDULE_MANAGE, "BUTTON", "予定表の管理", kPush, 213, 208, 70, 14},
    {IDOK, "BUTTON", "OK", kDefPush, 233, 259, 50, 14},
    {IDCANCEL, "BUTTON", "ｷｬﾝｾﾙ", kPush, 288, 259, 50, 14},
    {ID_HELP, "BUTTON", "ヘルプ(&H)", kPush, 343, 259, 50, 14},
};

const DialogTemplate kScheduleDialog = {
    IDD_SCHEDULE, kModal, "予定表", "ＭＳ Ｐゴシック", 9, 0, 0, 400, 280, kScheduleItems};

// The letters after & work through order: Alt+L on a label moves to the next control that can take
// the focus, so each label must stay just before its list or edit. Some ids repeat those of the
// editor, such as 1055 for copy here and manage there, so a handler must know which dialog it
// serves. The name is read-only in this dialog.
const DialogItemTemplate kFilesItems[] = {
    {IDC_STATIC, "STATIC", "スケジュール一覧(&L)", kLabel, 7, 7, 120, 8},
    {IDC_SCHEDULE_NAMES, "LISTBOX", "", kList, 7, 17, 140, 90},
    {IDC_STATIC, "STATIC", "スケジュール名(&N)", kLabel, 7, 112, 120, 8},
    {IDC_SCHEDULE_NAME, "EDIT", "", kEdit | ES_READONLY, 7, 122, 140, 13},
    {IDOK, "BUTTON", "OK", kDefPush, 155, 7, 50, 14},
    {IDCANCEL, "BUTTON", "ｷｬﾝｾﾙ", kPush, 155, 24, 50, 14},
    {IDC_SCHEDULE_COPY, "BUTTON", "コピー(&C)", kPush, 155, 55, 50, 14},
    {IDC_SCHEDULE_ADD, "BUTTON", "追加(&A)", kPush, 155, 72, 50, 14},
    {IDC_SCHEDULE_REMOVE, "BUTTON", "削除(&D)", kPush, 155, 89, 50, 14},
};

const DialogTemplate kFilesDialog = {
    IDD_SCHEDULE_FILES, kModal, "ファイルの編集", "ＭＳ Ｐゴシック", 9, 0, 0, 212, 142,
    kFilesItems};

// Uses the same name id as the list dialog, but here the edit can be typed in.
const DialogItemTemplate kNameItems[] = {
    {IDC_STATIC, "STATIC", "スケジュール名(&N)", kLabel, 7, 7, 120, 8},
    {IDC_SCHEDULE_NAME, "EDIT", "", kEdit, 7, 17, 140, 13},
    {IDOK, "BUTTON", "OK", kDefPush, 155, 7, 50, 14},
    {IDCANCEL, "BUTTON", "ｷｬﾝｾﾙ", kPush, 155, 24, 50, 14},
};

const DialogTemplate kNameDialog = {
    IDD_SCHEDULE_NAME, kModal, "スケジュール名入力", "ＭＳ Ｐゴシック", 9, 0, 0, 212, 45,
    kNameItems};

// A new schedule dialog must have its registration function added to this list as well.
const DialogTemplateFile kTemplateFile({&RegisterScheduleDialogTemplate,
                                        &RegisterScheduleFilesDialogTemplate,
                                        &RegisterScheduleNameDialogTemplate});

} // namespace

// Like its two siblings it keeps no record of earlier calls and leaves repeats to
// RegisterDialogTemplate.
void RegisterScheduleDialogTemplate() {
    RegisterDialogTemplate(kScheduleDialog);
}

void RegisterScheduleFilesDialogTemplate() {
    RegisterDialogTemplate(kFilesDialog);
}

void RegisterScheduleNameDialogTemplate() {
    RegisterDialogTemplate(kNameDialog);
}
