/*
 * Prepares a print job: settles the page range and the printer, decides whether the driver or the
 * caller repeats the copies, counts the pages and asks before numbers outgrow their barcodes.
 * TakeJobPrinter lowers copiesToRepeat to 1 once the copies are handed to the driver, and leaves
 * it alone otherwise. ConfirmNumberingFits takes a count of the same name, because repeated copies
 * can raise the highest number printed. The print dialog held by the print info carries the chosen
 * printer from one step to the next.
 */
#include "view/PrintJobSetup.h"

#include "dataparts/VxNumberingParts.h"
#include "document/VexaroDoc.h"
#include "engine/VxGroupParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/print/DevMode.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrintInfo.h"
#include "platform/print/Spooler.h"
#include "platform/ui/MessageBox.h"
#include "print/AppPrinters.h"
#include "print/DevModeValues.h"
#include "print/OptionPrint.h"
#include "print/PrintSheet.h"
#include "resources/PrintDialogTemplates.h"
#include "view/BlockViewHost.h"

#include <algorithm>
#include <limits>
#include <memory>

BOOL RunPrintPreparation(CPrintInfo* pInfo, CVexaroDoc* doc, bool multiSheet,
                         PrintChoices& choices) {
    // Reset before any return, so a preview, a direct print or a cancelled sheet does not leave
    // the choices of an earlier job.
    choices = PrintChoices{};
    // Keeps the range from being empty: a minimum of 1 with a maximum of 0 becomes page 1 to 1.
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
        // A printer context already there is kept; otherwise the defaults are loaded first, and
        // the context is created only if that worked.
        if (!dialog->GetPrinterDC() && (!dialog->GetDefaults() || !dialog->CreatePrinterDC())) {
            return FALSE;
        }
    } else {
        if (!doc) {
            return FALSE;
        }
        CPrintSheet sheet(IDS_PRINT_CAPTION, nullptr, 0);
        COptionPrint options;
        options.printDialog = dialog;
        options.document = doc;
        options.printCheck = GetUserProfile().GetProfileInt("Config", "PrintCheck", 1);
        options.showSheetChoice = multiSheet ? 1 : 0;
        if (!options.LoadPrinterDefaults()) {
            return FALSE;
        }
        // The sheet edits a copy of the bleed, which goes back to the document only on OK.
        options.bleed = doc->bleed;
        sheet.AddPage(&options);
        if (!doc->RunPrintOptionSheet(&sheet)) {
            return FALSE;
        }
        choices.asked = true;
        choices.copies = options.copies;
        // Only 0 and 2 pass unchanged; any other value becomes 1.
        choices.sheetChoice =
            options.sheetChoice == 0 || options.sheetChoice == 2 ? options.sheetChoice : 1;
        doc->bleed = options.bleed;
    }
    return dialog->GetPrinterDC() != nullptr;
}

void TakeJobPrinter(CPrintInfo* pInfo, int& copiesToRepeat) {
    // The dialog is used without a check, so it must exist by now; RunPrintPreparation creates it
    // when it is missing.
    CPrintDialog* dialog = pInfo->m_pPD.get();
    AppPrinters* printers = GetAppPrinters();
    if (printers) {
        printers->SelectPrinter(dialog);
        printers->UpdatePrinterMetrics(FALSE);
    }
    const int copies = copiesToRepeat;
    // Without the application's printers the job takes the plain path below.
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
        return;
    }
    // A PDF file takes no copies of its own.
    const LONG limit = pInfo->m_strOutputFile.IsEmpty()
                           ? DeviceCapabilities(dialog->GetDeviceName(), dialog->GetPortName(),
                                                DC_COPIES, nullptr, dialog->GetDevMode())
                           : 1;
    // From here each early return leaves one copy for the driver and copiesToRepeat as it came, so
    // the caller still repeats the job. With 5 copies wanted and a limit of 1, the driver makes 1
    // and 5 remain to be repeated. DeviceCapabilities answers -1 on failure, which ends the same
    // way.
    pInfo->m_nCopies = 1;
    if (limit < copies) {
        return;
    }
    if (dialog->GetCopies() != copies) {
        DEVMODE* dm = dialog->GetDevMode();
        if (!dm) {
            return;
        }
        // The flag tells where the copy count lives: in the DEVMODE, where the DM_COPIES bit marks
        // the field as set, or in the dialog's own structure.
        if (dialog->m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
            dm->dmCopies = DevModeShort(copies);
            dm->dmFields |= DM_COPIES;
        } else {
            dialog->m_pd.nCopies = static_cast<WORD>(copies);
        }
        // The existing context was made with the old count, so a new one is needed; only when that
        // succeeds are the copies handed over.
        if (!dialog->CreatePrinterDC()) {
            return;
        }
    }
    pInfo->m_nCopies = copies;
    copiesToRepeat = 1;
}

