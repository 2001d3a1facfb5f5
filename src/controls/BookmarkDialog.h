// The list of bookmarked folders of the file pages: sorted when shown, then reordered, deleted
// from, or one of them chosen to jump to. The caller fills m_bookmarks and runs it; it ends
// with IDC_BOOKMARK_JUMP (m_nSel the chosen one) or IDC_BOOKMARK_CLOSE, and m_bookmarks holds
// the list in the order shown either way.
#pragma once

#include "platform/base/CStringArray.h"
#include "platform/ui/Dialog.h"

class CBookmarkDialog : public CDialog {
public:
    explicit CBookmarkDialog(CWnd* pParent = nullptr);

    CStringArray m_bookmarks;
    int m_nSel = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnSelChange();
    afx_msg void OnJump();
    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnClose();

private:
    void UpdateButtons();
    void Move(int step);

    DECLARE_MESSAGE_MAP()
};
