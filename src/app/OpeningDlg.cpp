#include "app/OpeningDlg.h"

#include "app/VexaroApp.h"
#include "resources/ShellIds.h"

BEGIN_MESSAGE_MAP(COpeningDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN_NEW, OnNewDesign)
ON_BN_CLICKED(IDC_OPEN_FILE, OnOpenFile)
ON_BN_CLICKED(IDC_OPEN_EXIT, OnExit)
END_MESSAGE_MAP()

COpeningDlg::COpeningDlg(CVexaroApp& app, CWnd* pParent)
    : CDialog(IDD_OPENING, pParent), m_app(app) {}

void COpeningDlg::OnNewDesign() {
    // A cancelled or impossible paper choice keeps the dialog up.
    if (m_app.ChoosePaperAndCreate()) {
        m_nCommand = 0;
        EndDialog(IDOK);
    }
}

void COpeningDlg::OnOpenFile() {
    CString path;
    if (m_app.PromptDesignFile(IDS_OPEN_CAPTION, path)) {
        // Whatever the open gives, the choice is made.
        m_app.OpenChosenFile(path);
        m_nCommand = 0;
        EndDialog(IDOK);
    }
}

void COpeningDlg::OnExit() {
    m_nCommand = ID_APP_EXIT;
    EndDialog(IDOK);
}

void COpeningDlg::OnCancel() {
    OnExit();
}
