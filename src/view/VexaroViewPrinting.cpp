// The block editor view's hooks of the print loop: the print sheet, the printer holder and the
// copies before a job, the page count when it begins, and the printing state after it.
#include "document/VexaroDoc.h"
#include "engine/RenderSettings.h"
#include "platform/base/Profile.h"
#include "platform/print/DevMode.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/Spooler.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"
#include "view/VexaroView.h"

#include <memory>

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
    CPrintDialog* dialog = pInfo->m_pPD.get();
    AppPrinters* printers = GetAppPrinters();
    if (printers) {
        printers->SelectPrinter(dialog);
        printers->UpdatePrinterMetrics(FALSE);
    }
    const int copies = copiesToRepeat;
    const int holder = printers ? printers->PrinterHolderMode : kHolderPlain;
    if (holder == kHolderExtension || holder == kHolderInkjet) {
        // The driver makes the copies; each page is printed once.
        CDC* dc = nullptr;
        if (holder == kHolderExtension) {
            printers->printerExtension.SetCopies(copies);
            dc = printers->printerExtension.CreateDC();
        } else {
            printers->printerInfo.SetCopies(copies);
            dc = printers->printerInfo.CreateDC();
        }
        dialog->SetPrinterDC(dc);
        copiesToRepeat = 1;
        return TRUE;
    }
    // A PDF file takes no copies of its own.
    const LONG limit = pInfo->m_strOutputFile.IsEmpty()
                           ? DeviceCapabilities(dialog->GetDeviceName(), dialog->GetPortName(),
                                                DC_COPIES, nullptr, dialog->GetDevMode())
                           : 1;
    pInfo->m_nCopies = 1;
    if (limit < copies) {
        return TRUE;
    }
    if (dialog->GetCopies() != copies) {
        DEVMODE* dm = dialog->GetDevMode();
        if (!dm) {
            return TRUE;
        }
        if (dialog->m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
            dm->dmCopies = static_cast<short>(copies);
            dm->dmFields |= DM_COPIES;
        } else {
            dialog->m_pd.nCopies = static_cast<WORD>(copies);
        }
        if (!dialog->CreatePrinterDC()) {
            return TRUE;
        }
    }
    pInfo->m_nCopies = copies;
    copiesToRepeat = 1;
    return TRUE;
}

BOOL CVexaroView::RunPrintStep(CPrintInfo* pInfo) {
    if (pInfo->GetMinPage() > pInfo->GetMaxPage()) {
        pInfo->SetMaxPage(pInfo->GetMinPage());
    }
    if (!pInfo->m_pPD) {
        pInfo->m_pPD = std::make_shared<CPrintDialog>(FALSE);
    }
    CPrintDialog* dialog = pInfo->m_pPD.get();
    pInfo->SetFromPage(pInfo->GetMinPage());
    pInfo->SetToPage(pInfo->GetMaxPage());
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (!dialog->GetPrinterDC() && (!dialog->GetDefaults() || !dialog->CreatePrinterDC())) {
            return FALSE;
        }
    } else {
        CVexaroDoc* doc = GetDocument();
        if (!doc) {
            return FALSE;
        }
        CPrintSheet sheet(IDS_PRINT_CAPTION, nullptr, 0);
        COptionPrint options;
        options.printDialog = dialog;
        options.document = doc;
        options.printCheck = GetUserProfile().GetProfileInt("Config", "PrintCheck", 1);
        if (!options.LoadPrinterDefaults()) {
            return FALSE;
        }
        options.bleed = doc->bleed;
        sheet.AddPage(&options);
        if (!doc->RunPrintOptionSheet(&sheet)) {
            return FALSE;
        }
        copiesToRepeat = options.copies;
        bleed = doc->bleed = options.bleed;
    }
    return dialog->GetPrinterDC() != nullptr;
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
