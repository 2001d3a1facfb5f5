// The printer a print dialog names, for the printer holders: the dialog's device, driver and
// port and its settings record, or those of the application's printer defaults without a dialog.
#pragma once

#include "platform/base/CString.h"
#include "platform/print/DevMode.h"

#include <functional>

class CPrintDialog;

using PrinterOpener = std::function<BOOL(const CString& device, const CString& driver,
                                         const CString& port, const DEVMODE* devMode)>;

// Calls open with the dialog's printer and the given record (the dialog's when null); FALSE
// without a dialog when there are no printer defaults.
BOOL OpenDialogPrinter(CPrintDialog* dialog, const DEVMODE* devMode, const PrinterOpener& open);
