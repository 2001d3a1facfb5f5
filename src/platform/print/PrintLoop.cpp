#include "platform/print/PrintLoop.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/PrinterResolution.h"
#include "platform/print/PrintingDialog.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/QtText.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <memory>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

namespace {

PrintPreviewAnswerer g_previewAnswerer;

// Where the user keeps documents: the desktop's documents folder, or the home folder when there
// is none.
QString DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The file of one job on the PDF file printer: asked for as the job starts, as a printer on a
// file port does, and forgotten as it ends, so that the next job asks again.
class JobFile {
public:
    explicit JobFile(QPrinter* printer) : m_printer(printer) {}
    ~JobFile() {
        if (m_asked) {
            // Forgetting the name makes Qt fall back to a system printer where one exists; the
            // job's printer stays the PDF file printer.
            m_printer->setOutputFileName(QString());
            m_printer->setOutputFormat(QPrinter::PdfFormat);
        }
    }
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;

    // False when the user cancelled the job. The question starts in the user's documents
    // folder with the document's name, and names the part when the job prints one of several.
    bool Ask(CWnd* pParent, LPCSTR docName, LPCSTR part) {
        if (!m_printer || m_printer->outputFormat() != QPrinter::PdfFormat ||
            !m_printer->outputFileName().isEmpty()) {
            return true;
        }
        const bool ofPart = part != nullptr && *part != '\0';
        QString name = QFileInfo(ToQString(docName ? docName : "")).completeBaseName();
        if (ofPart) {
            name += (name.isEmpty() ? QString() : QStringLiteral("-")) + ToQString(part);
        }
        // A name stays one file in the folder.
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        if (!name.isEmpty()) {
            name += QStringLiteral(".pdf");
        }
        const CString proposed = FromQString(name);
        CFileDialog dialog(FALSE, "pdf", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           SJ("PDF ファイル|*.pdf||"), pParent);
        dialog.m_ofn.strTitle = SJ("出力ファイル名");
        if (ofPart) {
            dialog.m_ofn.strTitle += CString(" - ") + part;
        }
        dialog.m_ofn.strInitialDir = FromQString(DocumentsFolder());
        if (dialog.DoModal() != IDOK) {
            return false;
        }
        m_printer->setOutputFileName(ToQString(dialog.GetPathName()));
        m_asked = true;
        return true;
    }

private:
    QPrinter* m_printer;
    bool m_asked = false;
};

} // namespace

AFX_THREAD_STATE* AfxGetThreadState() {
    static AFX_THREAD_STATE state;
    return &state;
}

BOOL AfxAbortProc(HDC, int) {
    QCoreApplication::processEvents();
    return !AfxGetThreadState()->m_bUserAbort;
}

void AfxCancelPrinting() {
    AfxGetThreadState()->m_bUserAbort = TRUE;
}

