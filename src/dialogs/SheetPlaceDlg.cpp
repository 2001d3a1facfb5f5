/*
 * Runs a list in which one line can be moved among the others. A click and the arrow buttons all
 * end in PlaceLine, which changes the list and m_nPosition together. m_strName has to be set
 * before OnInitDialog, which inserts it as the movable line.
 */
#include "dialogs/SheetPlaceDlg.h"

#include "platform/ui/ListBox.h"
#include "resources/SheetDialogTemplates.h"

#include <utility>

BEGIN_MESSAGE_MAP(CSheetPlaceDlg, CDialog)
ON_LBN_SELCHANGE(IDC_SHEET_POSITIONS, OnSelChange)
ON_BN_CLICKED(IDC_SHEET_UP, OnUp)
ON_BN_CLICKED(IDC_SHEET_DOWN, OnDown)
END_MESSAGE_MAP()

CSheetPlaceDlg::CSheetPlaceDlg(UINT nIDTemplate, CWnd* pParent, std::vector<CString> others,
                               int position, int lastPosition)
    : CDialog(nIDTemplate, pParent), m_nPosition(position), m_others(std::move(others)),
      m_nLast(lastPosition) {
    RegisterSheetDialogTemplates();
}

CListBox* CSheetPlaceDlg::List() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_SHEET_POSITIONS));
}

BOOL CSheetPlaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CListBox* list = List()) {
        list->ResetContent();
        for (const CString& name : m_others) {
            list->AddString(name);
        }
        list->InsertString(m_nPosition, m_strName);
        list->SetCurSel(m_nPosition);
    }
    return TRUE;
}

void CSheetPlaceDlg::PlaceLine(int position) {
    CListBox* list = List();
    if (!list) {
        return;
    }
    if (position != m_nPosition) {
        // position counts in the finished list, so the old line goes first: in X, A, B a click on
        // B (2) leaves A, B and the insertion at 2 gives A, B, X.
        list->DeleteString(static_cast<UINT>(m_nPosition));
        list->InsertString(position, m_strName);
        m_nPosition = position;
    }
    list->SetCurSel(m_nPosition);
}

void CSheetPlaceDlg::OnSelChange() {
    // Without a selection GetCurSel is negative.
    if (CListBox* list = List(); list && list->GetCurSel() >= 0) {
        PlaceLine(list->GetCurSel());
    }
}

void CSheetPlaceDlg::OnUp() {
    if (m_nPosition > 0) {
        PlaceLine(m_nPosition - 1);
    }
}

void CSheetPlaceDlg::OnDown() {
    if (m_nPosition < m_nLast) {
        PlaceLine(m_nPosition + 1);
    }
}
