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

// Prints the run's pages from its from page to its to page (within its minimum and maximum)
// on the device, as the document docName. Copies the device can make itself are asked of it;
// others are the view's to repeat. FALSE when the device failed or the run was cancelled.
// With a progress parent the printing dialog shows the job and its pages, and its Cancel
// aborts it.
BOOL AfxPrintPages(CView* pView, CPrintInfo* pInfo, QPagedPaintDevice* pDevice, LPCSTR docName,
                   CWnd* pProgressParent = nullptr);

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
