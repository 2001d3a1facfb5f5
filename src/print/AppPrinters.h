// The application's printers: which printer holder serves the current printer (0 the plain
// printer, 256 the driver extension, 512 the inkjet driver library), the printer's metrics in
// 0.1 mm, its physical page, whether it prints banners, the choice of printer from a print
// dialog or from the document's paper form, and the document's paper handed to the driver. The
// application owns the one instance and installs it; the print dialogs and the views reach it
// through GetAppPrinters. Every choice of printer tries 256, then 512, then falls back to 0.
#pragma once

#include "platform/base/CString.h"
#include "print/PrinterExtension.h"
#include "print/PrinterInfo.h"

class CDC;
class CPrintDialog;
class CSheetForm;
class CVexaroDoc;

enum : int { kHolderPlain = 0, kHolderExtension = 256, kHolderInkjet = 512 };

// The page size in 0.1 mm.
struct PrinterPageSize {
    int width = 2100;
    int height = 2970;
};

class AppPrinters {
public:
    AppPrinters() = default;
    AppPrinters(const AppPrinters&) = delete;
    AppPrinters& operator=(const AppPrinters&) = delete;

    void MeasurePrinter(CDC* dc);
    void UpdatePrinterMetrics(BOOL refresh);
    PrinterPageSize GetPrinterPageSize();
    BOOL IsBannerPrinter();
    BOOL IsBannerOverflow();
    void UpdateBannerMode();
    BOOL IsExtensionBannerMode();
    // 0 when the dialog's printer is the one the active holder already serves, else 1.
    int SelectPrinter(CPrintDialog* dialog);
    BOOL SetDocumentPaper(CPrintDialog* dialog);
    BOOL SelectDocumentPrinter();

    // A device context of the active holder's printer, and its deletion through that holder.
    CDC* CreateHolderDC();
    void DeleteHolderDC(CDC* dc);
    // The active holder's settings record: the printer defaults, the extension's record or a
    // copy of the inkjet holder's. Null when there is none.
    DevModeBlock GetHolderDevMode();

    // The code the document's paper is given to the drivers as.
    static int DocumentPaperCode(const CSheetForm& form);
    // Whether the banner list names the driver: lines trimmed, split at commas, exactly two
    // fields, the first equal to the driver name ignoring case. FALSE when it cannot be read.
    static BOOL IsBannerDriver(const CString& bannerFile, const CString& driver);

    BOOL printerMetricsValid = FALSE;
    int printerDpiX = 0;
    int printerDpiY = 0;
    int printerOffsetX = 0;
    int printerOffsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    CPrinterExtension printerExtension;
    CPrinterInfo printerInfo;
    int PrinterHolderMode = kHolderPlain;
    CString extensionMediaKey;
    CString inkjetMediaKey;
    BOOL bannerMode = FALSE;
    // The banner driver list, in the program folder.
    CString bannerFile = "Banner.dat";

private:
    static CVexaroDoc* Document();
    // Opens the holders for the dialog's printer in their order; the mode that took it.
    void OpenHolders(CPrintDialog* dialog, BOOL banner);
};

// The installed instance, or null.
AppPrinters* GetAppPrinters();
void SetAppPrinters(AppPrinters* printers);
