/*
 * Describes the dialog for picking a decorated text pattern, with two scrollable preview grids
 * above a row of buttons, and passes it to the dialog registry. Each scroll bar starts at its
 * frame's right edge with the same top and height, so the two must be moved or resized together.
 */
#include "resources/DecoSelectDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// Each grid frame holds three previews across and two down at the dialog font's units.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "使いたい飾り文字パターンを選んでください", SS_LEFT | WS_VISIBLE, 7, 7,
     250, 8},
    {IDC_STATIC, "STATIC", "クイック飾り文字", SS_LEFT | WS_VISIBLE, 7, 21, 120, 8},
    {IDC_DECO_QUICK_FRAME, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 7, 31, 268, 98},
    {IDC_DECO_QUICK_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 275, 31, 10, 98},
    {IDC_STATIC, "STATIC", "マイ飾り文字", SS_LEFT | WS_VISIBLE, 7, 135, 120, 8},
    {IDC_DECO_MY_FRAME, "STATIC", "", SS_BLACKFRAME | WS_VISIBLE, 7, 145, 268, 98},
    {IDC_DECO_MY_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 275, 145, 10, 98},
    {IDC_DECO_USE_FONT, "BUTTON", "フォントもパターンと同じにする",
     BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 249, 160, 10},
    {IDC_DECO_DELETE, "BUTTON", "削除", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 264, 50, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 123, 264, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 179, 264, 50, 14},
    {ID_HELP, "BUTTON", "ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 235, 264, 50, 14},
};

// The size follows from the items plus a margin of 7: the scroll bars and the help button end at
// 285 across, giving 292, and the buttons end at 278 down, giving 285.
const DialogTemplate kDialog = {IDD_DECO_SELECT,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "クイック飾り文字",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                292,
                                285,
                                kItems};

// Defined after kDialog so that the template is initialised before the function's address is
// handed over.
const DialogTemplateFile kTemplateFile({&RegisterDecoSelectDialogTemplate});

} // namespace

void RegisterDecoSelectDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
