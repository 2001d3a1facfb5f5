/*
 * Gives a page its default answers to the sheet's calls and builds its window inside a tab.
 * Leaving a page runs UpdateData(TRUE), which can veto the move, and coming back runs
 * UpdateData(FALSE). Applying goes through OnOK, which clears the modified flag that the sheet's
 * Apply button depends on.
 */
#include "platform/ui/PropertyPage.h"

#include "platform/base/CodePage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTables.h"

#include <QtWidgets/QWidget>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

// A set PSP_USETITLE wins even when the title is empty; a caption string that fails to load falls
// through to the template.
CString CPropertyPage::GetTabText() const {
    if (m_psp.dwFlags & PSP_USETITLE) {
        return m_psp.strTitle;
    }
    CString text;
    if (m_nIDCaption && text.LoadString(m_nIDCaption)) {
        return text;
    }
    const DialogTemplate* dlg = FindDialogTemplate(m_nIDTemplate);
    return dlg && dlg->caption ? SJ(dlg->caption) : CString();
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet, QWidget* container) {
    m_pSheet = pSheet;
    m_bFirstSetActive = TRUE;
    if (!CreateFromTemplate(pSheet, false)) {
        return FALSE;
    }
    // A page is a child of the sheet's tab: no frame or caption of its own.
    QWidget* w = GetWidget();
    // Qt hides a widget when its parent changes, hence the show() below.
    w->setParent(container, Qt::Widget);
    w->move(0, 0);
    w->show();
    return TRUE;
}

BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive) {
        m_bFirstSetActive = FALSE; // OnInitDialog showed the data already
    } else {
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    // A virtual call: an OnOK override that skips the base leaves the page marked modified.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

// A page's OK and Cancel are the sheet's business: they only tell the page.
void CPropertyPage::OnOK() {
    m_bModified = FALSE;
}

void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged;
    if (m_pSheet) {
        m_pSheet->UpdateApplyButton();
    }
}

void CPropertyPage::CancelToClose() {
    if (m_pSheet) {
        if (CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL)) {
            cancel->EnableWindow(FALSE);
        }
        m_pSheet->SetDlgItemText(IDOK, SJ("閉じる"));
    }
}
