#include "view/ArrangeDlg.h"

#include "platform/ui/DataExchange.h"
#include "resources/ArrangeDialogTemplate.h"

BEGIN_MESSAGE_MAP(CArrangeDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_ARRANGE_LEFT, IDC_ARRANGE_VNONE, OnChoiceClicked)
END_MESSAGE_MAP()

CArrangeDlg::CArrangeDlg(CWnd* pParent) : CDialog(IDD_ARRANGE, pParent) {
    RegisterArrangeDialogTemplate();
}

void CArrangeDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ARRANGE_LEFT, horizontal);
    DDX_Radio(pDX, IDC_ARRANGE_TOP, vertical);
}

BOOL CArrangeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_preview.Attach(this);
    m_preview.SetChoices(horizontal, vertical);
    SetWindowText(title.c_str());
    return TRUE;
}

// Among the dialog's controls only the eight radios have ids in the range.
void CArrangeDlg::OnChoiceClicked(UINT /*id*/) {
    UpdateData(TRUE);
    m_preview.SetChoices(horizontal, vertical);
}

// Nothing to do in either direction is no alignment at all.
void CArrangeDlg::OnOK() {
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(horizontal == 3 && vertical == 3 ? IDCANCEL : IDOK);
}
