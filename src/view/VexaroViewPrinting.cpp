// The block editor view's hooks of the print loop: the print sheet, the printer holder and the
// copies before a job, the page count when it begins, and the printing state after it.
#include "document/VexaroDoc.h"
#include "engine/RenderSettings.h"
#include "platform/print/PrintInfo.h"
#include "print/AppPrinters.h"
#include "view/PrintJobSetup.h"
#include "view/VexaroView.h"

namespace {

void RefreshMetrics() {
    if (AppPrinters* printers = GetAppPrinters()) {
        printers->UpdatePrinterMetrics(FALSE);
    }
}

} // namespace

BOOL CVexaroView::OnPreparePrinting(CPrintInfo* pInfo) {
    copiesToRepeat = 1;
    if (!RunPrintStep(pInfo)) {
        RefreshMetrics();
        return FALSE;
    }
    TakeJobPrinter(pInfo, copiesToRepeat);
    if (!pInfo->m_bPreview && !ConfirmNumberingFits(GetDocument(), copiesToRepeat)) {
        RefreshMetrics();
        return FALSE;
    }
    return TRUE;
}

BOOL CVexaroView::RunPrintStep(CPrintInfo* pInfo) {
    CVexaroDoc* doc = GetDocument();
    PrintChoices choices;
    if (!RunPrintPreparation(pInfo, doc, false, choices)) {
        return FALSE;
    }
    if (choices.asked) {
        copiesToRepeat = choices.copies;
        bleed = doc->bleed;
    }
    return TRUE;
}

void CVexaroView::OnBeginPrinting(CDC*, CPrintInfo* pInfo) {
    pInfo->SetMaxPage(static_cast<UINT>(GetPrintPageCount() + 1));
    SetPrintJobRunning(TRUE);
    m_printCounters = DrawCounters{};
}

void CVexaroView::OnEndPrinting(CDC*, CPrintInfo*) {
    SetPrintJobRunning(FALSE);
    if (CVexaroDoc* doc = GetDocument()) {
        doc->ReleaseDrawCaches();
    }
}
