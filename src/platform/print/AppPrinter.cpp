#include "platform/print/AppPrinter.h"

#include "platform/print/PrintInfo.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <memory>

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

QPrinter& AfxGetAppPrinter() {
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

bool AfxRunPrintDialog(CPrintInfo* pInfo) {
    QPrinter& printer = AfxGetAppPrinter();
    CWnd* main = AfxGetMainWnd();
    QPrintDialog dialog(&printer, main ? main->GetWidget() : nullptr);
    dialog.setMinMax(static_cast<int>(pInfo->GetMinPage()), static_cast<int>(pInfo->GetMaxPage()));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        pInfo->SetFromPage(static_cast<UINT>(dialog.fromPage()));
        pInfo->SetToPage(static_cast<UINT>(dialog.toPage()));
    }
    pInfo->m_nCopies = printer.copyCount();
    pInfo->m_bCollate = printer.collateCopies();
    return true;
}
