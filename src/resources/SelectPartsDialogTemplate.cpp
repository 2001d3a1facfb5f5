/*
 * Describes the dialog for choosing a figure part, with a frame, a scroll bar and two buttons, and
 * registers it through RegisterSelectPartsDialogTemplate.
 */
#include "resources/SelectPartsDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// BS_PUSHBUTTON is zero, so OK can add BS_DEFPUSHBUTTON to this style and become the button that
// Enter presses.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// The frame has no WS_VISIBLE and so starts hidden, though it still has a rectangle that code can
// read.
const DialogItemTemplate kItems[] = {
    {IDC_PARTS_FRAME, "STATIC", "", SS_BLACKFRAME, 7, 7, 206, 206},
    {IDC_PARTS_SCROLL, "SCROLLBAR", "", SBS_VERT | WS_VISIBLE, 214, 7, 10, 206},
    {IDOK, "BUTTON", "OK", kButton | BS_DEFPUSHBUTTON, 232, 7, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", kButton, 232, 25, 50, 14},
};

const DialogTemplate kDialog = {IDD_SELECT_PARTS,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                "図形部品の選択",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                290,
                                220,
                                kItems};

const DialogTemplateFile kTemplateFile({&RegisterSelectPartsDialogTemplate});

} // namespace

void RegisterSelectPartsDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
