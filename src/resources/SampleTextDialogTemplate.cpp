/*
 * Describes and registers a small modal dialog that asks for the characters to show in the sample
 * of a user's decorative text style.
 */
#include "resources/SampleTextDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

// The limit of ten half-width characters is only a note on the dialog. The edit's style does not
// enforce it, so the code behind the dialog has to.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "マイ飾り文字のサンプルに表示する文字を指定してください",
     SS_LEFT | WS_VISIBLE, 8, 8, 236, 8},
    {IDC_SAMPLE_TEXT, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 22, 96,
     13},
    {IDC_STATIC, "STATIC", "※半角10文字以内", SS_LEFT | WS_VISIBLE, 110, 25, 80, 8},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 138, 44, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 194, 44, 50, 14},
};

// The cancel button ends at x 244 and y 58, which with margins of 8 and 7 gives 252 by 65.
const DialogTemplate kDialog = {IDD_SAMPLE_TEXT,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "マイ飾り文字",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                252,
                                65,
                                kItems};

const DialogTemplateFile kTemplateFile({&RegisterSampleTextDialogTemplate});

} // namespace

void RegisterSampleTextDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
