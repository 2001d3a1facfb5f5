// The print loop: a view prints its pages on a paged device through OnBeginPrinting, for each
// page OnPrepareDC (which may stop the run or move it to another page) and OnPrint between
// StartPage and EndPage, and OnEndPrinting. Preview runs the same loop on the preview's
// device.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <functional>

class CPrintInfo;
class CView;
class CWnd;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

class CDialog;

// How a print job ended: its pages all printed, refused before its first page (the device
// would not start the document), or ended on the way (a page failed or the user aborted).
enum class PrintJobResult { printed, notStarted, aborted };

// Where a job shows its progress: a printing dialog of the loop's own over the parent, or the
// caller's dialog of the printing dialog's template (its document field already filled), or
// none when both are null. A job that prints one part of the document among several (a sheet)
// names it: the PDF file printer's question for the file says which part it asks for.
struct PrintJobProgress {
    CWnd* parent = nullptr;
    CDialog* dialog = nullptr;
    LPCSTR part = nullptr;
};

// Prints the run's pages from its from page to its to page (within its minimum and maximum)
// on the device, as the document docName (the system's text, shown to the user and given to the
// spooler and the PDF as Unicode). Copies the device can make itself are asked of it;
// others are the view's to repeat. The progress dialog shows the printer, where the output
// goes and the page being printed; its Cancel aborts the job after the current page unless
// the dialog handles it otherwise.
PrintJobResult AfxPrintPages(CView* pView, CPrintInfo* pInfo, QPagedPaintDevice* pDevice,
                             LPCSTR docName, const PrintJobProgress& progress = {});

// Prints the run on the device its preparation chose: the print dialog's printer context when
// it holds one, else the application's printer, into the run's output file (PDF) when it names
// one; the printer is left as it was.
PrintJobResult AfxPrintJob(CView* pView, CPrintInfo* pInfo, LPCSTR docName,
                           const PrintJobProgress& progress);

// A direct print the command line asked for on a named printer (-pt) prints on that printer:
// the run gets a print dialog holding its printer context. FALSE, after telling the user, when
// the printer cannot be opened; TRUE for every other run.
BOOL AfxPrepareShellPrinter(CPrintInfo* pInfo);

// The class library's state of the user-interface thread: the user-abort flag a printing
// dialog's Cancel sets.
struct AFX_THREAD_STATE {
    BOOL m_bUserAbort = FALSE;
};
AFX_THREAD_STATE* AfxGetThreadState();

// The abort procedure of a print job: lets the user-interface handle what is waiting (a
// printing dialog's Cancel button) and answers FALSE once the user aborted.
BOOL AfxAbortProc(HDC hDC, int nCode);

// Ends the run in progress after its current page (a cancel button of a printing dialog).
void AfxCancelPrinting();

// Shows the preview of what paint prints on the preview's printer. Tests answer the dialog
// instead of showing it; the answerer may have the preview drawn.
using PrintPreviewAnswerer = std::function<void(QPrintPreviewDialog&)>;
PrintPreviewAnswerer AfxSetPrintPreviewAnswerer(PrintPreviewAnswerer answerer);
void AfxRunPrintPreview(QWidget* parent, const std::function<void(QPrinter*)>& paint);
