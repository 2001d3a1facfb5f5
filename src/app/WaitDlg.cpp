/*
 * Shows a modeless message window for as long as the object lives: the constructor creates and
 * paints it, ShowMessage changes its text, and the destructor removes it.
 */
#include "app/WaitDlg.h"

#include "platform/ui/DataExchange.h"
#include "resources/ShellIds.h"

CWaitDlg::CWaitDlg(CWnd* pParent) : CDialog(IDD_WAIT, pParent) {
    if (Create(IDD_WAIT, pParent)) {
        CenterWindow();
        ShowWindow(SW_SHOW);
        UpdateWindow();
    }
}

CWaitDlg::~CWaitDlg() {
    if (GetSafeHwnd() != nullptr) {
        DestroyWindow();
    }
}

void CWaitDlg::ShowMessage(const CString& message) {
    m_strMessage = message;
    if (GetSafeHwnd() != nullptr) {
        UpdateData(FALSE);
        // Paints at once, without waiting for a message loop.
        UpdateWindow();
    }
}

void CWaitDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WAIT_MESSAGE, m_strMessage);
}
