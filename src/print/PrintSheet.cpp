/*
 * Turns the property sheet into a print dialog, in which OK starts the print and two more buttons
 * open the printer set-up and the confirmation. The printer, the options and the paper check
 * belong to the COptionPrint page, which is looked up as page 0 and so must be the first one
 * added. Confirming and printing both take over the values typed on that page before they go on.
 * The sheet then closes with a different result for each, so the caller can tell them apart.
 */
#include "print/PrintSheet.h"

#include "document/VexaroDoc.h"
#include "platform/base/CRect.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/StringTable.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "print/AppPrinters.h"
#include "print/OptionPrint.h"
#include "resources/PrintDialogTemplates.h"

IMPLEMENT_DYNAMIC(CPrintSheet, CPSheet)

BEGIN_MESSAGE_MAP(CPrintSheet, CPSheet)
ON_COMMAND(ID_PRINT_SHEET_SETUP, OnPrinterSetup)
ON_COMMAND(ID_PRINT_SHEET_CONFIRM, OnConfirm)
END_MESSAGE_MAP()

namespace {

// A missing string gives an empty text.
CString Text(UINT id) {
    const CString* text = FindStringResource(id);
    return text ? *text : CString();
}

} // namespace

CPrintSheet::CPrintSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPSheet((RegisterPrintDialogResources(), nIDCaption), pParentWnd, iSelectPage) {}

CPrintSheet::~CPrintSheet() = default;

BOOL CPrintSheet::OnInitDialog() {
    const BOOL result = CPSheet::OnInitDialog();
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok) {
        return result;
    }
    ok->SetWindowText(Text(IDS_START_PRINT));
    CRect r;
    ok->GetWindowRect(&r);
    ScreenToClient(&r);
    CRect client;
    GetClientRect(&client);
    const CRect setup(client.left + 7, r.top, client.left + 7 + r.Width(), r.bottom);
    printerSetupButton.Create(Text(IDS_PRINTER_SETUP), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, setup,
                              this, ID_PRINT_SHEET_SETUP);
    // Confirm is created exactly where OK stands, and OK then moves left by its width and a gap of
    // 6: 94 pixels for a button 88 wide. Set-up takes OK's size and row at the left margin.
    confirmButton.Create(Text(IDS_CONFIRM), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, r, this,
                         ID_PRINT_SHEET_CONFIRM);
    r.OffsetRect(-(r.Width() + 6), 0);
    ok->MoveWindow(&r);
    return result;
}

BOOL CPrintSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    // OK starts the print instead of applying and closing.
    if (LOWORD(static_cast<DWORD>(wParam)) == IDOK && HIWORD(static_cast<DWORD>(wParam)) == 0) {
        OnStartPrint();
        return TRUE;
    }
    return CPSheet::OnCommand(wParam, lParam);
}

void CPrintSheet::OnPrinterSetup() {
    if (auto* options = dynamic_cast<COptionPrint*>(GetPage(0))) {
        options->OnPrinterSetup();
    }
}

void CPrintSheet::OnConfirm() {
    auto* options = dynamic_cast<COptionPrint*>(GetPage(0));
    // A page that has no window yet has no controls to read, so its fields are used as they are.
    // When a value is refused, the sheet stays open.
    if (options && options->GetSafeHwnd() && !options->UpdateData(TRUE)) {
        return;
    }
    SetActivePage(0);
    EndDialog(IDCONFIRM_PRINT);
}

// Each question or check that fails returns with the sheet still open, so the user can change the
// options and start again. Only a missing printer context closes it without a print.
void CPrintSheet::OnStartPrint() {
    auto* options = dynamic_cast<COptionPrint*>(GetPage(0));
    if (!options || (options->GetSafeHwnd() && !options->UpdateData(TRUE))) {
        return;
    }
    // A print straight to the printer draws no bitmaps, so see-through parts and blurred edges
    // are lost: the user agrees first.
    const bool direct = GetUserProfile().GetProfileInt("Config", "PrintDirect", 0) != 0;
    // The setting is tested first, so the design is examined, and the question asked, only for
    // direct printing.
    if (direct && document && document->PrintsBlockEffects(options->sheetChoice) &&
        AfxMessageBox(Text(IDS_BLOCK_EFFECTS_OFF), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    AppPrinters* printers = GetAppPrinters();
    // printCheck has to be cleared before CheckPaper is called below. The extension's banner mode
    // clears it without a question, while for an overflowing banner the user must first answer
    // yes.
    if (printers && printers->IsExtensionBannerMode()) {
        options->printCheck = FALSE;
    } else if (printers && printers->IsBannerOverflow()) {
        const UINT question =
            printers->PrinterHolderMode == kHolderInkjet ? IDS_BANNER_READY : IDS_LONG_PAPER_READY;
        if (AfxMessageBox(Text(question), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
        options->printCheck = FALSE;
    }
    if (!options->CheckPaper()) {
        return;
    }
    // The options page holds the job's dialog, which has no printer context yet.
    if (!options->printDialog || !options->printDialog->CreatePrinterDC()) {
        AfxMessageBox(SJ("エラーが発生しました。印刷できません。"), MB_OK);
        // IDCANCEL tells the caller that there is nothing to print, whether the dialog was missing
        // or its context could not be created.
        EndDialog(IDCANCEL);
        return;
    }
    SetActivePage(0);
    EndDialog(IDOK);
}
