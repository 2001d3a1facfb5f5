// A catalogue of made-up printers installed for a test's lifetime in place of the desktop's
// print queues.
#pragma once

#include "platform/print/Spooler.h"

#include <deque>

class FakePrinterCatalog : public PrinterCatalog {
public:
    FakePrinterCatalog() : m_previous(AfxSetPrinterCatalog(this)) {}
    ~FakePrinterCatalog() override { AfxSetPrinterCatalog(m_previous); }
    FakePrinterCatalog(const FakePrinterCatalog&) = delete;
    FakePrinterCatalog& operator=(const FakePrinterCatalog&) = delete;

    std::vector<PrinterRecord> Printers() override { return {printers.begin(), printers.end()}; }

    PrinterRecord& Add(const char* name, const char* driver, const char* port) {
        PrinterRecord r;
        r.name = name;
        r.driver = driver;
        r.port = port;
        printers.push_back(r);
        return printers.back();
    }

    // A deque keeps the records a test holds on to in place.
    std::deque<PrinterRecord> printers;

private:
    PrinterCatalog* m_previous;
};
