// The print system's printers as the system's code asks for them: opening a printer by name, its
// driver and port, the settings record its driver makes and merges, and what it can do. The
// printers are the desktop's print queues (CUPS through Qt print support): the driver name is
// the queue's make and model, the port names the queue, the papers are the sizes its PPD
// offers. Tests install their own catalogue of printers instead.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/print/DevMode.h"

#include <vector>

using HANDLE = void*;
struct HWND__;

// One paper of a printer: its code (the DMPAPER codes; 256 a size of its own), its name and its
// size in 0.1 mm.
struct PrinterPaper {
    WORD code = 0;
    CString name;
    POINT size{0, 0};
};

// What the spooler knows of one printer.
struct PrinterRecord {
    CString name;
    CString driver;
    CString port; // ports separated by commas
    int copyLimit = 1;
    std::vector<PrinterPaper> papers;
    POINT minExtent{0, 0}; // smallest and largest user size, 0.1 mm
    POINT maxExtent{0, 0};
    short defaultPaper = DMPAPER_A4;
    // Its driver has a settings dialog of its own; the desktop's queues have none.
    bool settingsDialog = false;
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual std::vector<PrinterRecord> Printers() = 0;
    // Shows the settings dialog of a printer whose record says it has one, over the settings
    // record, which it may change; IDOK when the user kept the changes.
    virtual LONG ShowSettingsDialog(HWND__* window, const PrinterRecord& printer,
                                    DEVMODE& settings);
};

// Replaces the catalogue (null: the desktop's); returns the previous one.
PrinterCatalog* AfxSetPrinterCatalog(PrinterCatalog* catalog);

// While one lives, printers opened by name are found in one listing of the catalogue, made when
// the first is opened: one choice of printer opens the same queue several times, and each
// listing asks the print system about every queue and its papers. A scope inside another uses
// the outer one's listing.
class PrinterListingScope {
public:
    PrinterListingScope();
    ~PrinterListingScope();
    PrinterListingScope(const PrinterListingScope&) = delete;
    PrinterListingScope& operator=(const PrinterListingScope&) = delete;

private:
    bool m_outermost;
};

// The spooler calls, for names in code page 932.
BOOL OpenPrinter(LPCSTR name, HANDLE* printer, void* defaults);
BOOL ClosePrinter(HANDLE printer);
// The printer's record (its name, driver and port: the level-2 information) as it was when the
// handle was opened. FALSE for a handle that is not open.
BOOL GetPrinterRecord(HANDLE printer, PrinterRecord& out);
std::vector<PrinterRecord> EnumPrinterRecords();

enum : DWORD { DM_OUT_BUFFER = 2, DM_IN_PROMPT = 4, DM_IN_BUFFER = 8 };
// Without an output buffer: the size of the printer's settings record. With one: the driver's
// defaults, merged with the input record when DM_IN_BUFFER is set; IDOK (1). Negative for an
// unknown printer. DM_IN_PROMPT shows the printer's settings dialog over that record and answers
// as the user closed it; a printer without one answers IDCANCEL and leaves the output alone.
LONG DocumentProperties(HWND__* window, HANDLE printer, LPCSTR device, DEVMODE* out,
                        const DEVMODE* in, DWORD mode);

enum : WORD {
    DC_PAPERS = 2,
    DC_PAPERSIZE = 3,
    DC_MINEXTENT = 4,
    DC_MAXEXTENT = 5,
    DC_PAPERNAMES = 16,
    DC_COPIES = 18,
};
// The count of the answer (papers, names of 64 bytes, sizes as POINTs), or the packed extent
// (width low word, length high word), or the copy limit; -1 for an unknown printer. The output
// is written only when given.
LONG DeviceCapabilities(LPCSTR device, LPCSTR port, WORD capability, void* output,
                        const DEVMODE* devMode);
