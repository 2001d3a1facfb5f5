/*
 * Collects a new sheet's name and the index it is to be inserted at. The list shows the sheets
 * plus one closing line, so its selected line is the position itself, and clicks and arrow buttons
 * both keep m_nPosition equal to it. OnOK refreshes m_strName from the edit box before comparing
 * it with the names in use.
 */
#include "dialogs/SheetAddDlg.h"

#include "dialogs/SheetNameCheck.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "resources/SheetDialogTemplates.h"

#include <utility>

namespace {

// 20 full-width characters.
constexpr int kMaxNameBytes = 40;

} // namespace

BEGIN_MESSAGE_MAP(CSheetAddDlg, CDialog)
ON_LBN_SELCHANGE(IDC_SHEET_POSITIONS, OnSelChange)
ON_BN_CLICKED(IDC_SHEET_UP, OnUp)
ON_BN_CLICKED(IDC_SHEET_DOWN, OnDown)
END_MESSAGE_MAP()

CSheetAddDlg::CSheetAddDlg(CWnd* pParent, std::vector<CString> names)
    : CDialog(IDD_SHEET_ADD, pParent), m_nPosition(static_cast<int>(names.size())),
      m_names(std::move(names)) {
    // m_nPosition is declared before m_names, so it takes the count before the names are moved
    // away.
    RegisterSheetDialogTemplates();
}

CListBox* CSheetAddDlg::List() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_SHEET_POSITIONS));
}

void CSheetAddDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHEET_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxNameBytes);
}

BOOL CSheetAddDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CListBox* list = List()) {
        for (const CString& name : m_names) {
            list->AddString(name);
        }
        list->AddString("(末尾へ)"_sj);
    }
    // Overrides a position set by the caller: the dialog opens on the closing line.
    SelectPosition(static_cast<int>(m_names.size()));
    return TRUE;
}

void CSheetAddDlg::SelectPosition(int position) {
    m_nPosition = position;
    if (CListBox* list = List()) {
        list->SetCurSel(position);
    }
}

void CSheetAddDlg::OnSelChange() {
    if (CListBox* list = List(); list && list->GetCurSel() >= 0) {
        m_nPosition = list->GetCurSel();
    }
}

void CSheetAddDlg::OnUp() {
    if (m_nPosition > 0) {
        SelectPosition(m_nPosition - 1);
    }
}

void CSheetAddDlg::OnDown() {
    // With 3 sheets the position runs from 0 to 3, where 3 is the closing line.
    if (m_nPosition < static_cast<int>(m_names.size())) {
        SelectPosition(m_nPosition + 1);
    }
}

void CSheetAddDlg::OnOK() {
    if (!UpdateData(TRUE) || RefuseTakenSheetName(this, m_names, m_strName)) {
        return;
    }
    EndDialog(IDOK);
}
