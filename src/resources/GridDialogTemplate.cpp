/*
 * Describes the grid settings dialog (pitch, snapping, visibility, lines or dots) as constant data
 * and hands it to the dialog template registry. The item table feeds the dialog record, which the
 * register function passes on; nothing here creates a window or reads a setting.
 */
#include "resources/GridDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// The order matters: UDS_AUTOBUDDY ties the spin control to the window just before it, so the
// pitch edit must stay directly above. WS_GROUP on the line button opens the radio group, which
// the dot button joins by following it.
const DialogItemTemplate kItems[] = {
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 126, 3, 50, 18},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 126, 24, 50, 18},
    {ID_HELP, "BUTTON", "ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 126, 45, 50, 18},
    {IDC_STATIC, "STATIC", "グリッドの間隔", SS_LEFT | WS_VISIBLE, 6, 10, 47, 8},
    {IDC_GRID_PITCH, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 10, 21, 34,
     15},
    {IDC_GRID_PITCH_SPIN, "msctls_updown32", "",
     UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE, 36, 23, 9, 13},
    {IDC_STATIC, "STATIC", "mm", SS_LEFT | WS_VISIBLE, 49, 25, 12, 8},
    {IDC_GRID_SNAP, "BUTTON", "吸着する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 69, 9, 46, 10},
    {IDC_GRID_SHOW, "BUTTON", "表示する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 69, 26, 46,
     10},
    {IDC_GRID_METHOD, "BUTTON", "表示方法", BS_GROUPBOX | WS_VISIBLE, 4, 47, 81, 31},
    {IDC_GRID_LINES, "BUTTON", "線", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 16,
     60, 23, 10},
    {IDC_GRID_DOTS, "BUTTON", "点", BS_AUTORADIOBUTTON | WS_VISIBLE, 48, 60, 23, 10},
};

const DialogTemplate kDialog = {IDD_GRID,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "グリッドの設定",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                182,
                                87,
                                kItems};

// Objects in one file are initialised from top to bottom, so kItems and kDialog are ready when
// this one is constructed.
const DialogTemplateFile kTemplateFile({&RegisterGridDialogTemplate});

} // namespace

void RegisterGridDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
