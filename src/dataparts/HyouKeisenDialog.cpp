/*
 * Edits one line attribute in a modal dialog through a single HyouLineFields group. The caller
 * sets attr before DoModal; OnInitDialog loads it, and OnOK writes style and width back after the
 * width check. A picked colour goes into attr at once.
 */
#include "dataparts/HyouKeisenDialog.h"

#include "platform/ui/DataExchange.h"
#include "resources/TableDialogTemplates.h"

BEGIN_MESSAGE_MAP(CHyouKeisenDialog, CDialog)
ON_CBN_SELCHANGE(IDC_HYOU_LINE_STYLE, OnStyleChanged)
ON_BN_CLICKED(IDC_HYOU_LINE_COLOUR, OnColour)
END_MESSAGE_MAP()

CHyouKeisenDialog::CHyouKeisenDialog(CWnd* pParent) : CDialog(IDD_HYOU_KEISEN, pParent) {
    RegisterTableDialogTemplates();
}

void CHyouKeisenDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    line.Exchange(pDX);
}

BOOL CHyouKeisenDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    line.Load(attr);
    // The group fills its list and up-down here, before UpdateData(FALSE) shows the loaded values.
    line.InitControls(*this);
    line.Enable(*this);
    UpdateData(FALSE);
    return TRUE;
}

void CHyouKeisenDialog::OnColour() {
    line.PickColour(*this, attr);
}

void CHyouKeisenDialog::OnStyleChanged() {
    // Enable looks at the member styleIndex, so the new selection must be read first.
    UpdateData(TRUE);
    line.Enable(*this);
}

void CHyouKeisenDialog::OnOK() {
    // Returning without EndDialog leaves the dialog open for correction.
    if (!UpdateData(TRUE)) {
        return;
    }
    if (!line.WidthAllowed()) {
        ShowHyouWidthMessage();
        return;
    }
    line.Store(attr);
    EndDialog(IDOK);
}
