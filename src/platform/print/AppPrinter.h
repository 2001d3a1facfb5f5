// The application's printer settings: one QPrinter that the print set-up and every print run
// share, as the application's printer defaults are shared.
#pragma once

class QPrinter;
class CPrintInfo;
struct DEVMODE;

QPrinter& AfxGetAppPrinter();
// How many copies the application's printer makes of a job itself; 1 when it makes one only
// (a PDF file), in which case the view repeats its pages for more.
int AfxGetPrinterCopyLimit();

// The application's printer's page in 0.1 mm: the sheet, the printable area and its offset on
// the sheet, from the printer's page layout; and its resolution.
struct PrinterMetrics {
    int paperWidth;
    int paperHeight;
    int printableWidth;
    int printableHeight;
    int offsetX;
    int offsetY;
    int dpiX;
    int dpiY;
};
PrinterMetrics AfxGetPrinterMetrics();

// The application's printer takes the paper, orientation and copies of a settings record (its
// device name is left as it is): a print dialog's record filled with the defaults is the
// application's own.
void AfxSetAppPrinterDevMode(const DEVMODE& dm);

// Shows the print dialog for the run (pages, copies); FALSE when cancelled. Tests answer it.
bool AfxRunPrintDialog(CPrintInfo* pInfo);
