// The application's printer settings: one QPrinter that the print set-up and every print run
// share, as the application's printer defaults are shared.
#pragma once

class QPrinter;
class CPrintInfo;

QPrinter& AfxGetAppPrinter();
// Shows the print dialog for the run (pages, copies); FALSE when cancelled. Tests answer it.
bool AfxRunPrintDialog(CPrintInfo* pInfo);
