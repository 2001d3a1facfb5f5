/*
 * Edits the current sheet's name and closes only on an acceptable one. OnOK tests in order: the
 * data exchange, an empty name, then a clash with the other sheets; m_nCurrent is left out of the
 * last test, so the unchanged name passes.
 */
#include "dialogs/SheetRenameDlg.h"

#include "dialogs/SheetNameCheck.h"
#include "platform/ui/DataExchange.h"
#include "resources/SheetDialogTemplates.h"

#include <utility>

namespace {

// 20 full-width characters.
constexpr int kMaxNameBytes = 40;

} // namespace

BEGIN_MESSAGE_MAP(CSheetRenameDlg, CDialog)
ON_EN_CHANGE(IDC_SHEET_NEW_NAME, OnNameChange)
END_MESSAGE_MAP()

CSheetRenameDlg::CSheetRenameDlg(CWnd* pParent, std::vector<CString> names, int current)
    : CDialog(IDD_SHEET_RENAME, pParent), m_names(std::move(names)), m_nCurrent(current) {
    RegisterSheetDialogTemplates();
    // names has been moved from, so m_names is read; an index outside it leaves m_strName empty.
    if (current >= 0 && current < static_cast<int>(m_names.size())) {
        m_strName = m_names[static_cast<size_t>(current)];
    }
}

void CSheetRenameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHEET_NEW_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxNameBytes);
}

void CSheetRenameDlg::OnNameChange() {
    GetDlgItemText(IDC_SHEET_NEW_NAME, m_strName);
}

void CSheetRenameDlg::OnOK() {
    if (!UpdateData(TRUE) || m_strName.IsEmpty() ||
        RefuseTakenSheetName(this, m_names, m_strName, m_nCurrent)) {
        return;
    }
    EndDialog(IDOK);
}
