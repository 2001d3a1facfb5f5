// A printer device context that keeps its printer: made for a named printer and a settings
// record (CreateDC of a printer driver), or over the application's printer, which it borrows.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/print/DevMode.h"

#include <memory>

class QPrinter;

class CPrinterDC : public CDC {
public:
    ~CPrinterDC() override;

    // Null when the print system has no such printer (an empty name is the PDF file printer).
    static CPrinterDC* Create(LPCSTR device, const DEVMODE* devMode);
    // Over the application's printer.
    static CPrinterDC* CreateForAppPrinter();

    QPrinter* GetPrinter() const { return m_printer; }

private:
    CPrinterDC() = default;

    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer = nullptr;
};
