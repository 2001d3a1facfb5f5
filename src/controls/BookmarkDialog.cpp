/*
 * Lets the user reorder, delete or pick bookmarks. While the dialog is open the list box holds the
 * working copy; m_bookmarks is refilled from it when UpdateData(TRUE) runs, as OnJump and OnClose
 * do before ending. Handlers that change the list call UpdateButtons themselves, because a list
 * box sends no selection message for changes made by code.
 */
#include "controls/BookmarkDialog.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/ListBox.h"
#include "resources/BrowserIds.h"
#include "resources/BrowserResources.h"

BEGIN_MESSAGE_MAP(CBookmarkDialog, CDialog)
ON_LBN_SELCHANGE(IDC_BOOKMARK_LIST, OnSelChange)
ON_BN_CLICKED(IDC_BOOKMARK_JUMP, OnJump)
ON_BN_CLICKED(IDC_BOOKMARK_DELETE, OnDelete)
ON_BN_CLICKED(IDC_BOOKMARK_UP, OnUp)
ON_BN_CLICKED(IDC_BOOKMARK_DOWN, OnDown)
ON_BN_CLICKED(IDC_BOOKMARK_CLOSE, OnClose)
END_MESSAGE_MAP()

namespace {

CListBox* List(CWnd* dialog) {
    return dynamic_cast<CListBox*>(dialog->GetDlgItem(IDC_BOOKMARK_LIST));
}

} // namespace

CBookmarkDialog::CBookmarkDialog(CWnd* pParent) : CDialog(IDD_BOOKMARKS, pParent) {
    RegisterBrowserResources();
}

void CBookmarkDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    CListBox* list = List(this);
    if (!list) {
        return;
    }
    if (!pDX->m_bSaveAndValidate) {
        list->ResetContent();
        for (int i = 0; i < m_bookmarks.GetSize(); ++i) {
            list->AddString(m_bookmarks[i]);
        }
        list->SetCurSel(m_nSel);
        return;
    }
    // Emptied first, or the entries would be appended to the old ones. Both lists then have the
    // same order, so m_nSel indexes m_bookmarks too.
    m_bookmarks.RemoveAll();
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        m_bookmarks.Add(text);
    }
    m_nSel = list->GetCurSel();
}

BOOL CBookmarkDialog::OnInitDialog() {
    // The base call fills the list through DoDataExchange, so the buttons can be set from the
    // selection only after it.
    CDialog::OnInitDialog();
    UpdateButtons();
    return TRUE;
}

void CBookmarkDialog::UpdateButtons() {
    CListBox* list = List(this);
    const int sel = list ? list->GetCurSel() : -1;
    const int count = list ? list->GetCount() : 0;
    GetDlgItem(IDC_BOOKMARK_JUMP)->EnableWindow(sel >= 0);
    GetDlgItem(IDC_BOOKMARK_DELETE)->EnableWindow(sel >= 0);
    GetDlgItem(IDC_BOOKMARK_UP)->EnableWindow(sel > 0);
    GetDlgItem(IDC_BOOKMARK_DOWN)->EnableWindow(sel >= 0 && sel < count - 1);
}

void CBookmarkDialog::OnSelChange() {
    UpdateButtons();
}

void CBookmarkDialog::OnDelete() {
    CListBox* list = List(this);
    const int sel = list->GetCurSel();
    if (sel >= 0) {
        list->DeleteString(static_cast<UINT>(sel));
        list->SetCurSel(-1);
    }
    UpdateButtons();
}

void CBookmarkDialog::Move(int step) {
    CListBox* list = List(this);
    const int sel = list->GetCurSel();
    const int target = sel + step;
    if (sel < 0 || target < 0 || target >= list->GetCount()) {
        return;
    }
    CString text;
    // The text is fetched before its entry goes. target needs no adjusting after the deletion:
    // moving A down in A, B, C deletes it, then inserts it at 1 of B, C, giving B, A, C.
    list->GetText(sel, text);
    list->DeleteString(static_cast<UINT>(sel));
    // Inserting at a place keeps the user's order even in a sorted list.
    list->InsertString(target, text);
    list->SetCurSel(target);
    UpdateButtons();
}

void CBookmarkDialog::OnUp() {
    Move(-1);
}

void CBookmarkDialog::OnDown() {
    Move(1);
}

void CBookmarkDialog::OnJump() {
    UpdateData(TRUE);
    if (m_bookmarks.GetSize() > 0 && m_nSel >= 0) {
        EndDialog(IDC_BOOKMARK_JUMP);
    }
}

void CBookmarkDialog::OnClose() {
    UpdateData(TRUE);
    EndDialog(IDC_BOOKMARK_CLOSE);
}

void CBookmarkDialog::OnCancel() {
    // Escape and the close box take the same way out as the close button, so changes reach
    // m_bookmarks here too.
    OnClose();
}
