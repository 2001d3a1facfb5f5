/*
 * Keeps the program's printer choice, paper and page measurements in step with the open document.
 * Opening a printer sets PrinterHolderMode to the extension, the inkjet holder or plain, and
 * device contexts, device modes and paper settings are then routed by that mode. Setting the paper
 * leads to a fresh measurement of the page, which is shared with the document host and the views,
 * and then to a new decision on banner mode. That decision needs valid metrics, so measuring comes
 * before it.
 */
#include "print/AppPrinters.h"

#include "document/VexaroDoc.h"
#include "engine/LineFields.h"
#include "engine/TextBuffFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CStringList.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/print/AppPrinter.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterDC.h"
#include "platform/print/Spooler.h"
#include "platform/ui/MessageBox.h"
#include "print/DevModeValues.h"

#include <cstring>

namespace {

// Not owned: SetAppPrinters stores the bare pointer, and it is null until then.
AppPrinters* g_printers = nullptr;

const char kNoPrinterInformation[] = "プリンタドライバから情報を取得できませんでした。";

} // namespace

AppPrinters* GetAppPrinters() {
    return g_printers;
}

void SetAppPrinters(AppPrinters* printers) {
    g_printers = printers;
}

// Null without a document host, and possibly with one, so callers test the result before use.
CVexaroDoc* AppPrinters::Document() {
    IDocumentHost* host = GetDocumentHost();
    return host ? host->AppData().document : nullptr;
}

// SetDocumentPaper splits these codes at DMPAPER_USER (256). Class 2 gives DMPAPER_A4, below it,
// and the code alone names the sheet; class 6 gives 259, above it, and the form's own width and
// height are sent as well.
int AppPrinters::DocumentPaperCode(const CSheetForm& form) {
    switch (form.paperClass) {
    case 0:
        return form.banner ? 257 : DMPAPER_USER;
    case 1:
        return DMPAPER_A3;
    case 2:
        return DMPAPER_A4;
    case 3:
        return DMPAPER_A5;
    case 4:
        return DMPAPER_B4;
    case 5:
        return DMPAPER_B5;
    case 6:
        return 259;
    case 7:
        return 260;
    case 8:
        return 261;
    case 9:
        return DMPAPER_LETTER;
    case 10:
        return DMPAPER_LEGAL;
    default:
        // A class the printer has no code for (the A1 user sheet) prints on its own size.
        return DMPAPER_USER;
    }
}

// The context must go back through DeleteHolderDC before PrinterHolderMode changes, since the mode
// picks who releases it. The result can be null.
CDC* AppPrinters::CreateHolderDC() {
    switch (PrinterHolderMode) {
    case kHolderExtension:
        return printerExtension.CreateDC();
    case kHolderInkjet:
        return printerInfo.CreateDC();
    default:
        return CPrinterDC::CreateForAppPrinter();
    }
}

void AppPrinters::DeleteHolderDC(CDC* dc) {
    switch (PrinterHolderMode) {
    case kHolderExtension:
        printerExtension.DeleteDC(dc);
        break;
    case kHolderInkjet:
        printerInfo.DeleteDC(dc);
        break;
    default:
        delete dc;
        break;
    }
}

// In plain mode the block is a copy, because the dialog it is read from ends with this call;
// without a default printer the result is null.
DevModeBlock AppPrinters::GetHolderDevMode() {
    switch (PrinterHolderMode) {
    case kHolderExtension:
        return printerExtension.GetDevModeBlock();
    case kHolderInkjet:
        return printerInfo.CopyDevMode();
    default: {
        CPrintDialog defaults(TRUE);
        return defaults.GetDefaults() ? CopyDevModeBlock(defaults.GetDevMode()) : nullptr;
    }
    }
}

void AppPrinters::MeasurePrinter(CDC* dc) {
    printerMetricsValid = TRUE;
    printerDpiX = dc->GetDeviceCaps(LOGPIXELSX);
    printerDpiY = dc->GetDeviceCaps(LOGPIXELSY);
    // The resolution is the divisor below. When it is unusable, the offsets and printable size
    // keep their former values and neither host nor views are told.
    if (printerDpiX <= 0 || printerDpiY <= 0) {
        return;
    }
    // An inch is 254 tenths of a millimetre, so pixels become tenths: an offset of 100 pixels at
    // 600 dpi is 254 * 100 / 600, or 42.
    printerOffsetX = MulDiv(254, dc->GetDeviceCaps(PHYSICALOFFSETX), printerDpiX);
    printerOffsetY = MulDiv(254, dc->GetDeviceCaps(PHYSICALOFFSETY), printerDpiY);
    printableWidth = MulDiv(254, dc->GetDeviceCaps(HORZRES), printerDpiX);
    printableHeight = MulDiv(254, dc->GetDeviceCaps(VERTRES), printerDpiY);
    if (IDocumentHost* host = GetDocumentHost()) {
        PrinterPageMetrics& p = host->AppData().printer;
        p = PrinterPageMetrics{1,
                               printerDpiX,
                               printerDpiY,
                               printerOffsetX,
                               printerOffsetY,
                               printableWidth,
                               printableHeight};
    }
    if (CVexaroDoc* doc = Document()) {
        doc->UpdateAllViews(nullptr, 1);
    }
}

