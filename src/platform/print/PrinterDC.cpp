/*
 * Makes a printer context in two ways that end alike: a QPrinter is chosen, its resolution
 * matched, and the context created on it last. One way owns a new QPrinter, the other borrows the
 * application's, which must outlive the context. Both give null when the context cannot be
 * created, and the caller owns the result.
 */
#include "platform/print/PrinterDC.h"

#include "platform/print/AppPrinter.h"
#include "platform/print/PrinterPaperMap.h"
#include "platform/print/PrinterResolution.h"
#include "platform/print/Spooler.h"
#include "platform/ui/QtText.h"

#include <QtPrintSupport/QPrinter>

CPrinterDC::~CPrinterDC() {
    // The context ends before its printer does.
    DeleteDC();
}

CPrinterDC* CPrinterDC::Create(LPCSTR device, const DEVMODE* devMode) {
    HANDLE handle = nullptr;
    if (!OpenPrinter(device, &handle, nullptr)) {
        return nullptr;
    }
    // Opening serves only to test that the printer exists, so the handle is closed at once.
    ClosePrinter(handle);
    auto dc = std::unique_ptr<CPrinterDC>(new CPrinterDC);
    dc->m_owned = std::make_unique<QPrinter>(QPrinter::HighResolution);
    dc->m_printer = dc->m_owned.get();
    const QString name = ToQString(device);
    if (name.isEmpty()) {
        dc->m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        dc->m_printer->setPrinterName(name);
    }
    if (devMode) {
        ApplyDevModeToPrinter(*devMode, *dc->m_printer);
    }
    // This follows the settings record because the record can switch to another printer.
    MatchPrinterResolution(*dc->m_printer);
    if (!dc->CreatePrinterDC(dc->m_printer)) {
        return nullptr;
    }
    return dc.release();
}

CPrinterDC* CPrinterDC::CreateForAppPrinter() {
    auto dc = std::unique_ptr<CPrinterDC>(new CPrinterDC);
    dc->m_printer = &AfxGetAppPrinter();
    MatchPrinterResolution(*dc->m_printer);
    if (!dc->CreatePrinterDC(dc->m_printer)) {
        return nullptr;
    }
    return dc.release();
}
