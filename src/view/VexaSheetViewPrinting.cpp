// The sheet view's printing: the current sheet, every sheet or the sheets with the print mark,
// each sheet a print job of its own with the sheet's progress dialog, and the hooks of the
// print loop that the sheet tabs' print command uses too.
#include "document/ChildDoc.h"
#include "document/VexaroDoc.h"
#include "engine/RenderSettings.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/PrintLoop.h"
#include "platform/print/PrintingDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/FrameworkText.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "print/AppPrinters.h"
#include "view/PrintJobSetup.h"
#include "view/PrintingDialogVexa.h"
#include "view/VexaSheetView.h"

namespace {

// Print jobs are named in at most 31 bytes, cut before a character that would not fit whole.
CString JobName(const CString& title) {
    constexpr int kMaxJobName = 31;
    int length = 0;
    while (length < title.GetLength()) {
        const int step = cp932::IsLeadByte(static_cast<BYTE>(title[length])) ? 2 : 1;
        if (length + step > kMaxJobName) {
            break;
        }
        length += step;
    }
    return title.Left(length);
}

void RefreshMetrics() {
    if (AppPrinters* printers = GetAppPrinters()) {
        printers->UpdatePrinterMetrics(FALSE);
    }
}

} // namespace

const CString& CVexaSheetView::SheetName(int index) const {
    const DocumentAppData& app = GetDocument()->Host().AppData();
    if (index < 0 || index >= static_cast<int>(app.sheetNames.size())) {
        AfxThrowInvalidArgException();
    }
    return app.sheetNames[static_cast<size_t>(index)];
}

void CVexaSheetView::OnFilePrintSheets() {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    CPrintInfo info;
    const MSG* msg = GetCurrentMessage();
    info.m_bDirect = msg != nullptr && msg->message == WM_COMMAND &&
                     LOWORD(static_cast<DWORD>(msg->wParam)) == ID_FILE_PRINT_DIRECT;
    if (!AfxPrepareShellPrinter(&info) || !OnPreparePrinting(&info)) {
        return;
    }
    DocumentAppData& app = doc->Host().AppData();
    const int index = app.currentSheet - 1;
    if (printChoice == 1) {
        PrintSheetJob(&info, doc, SheetName(index), 0);
        return;
    }
    if (index < 0 || index >= static_cast<int>(app.sheets.size())) {
        AfxThrowInvalidArgException();
    }
    app.sheets[static_cast<size_t>(index)]->StoreFromDocument();
    if (printChoice == 2 && !AnySheetChecked()) {
        AfxMessageBox(SJ("チェックされているシートがありません。\n") +
                          SJ("印刷するシートのタブにあるボタンをマウスでクリックしてください。"),
                      MB_OK);
        return;
    }
    const int count = static_cast<int>(app.sheets.size());
    if (count == 1) {
        PrintSheetJob(&info, doc, SheetName(index), 0);
        return;
    }
    // The copies the printer does not make are repeated by the view in every sheet's job.
    const int copies = copiesToRepeat;
    cancelFlag = 0;
    for (int i = 0; i < count; ++i) {
        copiesToRepeat = copies;
        CChildDoc* sheet = app.sheets[static_cast<size_t>(i)].get();
        if (printChoice == 2 && sheet->printMark == 0) {
            continue;
        }
        doc->DeleteAllPages();
        sheet->LoadIntoDocument(TRUE);
        // The view's page went with the pages; the sheet's own page of the label takes its
        // place for the current label's mark.
        m_page = doc->SelectPage(m_labelIndex);
        // Each job starts from the prepared range; the previous one moved its pages on.
        CPrintInfo job = info;
        PrintSheetJob(&job, doc, SheetName(i), 1);
        if (cancelFlag != 0) {
            break;
        }
    }
    doc->DeleteAllPages();
    app.sheets[static_cast<size_t>(index)]->LoadIntoDocument(TRUE);
    OnInitialUpdate();
    Invalidate(TRUE);
}

void CVexaSheetView::PrintSheetJob(CPrintInfo* info, CVexaroDoc* doc, const CString& sheetName,
                                   int useViewCancel) {
    CString title = doc != nullptr ? doc->GetTitle() : CString();
    if (doc == nullptr) {
        if (CWnd* frame = GetParentFrame()) {
            frame->GetWindowText(title);
        }
    }
    const CString jobName = JobName(title);
    if (!ConfirmNumberingFits(doc, copiesToRepeat)) {
        // Declining one sheet's job ends the sheets that would follow it as well.
        cancelFlag = 1;
        return;
    }
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow != nullptr) {
        mainWindow->EnableWindow(FALSE);
    }
    PrintJobResult result = PrintJobResult::notStarted;
    {
        CPrintingDialogVexa progress(useViewCancel != 0 ? &cancelFlag : nullptr, this);
        progress.SetDlgItemText(AFX_IDC_PRINT_DOCNAME, jobName + "-" + sheetName);
        // The view's cancel serves a run over several sheets, whose jobs each name their sheet.
        const LPCSTR part = useViewCancel != 0 ? static_cast<LPCSTR>(sheetName) : nullptr;
        result = AfxPrintJob(this, info, jobName, {nullptr, &progress, part});
        if (mainWindow != nullptr) {
            mainWindow->EnableWindow(TRUE);
        }
    }
    if (result == PrintJobResult::notStarted) {
        AfxMessageBox(SJ(afxtext::kFailedToStartPrint), MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVexaSheetView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    PrintSheetPage(pDC, pInfo, GetDocument());
}

void CVexaSheetView::PrintSheetPage(CDC* dc, CPrintInfo* /*info*/, CVexaroDoc* doc) {
    if (doc == nullptr) {
        return;
    }
    try {
        doc->DrawSheet(dc, this);
    } catch (const CUserException&) {
        // The painter that gave up has told the user already.
    }
    ++m_printTally.pages;
}

int CVexaSheetView::GetPrintPageCount() {
    return CountPrintPages(GetDocument());
}

int CVexaSheetView::AnySheetChecked() {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return 0;
    }
    for (const auto& sheet : doc->Host().AppData().sheets) {
        if (sheet != nullptr && sheet->printMark != 0) {
            return 1;
        }
    }
    return 0;
}

BOOL CVexaSheetView::OnPreparePrinting(CPrintInfo* pInfo) {
    copiesToRepeat = 1;
    printChoice = 1;
    if (!PreparePrintSheet(pInfo)) {
        RefreshMetrics();
        return FALSE;
    }
    TakeJobPrinter(pInfo, copiesToRepeat);
    return TRUE;
}

BOOL CVexaSheetView::PreparePrintSheet(CPrintInfo* pInfo) {
    CVexaroDoc* doc = GetDocument();
    const bool multiSheet = doc != nullptr && doc->Host().AppData().sheets.size() > 1;
    PrintChoices choices;
    if (!RunPrintPreparation(pInfo, doc, multiSheet, choices)) {
        return FALSE;
    }
    if (choices.asked) {
        copiesToRepeat = choices.copies;
        printChoice = choices.sheetChoice;
        bleed = doc->bleed;
    }
    pInfo->m_strPageDesc = SJ("ページ %u\nページ %u-%u\n");
    return TRUE;
}

void CVexaSheetView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* pInfo) {
    pInfo->SetMaxPage(static_cast<UINT>(GetPrintPageCount() + 1));
    SetPrintJobRunning(TRUE);
    m_printTally = DrawCounters{};
}

void CVexaSheetView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {
    SetPrintJobRunning(FALSE);
    if (CVexaroDoc* doc = GetDocument()) {
        doc->ReleaseDrawCaches();
    }
}
