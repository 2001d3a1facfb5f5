// The application's printer settings: one QPrinter that the print set-up and every print run
// share, as the application's printer defaults are shared.
#pragma once

class QPrinter;
class CPrintInfo;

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

// Shows the print dialog for the run (pages, copies); FALSE when cancelled. Tests answer it.
bool AfxRunPrintDialog(CPrintInfo* pInfo);