PrintJobResult AfxPrintPages(CView* pView, CPrintInfo* pInfo, QPagedPaintDevice* pDevice,
                             LPCSTR docName, const PrintJobProgress& progress) {
    if (!pView || !pInfo || !pDevice) {
        return PrintJobResult::notStarted;
    }
    auto* printer = dynamic_cast<QPrinter*>(pDevice);
    // A job the user started (one with its printing dialog); a preview writes no file.
    JobFile file(printer);
    CWnd* asker = progress.parent ? progress.parent : progress.dialog;
    if (asker && !file.Ask(asker, docName, progress.part)) {
        return PrintJobResult::notStarted;
    }
    if (printer) {
        // A job draws in its printer's dots; a preview shows the page it was given.
        if (!pInfo->m_bPreview) {
            MatchPrinterResolution(*printer);
        }
        const bool deviceCopies = pInfo->m_nCopies > 1 && printer->supportsMultipleCopies();
        printer->setCopyCount(deviceCopies ? pInfo->m_nCopies : 1);
        printer->setCollateCopies(pInfo->m_bCollate != FALSE);
        printer->setDocName(ToQString(docName));
    }
    CDC dc;
    if (!dc.CreatePrinterDC(pDevice)) {
        return PrintJobResult::notStarted;
    }
    std::unique_ptr<CPrintingDialog> ownDialog;
    CDialog* dialog = progress.dialog;
    if (!dialog && progress.parent) {
        ownDialog = std::make_unique<CPrintingDialog>(progress.parent);
        ownDialog->SetDlgItemText(AFX_IDC_PRINT_DOCNAME, docName ? docName : "");
        dialog = ownDialog.get();
    }
    if (dialog) {
        const bool toFile = !printer || printer->outputFormat() == QPrinter::PdfFormat;
        dialog->SetDlgItemText(
            AFX_IDC_PRINT_PRINTERNAME,
            FromQString(toFile ? QStringLiteral("PDF") : printer->printerName()));
        // A queue has no port of its own: the output goes to the queue.
        const QString where =
            !printer ? QString()
            : toFile ? QFileInfo(printer->outputFileName()).fileName() + QString::fromUtf8(" へ")
                     : printer->printerName() + QString::fromUtf8(" へ出力中");
        dialog->SetDlgItemText(AFX_IDC_PRINT_PORTNAME, FromQString(where));
        dialog->ShowWindow(SW_SHOW);
        dialog->UpdateWindow();
    }
    AfxGetThreadState()->m_bUserAbort = FALSE;
    pInfo->m_bContinuePrinting = TRUE;
    pView->OnBeginPrinting(&dc, pInfo);
    if (dc.StartDoc(docName) <= 0) {
        pView->OnEndPrinting(&dc, pInfo);
        return PrintJobResult::notStarted;
    }
    // The range as it stands after OnBeginPrinting, which may have counted the pages.
    const UINT minPage = pInfo->GetMinPage();
    const UINT maxPage = std::max(pInfo->GetMaxPage(), minPage);
    const UINT startPage = std::clamp(pInfo->GetFromPage(), minPage, maxPage);
    const UINT endPage = std::clamp(pInfo->GetToPage(), minPage, maxPage);
    bool failed = false;
    bool incomplete = false;
    for (pInfo->m_nCurPage = startPage; pInfo->m_nCurPage <= endPage; ++pInfo->m_nCurPage) {
        // The view may end the run here or send it back to an earlier page.
        pView->OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting) {
            break;
        }
        RECT page{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
        dc.DPtoLP(&page);
        pInfo->m_rectDraw = page;
        if (dialog) {
            CString number;
            number.Format("%u", pInfo->m_nCurPage);
            dialog->SetDlgItemText(AFX_IDC_PRINT_PAGENUM, SJ("ページ ") + number);
            dialog->UpdateWindow();
        }
        if (dc.StartPage() <= 0) {
            failed = true;
            break;
        }
        pView->OnPrint(&dc, pInfo);
        if (dc.EndPage() <= 0) {
            failed = true;
            break;
        }
        // A page that lacked the memory for a picture of a drawing is not what was drawn.
        if (dc.GetSafeHdc()->pageFailed) {
            failed = true;
            incomplete = true;
            break;
        }
        // A cancel button of a printing dialog gets its chance between the pages.
        if (!AfxAbortProc(dc.GetSafeHdc(), 0)) {
            failed = true;
            break;
        }
    }
    if (failed) {
        dc.AbortDoc();
        if (printer) {
            printer->abort();
        }
    } else {
        dc.EndDoc();
    }
    pView->OnEndPrinting(&dc, pInfo);
    AfxGetThreadState()->m_bUserAbort = FALSE;
    if (incomplete) {
        AfxMessageBox(SJ(afxtext::kFailedToStartPrint), MB_OK | MB_ICONEXCLAMATION);
    }
    return failed ? PrintJobResult::aborted : PrintJobResult::printed;
}

namespace {

PrintJobResult PrintJobOnDevice(CView* pView, CPrintInfo* pInfo, LPCSTR docName,
                                const PrintJobProgress& progress) {
    QPrinter& printer = AfxGetAppPrinter();
    auto* jobDC = pInfo->m_pPD ? dynamic_cast<CPrinterDC*>(pInfo->m_pPD->GetPrinterDC()) : nullptr;
    if (jobDC && jobDC->GetPrinter() != &printer) {
        return AfxPrintPages(pView, pInfo, jobDC->GetPrinter(), docName, progress);
    }
    if (pInfo->m_strOutputFile.IsEmpty()) {
        return AfxPrintPages(pView, pInfo, &printer, docName, progress);
    }
    // Print to a file: a PDF this once; the printer stays as it was for the next run.
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString fileName = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ToQString(pInfo->m_strOutputFile));
    const PrintJobResult result = AfxPrintPages(pView, pInfo, &printer, docName, progress);
    // The file name goes back too: a printer left with it would print its next jobs there.
    printer.setOutputFormat(format);
    printer.setOutputFileName(fileName);
    return result;
}

} // namespace

PrintJobResult AfxPrintJob(CView* pView, CPrintInfo* pInfo, LPCSTR docName,
                           const PrintJobProgress& progress) {
    const PrintJobResult result = PrintJobOnDevice(pView, pInfo, docName, progress);
    // A print the command line asked for reports how its jobs went in the exit status.
    if (CWinApp* app = AfxGetApp(); app && app->m_pCmdInfo) {
        app->NoteShellPrintJob(result == PrintJobResult::printed);
    }
    return result;
}

PrintPreviewAnswerer AfxSetPrintPreviewAnswerer(PrintPreviewAnswerer answerer) {
    return std::exchange(g_previewAnswerer, std::move(answerer));
}

void AfxRunPrintPreview(QWidget* parent, const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&AfxGetAppPrinter(), parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* printer) { paint(printer); });
    if (g_previewAnswerer) {
        g_previewAnswerer(dialog);
    } else {
        AfxRunModal(dialog);
    }
}
