/*
 * Loads extension libraries through one replaceable loader, null results coming back while none is
 * installed; setting a loader returns the previous one for restoring.
 */
#include "platform/libs/PrinterExtensionLibrary.h"

#include <utility>

namespace {

PrinterExtensionLoader& Loader() {
    static PrinterExtensionLoader loader;
    return loader;
}

} // namespace

std::unique_ptr<PrinterExtensionLibrary> AfxLoadPrinterExtension(const CString& driver) {
    return Loader() ? Loader()(driver) : nullptr;
}

PrinterExtensionLoader AfxSetPrinterExtensionLoader(PrinterExtensionLoader loader) {
    return std::exchange(Loader(), std::move(loader));
}
