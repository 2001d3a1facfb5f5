/*
 * Describes the dialog that asks whether an image should replace the one in the selected block,
 * with a choice of three fits, and hands it to the template registry. It is constant data alone
 * and does not act on the answer.
 */
#include "resources/ImageReplaceDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// The No button carries IDCANCEL, which Windows also sends for Escape and the close box, so these
// arrive as No, and by the prompt No still creates a new image block. WS_GROUP on the first radio
// button and on the Yes button marks where the three fits begin and end.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC",
     "選択中ブロックのイメージを新しいイメージで置き換えますか？\n"
     "「いいえ」を選んだ場合は新規にイメージブロックが作成されます。",
     kLabel, 10, 8, 250, 20},
    {IDC_STATIC, "BUTTON", "ブロックへの貼り付け方法", kGroup, 7, 34, 256, 30},
    {IDC_IMAGE_REPLACE_FIT_HEIGHT, "BUTTON", "縦フィット", kRadio | WS_GROUP | WS_TABSTOP, 18, 47,
     70, 10},
    {IDC_IMAGE_REPLACE_FIT_WIDTH, "BUTTON", "横フィット", kRadio, 98, 47, 70, 10},
    {IDC_IMAGE_REPLACE_FIT_BOTH, "BUTTON", "縦横フィット", kRadio, 178, 47, 76, 10},
    {IDOK, "BUTTON", "はい", kDefPush | WS_GROUP, 77, 72, 56, 14},
    {IDCANCEL, "BUTTON", "いいえ", kPush, 139, 72, 56, 14},
};

const DialogTemplate kDialog = {IDD_IMAGE_REPLACE,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "イメージ置き換え",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                270,
                                94,
                                kItems};

const DialogTemplateFile kTemplateFile({&RegisterImageReplaceDialogTemplate});

} // namespace

void RegisterImageReplaceDialogTemplate() {
    RegisterDialogTemplate(kDialog);
}
