/*
 * Ties a modeless progress window to the lifetime of its object: the constructor creates it and
 * the destructor destroys it.
 */
#include "view/PrintingDialogVexa.h"

#include "platform/print/PrintLoop.h"
#include "platform/print/PrintingDialog.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CPrintingDialogVexa, CDialog)

CPrintingDialogVexa::CPrintingDialogVexa(int* cancelFlag, CWnd* parent)
    : CDialog(AFX_IDD_PRINTDLG, parent), m_cancelFlag(cancelFlag) {
    // Registered before Create, which asks for this template by its id.
    AfxRegisterPrintingDialogTemplate();
    AfxGetThreadState()->m_bUserAbort = FALSE;
    Create(AFX_IDD_PRINTDLG, parent);
}

CPrintingDialogVexa::~CPrintingDialogVexa() {
    DestroyWindow();
}

BOOL CPrintingDialogVexa::OnInitDialog() {
    SetWindowText(AfxGetAppName());
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CPrintingDialogVexa::OnCancel() {
    if (m_cancelFlag != nullptr) {
        *m_cancelFlag = 1;
    } else {
        // Without a flag, the abort is left in the thread state.
        AfxGetThreadState()->m_bUserAbort = TRUE;
    }
    CDialog::OnCancel();
}
