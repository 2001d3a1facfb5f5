/*
 * Chooses between the caller's dialog and a local one filled with the defaults, which stays alive
 * until the callback has returned.
 */
#include "print/DialogPrinter.h"

#include "platform/print/PrintDialog.h"

BOOL OpenDialogPrinter(CPrintDialog* dialog, const DEVMODE* devMode, const PrinterOpener& open) {
    CPrintDialog defaults(TRUE);
    if (!dialog) {
        if (!defaults.GetDefaults()) {
            return FALSE;
        }
        dialog = &defaults;
    }
    return open(dialog->GetDeviceName(), dialog->GetDriverName(), dialog->GetPortName(),
                devMode ? devMode : dialog->GetDevMode());
}
