/*
 * Registration must come first, because the list returned holds only registered templates.
 */
#include "support/EveryDialogTemplate.h"

#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"

std::vector<const DialogTemplate*> EveryDialogTemplate() {
    RegisterEveryDialogTemplate();
    return RegisteredDialogTemplates();
}
