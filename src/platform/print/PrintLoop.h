// The print loop: a view prints its pages on a paged device through OnBeginPrinting, for each
// page OnPrepareDC (which may stop the run or move it to another page) and OnPrint between
// StartPage and EndPage, and OnEndPrinting. Preview runs the same loop on the preview's
// device.
#pragma once

#include "platform/base/WinTypes.h"

#include <functional>

class CPrintInfo;
class CView;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// Prints the run's pages from its from page to its to page (within its minimum and maximum)
// on the device, as the document docName. Copies the device can make itself are asked of it;
// others are the view's to repeat. FALSE when the device failed or the run was cancelled.
BOOL AfxPrintPages(CView* pView, CPrintInfo* pInfo, QPagedPaintDevice* pDevice, LPCSTR docName);

// Ends the run in progress after its current page (a cancel button of a printing dialog).
void AfxCancelPrinting();

// Shows the preview of what paint prints on the preview's printer. Tests answer the dialog
// instead of showing it; the answerer may have the preview drawn.
using PrintPreviewAnswerer = std::function<void(QPrintPreviewDialog&)>;
PrintPreviewAnswerer AfxSetPrintPreviewAnswerer(PrintPreviewAnswerer answerer);
void AfxRunPrintPreview(QWidget* parent, const std::function<void(QPrinter*)>& paint);