void AppPrinters::UpdatePrinterMetrics(BOOL) {
    // The desktop's printer choice is read whenever a printer context is made, so a refresh
    // has nothing more to ask.
    if (CDC* dc = CreateHolderDC()) {
        MeasurePrinter(dc);
        DeleteHolderDC(dc);
    }
    // Runs after measuring because the overflow test refuses to answer until printerMetricsValid
    // is set. Without a context the earlier metrics stay and the mode is still worked out again.
    UpdateBannerMode();
}

// Gives the whole sheet, not just the printable part, in tenths of a millimetre: 4960 pixels at
// 600 dpi come to 2100. If no context can be made the user gets a warning, and the size returned
// is the default one, as it is when the device reports a zero measure.
PrinterPageSize AppPrinters::GetPrinterPageSize() {
    PrinterPageSize size;
    CDC* dc = CreateHolderDC();
    if (!dc) {
        AfxMessageBox(SJ(kNoPrinterInformation), MB_OK | MB_ICONWARNING);
        return size;
    }
    const int width = dc->GetDeviceCaps(PHYSICALWIDTH);
    const int height = dc->GetDeviceCaps(PHYSICALHEIGHT);
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    if (width > 0 && height > 0 && dpiX > 0 && dpiY > 0) {
        size.width = MulDiv(width, 254, dpiX);
        size.height = MulDiv(height, 254, dpiY);
    }
    DeleteHolderDC(dc);
    return size;
}

// Looks the driver up in a text list, where a line counts only if it splits at the comma into
// exactly two fields and the first equals the driver name, ignoring case. With a line "abc,1" the
// driver "ABC" matches, while a line "abc" alone does not. A list that cannot be opened or read
// means no match.
BOOL AppPrinters::IsBannerDriver(const CString& path, const CString& driver) {
    if (driver.IsEmpty()) {
        return FALSE;
    }
    CTextBuffFile file(12000);
    try {
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            return FALSE;
        }
        file.ReadAll();
    } catch (const CFileException&) {
        return FALSE;
    }
    CStringList fields;
    for (POSITION pos = file.m_lines.GetHeadPosition(); pos;) {
        CString line = file.m_lines.GetNext(pos);
        line.Trim();
        if (SplitFieldsLine(fields, line, ",") == 2 &&
            fields.GetHead().CompareNoCase(driver) == 0) {
            return TRUE;
        }
    }
    return FALSE;
}

// The extension answers from its roll paper source. In the other modes, inkjet included, the
// default printer's driver name is looked up in the banner list, and failing to reach that printer
// counts as no.
BOOL AppPrinters::IsBannerPrinter() {
    if (PrinterHolderMode == kHolderExtension) {
        return printerExtension.HasRollPaperSource();
    }
    CPrintDialog defaults(TRUE);
    if (!defaults.GetDefaults()) {
        return FALSE;
    }
    HANDLE handle = nullptr;
    if (!OpenPrinter(defaults.GetDeviceName(), &handle, nullptr)) {
        return FALSE;
    }
    PrinterRecord record;
    const BOOL known = GetPrinterRecord(handle, record);
    ClosePrinter(handle);
    return known && IsBannerDriver(bannerFile, record.driver);
}

BOOL AppPrinters::IsBannerOverflow() {
    CVexaroDoc* doc = Document();
    // The page size is fetched only after these tests pass, as that makes a device context and may
    // put up a warning.
    if (!doc || !doc->form.banner || !printerMetricsValid || !IsBannerPrinter()) {
        return FALSE;
    }
    const PrinterPageSize page = GetPrinterPageSize();
    // Upright documents are compared by height, others by width. The excess is cut to a whole
    // number: a form 3000 long on a 2970 page is 30 over and overflows, but an excess of 0.6
    // becomes 0 and does not.
    const double longer =
        doc->upright ? doc->form.height - page.height : doc->form.width - page.width;
    return static_cast<int>(longer) > 0;
}

void AppPrinters::UpdateBannerMode() {
    // Cleared first so that the former printer's answer is not seen while the check runs, which
    // can include a message box.
    bannerMode = FALSE;
    bannerMode = IsBannerOverflow();
}

BOOL AppPrinters::IsExtensionBannerMode() {
    return printerMetricsValid && PrinterHolderMode == kHolderExtension && IsBannerOverflow() &&
           IsBannerPrinter() && printerExtension.IsRollPaperBanner();
}

// The extension has first claim on the printer and the inkjet holder is tried only when it
// declines. Media is applied after the open succeeds, and only the extension is told about banner
// paper.
void AppPrinters::OpenHolders(CPrintDialog* dialog, BOOL banner) {
    if (printerExtension.OpenFromDialog(dialog)) {
        PrinterHolderMode = kHolderExtension;
        printerExtension.ApplyMedia(extensionMediaKey, banner);
    } else if (printerInfo.OpenFromDialog(dialog)) {
        PrinterHolderMode = kHolderInkjet;
        printerInfo.ApplyMedia(inkjetMediaKey);
    } else {
        PrinterHolderMode = kHolderPlain;
    }
}

