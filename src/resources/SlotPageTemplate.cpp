#include "resources/SlotPageTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/UiDefs.h"
#include "resources/DialogItemStyles.h"

namespace {

using namespace dialog_styles;

// A page needs one control for the dialog manager; the frame marks the page's area.
const DialogItemTemplate kItems[] = {
    {IDC_STATIC, "STATIC", "", kLabel, 7, 7, 256, 186},
};

const DialogTemplate kDialog = {
    IDD_SLOT_PAGE, WS_CHILD | WS_CAPTION, "", "ＭＳ Ｐゴシック", 9, 0, 0, 270, 200, kItems};

const DialogTemplateFile kTemplateFile({&RegisterSlotPageTemplate});

} // namespace

void RegisterSlotPageTemplate() {
    RegisterDialogTemplate(kDialog);
}
