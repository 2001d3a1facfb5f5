/*
 * Keeps one QPrinter, built on first use, and lets callers read its page in tenths of a
 * millimetre, load a settings record into it and run Qt's print dialog on it. The other functions
 * all reach it through AfxGetAppPrinter, so what one changes the next one sees. The dialog leaves
 * copies and collation in the printer, from where they go into the run's CPrintInfo.
 */
#include "platform/print/AppPrinter.h"

#include "platform/print/PrintInfo.h"
#include "platform/print/PrinterPaperMap.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

QPrinter& AfxGetAppPrinter() {
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

int AfxGetPrinterCopyLimit() {
    // Qt asks the print system; a printer that takes copies takes as many as its dialog offers.
    return AfxGetAppPrinter().supportsMultipleCopies() ? 9999 : 1;
}

PrinterMetrics AfxGetPrinterMetrics() {
    const QPrinter& printer = AfxGetAppPrinter();
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    // Rounding rather than truncating keeps a sheet that Qt reports as 209.97 mm at 2100 instead
    // of 2099.
    const auto tenths = [](double mm) { return static_cast<int>(std::lround(mm * 10.0)); };
    return PrinterMetrics{tenths(full.width()),   tenths(full.height()), tenths(paint.width()),
                          tenths(paint.height()), tenths(paint.left()),  tenths(paint.top()),
                          printer.resolution(),   printer.resolution()};
}

void AfxSetAppPrinterDevMode(const DEVMODE& dm) {
    DEVMODE same = dm;
    // The name is blanked in a copy, since the caller's record is const, so the settings reach the
    // printer without naming a device.
    std::fill(std::begin(same.dmDeviceName), std::end(same.dmDeviceName), '\0');
    ApplyDevModeToPrinter(same, AfxGetAppPrinter());
}

bool AfxRunPrintDialog(CPrintInfo* pInfo) {
    QPrinter& printer = AfxGetAppPrinter();
    CWnd* main = AfxGetMainWnd();
    QPrintDialog dialog(&printer, main ? main->GetWidget() : nullptr);
    dialog.setMinMax(static_cast<int>(pInfo->GetMinPage()), static_cast<int>(pInfo->GetMaxPage()));
    if (AfxRunModal(dialog) != QDialog::Accepted) {
        return false;
    }
    // For other choices than a page range, the from and to pages already in pInfo stay as they
    // were.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        pInfo->SetFromPage(static_cast<UINT>(dialog.fromPage()));
        pInfo->SetToPage(static_cast<UINT>(dialog.toPage()));
    }
    pInfo->m_nCopies = printer.copyCount();
    pInfo->m_bCollate = printer.collateCopies();
    return true;
}
