// The printing steps of a view that the print loop calls, and the print and preview commands
// that start the loop; views override what they need.
#include "platform/base/CodePage.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintLoop.h"
#include "platform/print/PrinterDC.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <QtPrintSupport/QPrinter>

namespace {

// The document's title names the print job.
CString JobName(CView* view) {
    CDocument* doc = view->GetDocument();
    return doc ? doc->GetTitle() : CString();
}

} // namespace

BOOL AfxPrepareShellPrinter(CPrintInfo* pInfo) {
    const CWinApp* app = AfxGetApp();
    const CCommandLineInfo* command = app ? app->m_pCmdInfo : nullptr;
    if (!pInfo->m_bDirect || !command ||
        command->m_nShellCommand != CCommandLineInfo::FilePrintTo) {
        return TRUE;
    }
    // An empty name would be the PDF file printer, which no command line can name.
    CPrinterDC* dc = command->m_strPrinterName.IsEmpty()
                         ? nullptr
                         : CPrinterDC::Create(command->m_strPrinterName, nullptr);
    if (!dc) {
        AfxMessageBox(SJ(afxtext::kFailedToStartPrint), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!pInfo->m_pPD) {
        pInfo->m_pPD = std::make_shared<CPrintDialog>(FALSE);
    }
    pInfo->m_pPD->SetPrinterDC(dc);
    return TRUE;
}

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
    if (!AfxPrepareShellPrinter(&info) || !OnPreparePrinting(&info)) {
        return;
    }
    AfxPrintJob(this, &info, JobName(this), {this, nullptr});
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info)) {
        return;
    }
    const CString job = JobName(this);
    AfxRunPrintPreview(GetWidget(), [this, &info, &job](QPrinter* printer) {
        // Each drawing of the preview is a run of its own from the prepared state.
        CPrintInfo run = info;
        AfxPrintPages(this, &run, printer, job);
    });
}
