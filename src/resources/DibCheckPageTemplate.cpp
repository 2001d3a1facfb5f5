/*
 * Describes dialog 468, a page filled by a single custom-drawn preview that leaves a margin of 7
 * units around it, and registers it through the function also given to kTemplateFile.
 */
#include "resources/DibCheckPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "platform/ui/WindowStyles.h"

namespace {

const DialogItemTemplate kItems[] = {
    {IDC_CHECK_PREVIEW, "VxDibArea", "", WS_VISIBLE, 7, 7, 316, 184},
};

const DialogTemplate kDialog = {
    IDD_DIB_CHECK, WS_CHILD | WS_CAPTION, " イメージ確認 ", "ＭＳ Ｐゴシック", 9, 0, 0, 330, 198,
    kItems};

const DialogTemplateFile kTemplateFile({&RegisterDibCheckPageTemplate});

} // namespace

void RegisterDibCheckPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