int CountPrintPages(CVexaroDoc* doc) {
    BlockViewHost* host = GetBlockViewHost();
    if (doc == nullptr) {
        return 1;
    }
    if (host != nullptr && host->IsBannerPrinting()) {
        ViewPrinterMetrics metrics;
        host->GetPrinterMetrics(metrics);
        const bool downwards = doc->upright != 0;
        const double length = downwards ? doc->form.height : doc->form.width;
        const double offset = downwards ? metrics.offsetY : metrics.offsetX;
        const double printable = downwards ? metrics.printableHeight : metrics.printableWidth;
        // What the first page leaves over. With a length of 1000, an offset of 10 and 300
        // printable, 690 remain; rounding up gives (690 + 299) / 300 = 3 further pages, 4 in all.
        const double rest = length - offset - printable;
        const auto step = static_cast<long long>(printable);
        // A printer without a printable length prints the banner on one page.
        if (rest <= 0.0 || step < 1) {
            return 1;
        }
        const auto r = static_cast<long long>(rest);
        return static_cast<int>((r + step - 1) / step + 1);
    }
    const SplitPrintSettings& split = doc->Host().AppData().splitPrint;
    if (split.on != 0) {
        int count = 0;
        // The clamp keeps the index inside the table, where each column takes kMaxTiles entries
        // whatever the number of rows in use.
        const int columns = std::clamp(split.columns, 0, SplitPrintSettings::kMaxTiles);
        const int rows = std::clamp(split.rows, 0, SplitPrintSettings::kMaxTiles);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                if (split.tiles[r + SplitPrintSettings::kMaxTiles * c] != 0) {
                    ++count;
                }
            }
        }
        // Only chosen tiles are counted, so the result is 0 when none is set.
        return count;
    }
    return 1;
}

namespace {

bool AnyNumberOutgrows(const CVxPartsPtrList& parts, int labels) {
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
        const CVxParts* part = parts.GetNext(pos);
        // Groups are searched to any depth, since a numbering part may sit inside nested groups;
        // the search stops at the first one that outgrows its barcode.
        if (const auto* group = dynamic_cast<const CVxGroupParts*>(part)) {
            if (AnyNumberOutgrows(group->GetChildren(), labels)) {
                return true;
            }
        } else if (const auto* numbering = dynamic_cast<const CVxNumberingParts*>(part);
                   numbering != nullptr && numbering->FirstLabelBeyondBarcode(labels) >= 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ConfirmNumberingFits(const CVexaroDoc* doc, int copiesToRepeat) {
    if (doc == nullptr) {
        return true;
    }
    // Repeated copies go on counting unless the design starts every copy afresh.
    const long long copies = doc->keepCounting != 0 ? std::max(1, copiesToRepeat) : 1;
    // Multiplied in 64 bits and capped at the largest int, so a huge job cannot wrap to a small or
    // negative count. 3 copies of 20 numbered labels check 60 labels.
    const int labelsInJob = static_cast<int>(std::min<long long>(
        copies * doc->NumberedLabelsPerSheet(), std::numeric_limits<int>::max()));
    bool outgrows = false;
    for (int i = 0; i < doc->GetPageCount() && !outgrows; ++i) {
        const CVxPartsList* page = doc->GetPage(i);
        outgrows = page != nullptr && AnyNumberOutgrows(page->GetParts(), labelsInJob);
    }
    // Nothing is asked when all numbers fit. Otherwise the message says that some labels will
    // print without their barcode and asks whether to print; only Yes goes on.
    return !outgrows ||
           AfxMessageBox(SJ("番号がバーコードに収まらなくなるラベルがあります。\n") +
                             SJ("そのラベルにはバーコードが印刷されません。印刷しますか？"),
                         MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}