// Returns 0 when the open holder already has this printer and nothing is touched, 1 after opening
// anew. Plain mode holds no printer name to compare, so there the same printer is opened again and
// gives 1.
int AppPrinters::SelectPrinter(CPrintDialog* dialog) {
    const CString device = dialog->GetDeviceName();
    if (PrinterHolderMode == kHolderExtension) {
        if (device == printerExtension.GetPrinterName()) {
            return 0;
        }
        printerExtension.Close();
    } else if (PrinterHolderMode == kHolderInkjet) {
        if (device == printerInfo.GetPrinterName()) {
            return 0;
        }
        printerInfo.Close();
    }
    OpenHolders(dialog, bannerMode);
    UpdateBannerMode();
    return 1;
}

BOOL AppPrinters::SelectDocumentPrinter() {
    // Each holder and the paper open the default printer in turn.
    const PrinterListingScope oneListing;
    CVexaroDoc* doc = Document();
    // The keys have to be in place before OpenHolders, which applies them to the printer it opens.
    if (doc) {
        extensionMediaKey = doc->form.mediaTypeE;
        inkjetMediaKey = doc->form.mediaTypeC;
    }
    CPrintDialog defaults(TRUE);
    if (defaults.GetDefaults()) {
        OpenHolders(&defaults, doc ? doc->form.banner : FALSE);
    }
    IDocumentHost* host = GetDocumentHost();
    if (host && host->HasMainWindow()) {
        SetDocumentPaper(&defaults);
        // SetDocumentPaper refreshes the banner mode only if it reaches its end; with no document
        // it returns early, so the mode is settled here too.
        UpdateBannerMode();
    }
    return TRUE;
}

// A null dialog means the default printer. The extension and inkjet holders take the paper
// themselves, while plain mode writes it into the dialog's device mode and makes that the
// program's setting. Returns FALSE if there is no default printer to fall back on, no document or,
// in plain mode, no main window.
BOOL AppPrinters::SetDocumentPaper(CPrintDialog* dialog) {
    CPrintDialog defaults(TRUE);
    if (!dialog) {
        if (!defaults.GetDefaults()) {
            return FALSE;
        }
        dialog = &defaults;
    }
    CVexaroDoc* doc = Document();
    if (!doc) {
        return FALSE;
    }
    const int code = DocumentPaperCode(doc->form);
    const int orientation = doc->upright ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    const DPoint size = doc->GetPaperSize(TRUE);
    const int width = DevModeShort(size.x);
    const int height = DevModeShort(size.y);
    if (PrinterHolderMode == kHolderExtension) {
        printerExtension.SetPaper(code, orientation, width, height);
    } else if (PrinterHolderMode == kHolderInkjet) {
        printerInfo.SetPaper(code, orientation, width, height);
    } else {
        IDocumentHost* host = GetDocumentHost();
        if (!host || !host->HasMainWindow()) {
            return FALSE;
        }
        DEVMODE* dm = dialog->GetDevMode();
        HANDLE handle = nullptr;
        if (dm && OpenPrinter(dialog->GetDeviceName(), &handle, nullptr)) {
            // With no buffers and mode 0, DocumentProperties returns the size its output needs,
            // which includes the driver's private data and so can exceed sizeof(DEVMODE).
            const LONG bytes =
                DocumentProperties(nullptr, handle, dialog->GetDeviceName(), nullptr, nullptr, 0);
            DevModeBlock scratch =
                bytes > 0 ? AllocDevModeBlock(static_cast<std::size_t>(bytes)) : nullptr;
            if (scratch) {
                dm->dmOrientation = DevModeShort(orientation);
                dm->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
                // A standard code carries its own dimensions. Otherwise length and width are sent
                // with their field bits: 256 stays as DMPAPER_USER, while 257 or 259 is sent as 0,
                // leaving the dimensions to describe the sheet.
                if (code < DMPAPER_USER) {
                    dm->dmPaperSize = DevModeShort(code);
                } else {
                    dm->dmPaperSize = static_cast<short>(code == DMPAPER_USER ? DMPAPER_USER : 0);
                    dm->dmPaperLength = DevModeShort(doc->form.height);
                    dm->dmPaperWidth = DevModeShort(doc->form.width);
                    dm->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
                }
                DocumentProperties(nullptr, handle, dialog->GetDeviceName(), scratch.get(), dm,
                                   DM_IN_BUFFER | DM_OUT_BUFFER);
                AfxSetAppPrinterDevMode(*dm);
            }
            ClosePrinter(handle);
        }
    }
    // New paper or orientation changes the printable area, so the page is measured again and the
    // banner mode follows.
    UpdatePrinterMetrics(FALSE);
    return TRUE;
}
