/*
 * Shows the progress of a print job in a small window and carries a press of Cancel back through a
 * flag on the thread. The constructor registers the template, clears the flag and creates the
 * window, in that order. After that the dialog does nothing by itself until it is cancelled or
 * destroyed.
 */
#include "platform/print/PrintingDialog.h"

#include "platform/print/PrintLoop.h"
#include "platform/ui/DialogTemplateFile.h"
#include "platform/ui/ResourceTables.h"

IMPLEMENT_DYNAMIC(CPrintingDialog, CDialog)

namespace {

const DialogItemTemplate kPrintingItems[] = {
    {AFX_IDC_PRINT_DOCNAME, "STATIC", "", SS_CENTER | WS_VISIBLE, 4, 8, 152, 9},
    {AFX_IDC_PRINT_PRINTERNAME, "STATIC", "", SS_CENTER | WS_VISIBLE, 4, 20, 152, 9},
    {AFX_IDC_PRINT_PORTNAME, "STATIC", "", SS_CENTER | WS_VISIBLE, 4, 32, 152, 9},
    {AFX_IDC_PRINT_PAGENUM, "STATIC", "", SS_CENTER | WS_VISIBLE, 4, 44, 152, 9},
    {IDCANCEL, "BUTTON", "キャンセル", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 55, 60, 50, 14},
};
const DialogTemplate kPrintingTemplate = {AFX_IDD_PRINTDLG,
                                          DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION |
                                              WS_SYSMENU,
                                          "印刷中",
                                          "ＭＳ Ｐゴシック",
                                          9,
                                          0,
                                          0,
                                          160,
                                          81,
                                          kPrintingItems};

const DialogTemplateFile kTemplateFile({&AfxRegisterPrintingDialogTemplate});

} // namespace

// Looking first keeps a template already registered under this number, and makes the repeated call
// from each constructor harmless.
void AfxRegisterPrintingDialogTemplate() {
    if (!FindDialogTemplate(AFX_IDD_PRINTDLG)) {
        RegisterDialogTemplate(kPrintingTemplate);
    }
}

CPrintingDialog::CPrintingDialog(CWnd* pParent) : CDialog(AFX_IDD_PRINTDLG, pParent) {
    AfxRegisterPrintingDialogTemplate();
    // Cleared before the window exists, so a cancel left from an earlier job cannot end this one.
    AfxGetThreadState()->m_bUserAbort = FALSE;
    Create(AFX_IDD_PRINTDLG, pParent);
}

CPrintingDialog::~CPrintingDialog() {
    DestroyWindow();
}

void CPrintingDialog::OnCancel() {
    // Set before the base class handles the cancel, so the flag is already up during that call.
    AfxGetThreadState()->m_bUserAbort = TRUE;
    CDialog::OnCancel();
}
