// A catalogue of made-up printers installed for a test's lifetime in place of the desktop's
// print queues. A printer marked as having a settings dialog "shows" it by noting the printer and
// the record it was given and answering with settingsAnswer after changing the record as the
// test asks.
#pragma once

#include "platform/print/Spooler.h"
#include "platform/ui/UiDefs.h"

#include <deque>
#include <functional>
#include <vector>

class FakePrinterCatalog : public PrinterCatalog {
public:
    FakePrinterCatalog() : m_previous(AfxSetPrinterCatalog(this)) {}
    ~FakePrinterCatalog() override { AfxSetPrinterCatalog(m_previous); }
    FakePrinterCatalog(const FakePrinterCatalog&) = delete;
    FakePrinterCatalog& operator=(const FakePrinterCatalog&) = delete;

    std::vector<PrinterRecord> Printers() override { return {printers.begin(), printers.end()}; }
    LONG ShowSettingsDialog(HWND__*, const PrinterRecord& printer, DEVMODE& settings) override {
        settingsShown.push_back(printer.name);
        settingsGiven = settings;
        if (settingsAnswer == IDOK && settingsChange) {
            settingsChange(settings);
        }
        return settingsAnswer;
    }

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
    std::vector<CString> settingsShown;
    DEVMODE settingsGiven{};
    LONG settingsAnswer = IDOK;
    std::function<void(DEVMODE&)> settingsChange;

private:
    PrinterCatalog* m_previous;
};
