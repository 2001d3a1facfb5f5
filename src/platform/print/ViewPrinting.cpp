// The printing steps of a view that the print loop calls, and the print and preview commands
// that start the loop; views override what they need.
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintLoop.h"
#include "platform/print/PrinterDC.h"
#include "platform/ui/Document.h"
#include "platform/ui/QtText.h"
#include "platform/ui/View.h"

#include <QtPrintSupport/QPrinter>

namespace {

// The document's title names the print job.
CString JobName(CView* view) {
    CDocument* doc = view->GetDocument();
    return doc ? doc->GetTitle() : CString();
}

} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CView*) {
    OnEndPrinting(pDC, pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (pInfo->m_bDirect || pInfo->m_bPreview || !pInfo->m_strOutputFile.IsEmpty()) {
        return TRUE;
    }
    return AfxRunPrintDialog(pInfo);
}

void CView::OnFilePrint() {
    CPrintInfo info;
    const MSG* msg = GetCurrentMessage();
    if (msg->message == WM_COMMAND &&
        LOWORD(static_cast<DWORD>(msg->wParam)) == ID_FILE_PRINT_DIRECT) {
        info.m_bDirect = TRUE;
    }
    if (!OnPreparePrinting(&info)) {
        return;
    }
    QPrinter& printer = AfxGetAppPrinter();
    auto* jobDC = info.m_pPD ? dynamic_cast<CPrinterDC*>(info.m_pPD->GetPrinterDC()) : nullptr;
    if (jobDC && jobDC->GetPrinter() != &printer) {
        AfxPrintPages(this, &info, jobDC->GetPrinter(),
                      ToQString(JobName(this)).toUtf8().constData(), this);
        return;
    }
    if (info.m_strOutputFile.IsEmpty()) {
        AfxPrintPages(this, &info, &printer, ToQString(JobName(this)).toUtf8().constData(), this);
        return;
    }
    // Print to a file: a PDF this once; the printer stays as it was for the next run.
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString fileName = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(info.m_strOutputFile));
    AfxPrintPages(this, &info, &printer, ToQString(JobName(this)).toUtf8().constData(), this);
    // The file name goes back too: a printer left with it would print its next jobs there.
    printer.setOutputFormat(format);
    printer.setOutputFileName(fileName);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info)) {
        return;
    }
    const QByteArray job = ToQString(JobName(this)).toUtf8();
    AfxRunPrintPreview(GetWidget(), [this, &info, &job](QPrinter* printer) {
        // Each drawing of the preview is a run of its own from the prepared state.
        CPrintInfo run = info;
        AfxPrintPages(this, &run, printer, job.constData());
    });
}
