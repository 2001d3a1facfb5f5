/*
 * Lets the user name the copy and place it, reusing the base class's list handling. Each change in
 * the edit box rewrites the placed line, and OnOK checks the name against m_others, which here is
 * the whole list passed to the constructor.
 */
#include "dialogs/SheetCopyDlg.h"

#include "dialogs/SheetNameCheck.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "resources/SheetDialogTemplates.h"

namespace {

// 20 full-width characters.
constexpr int kMaxNameBytes = 40;

} // namespace

BEGIN_MESSAGE_MAP(CSheetCopyDlg, CSheetPlaceDlg)
ON_EN_CHANGE(IDC_SHEET_NAME, OnNameChange)
END_MESSAGE_MAP()

CSheetCopyDlg::CSheetCopyDlg(CWnd* pParent, const std::vector<CString>& names)
    : CSheetPlaceDlg(IDD_SHEET_COPY, pParent, names, static_cast<int>(names.size()),
                     static_cast<int>(names.size())) {}

void CSheetCopyDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHEET_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxNameBytes);
}

void CSheetCopyDlg::OnNameChange() {
    GetDlgItemText(IDC_SHEET_NAME, m_strName);
    CListBox* list = List();
    // The edit box is filled before the list is.
    if (!list || list->GetCount() <= m_nPosition) {
        return;
    }
    // A list box line cannot be changed in place, so it is deleted and inserted again, which loses
    // the selection until SetCurSel.
    list->DeleteString(static_cast<UINT>(m_nPosition));
    list->InsertString(m_nPosition, m_strName);
    list->SetCurSel(m_nPosition);
}

void CSheetCopyDlg::OnOK() {
    if (!UpdateData(TRUE) || RefuseTakenSheetName(this, m_others, m_strName)) {
        return;
    }
    EndDialog(IDOK);
}
