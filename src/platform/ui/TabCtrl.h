// A tab control: a row of tabs with texts and item data. Choosing a tab asks the parent first
// (TCN_SELCHANGING, a nonzero answer keeps the current tab) and then tells it (TCN_SELCHANGE);
// SetCurSel changes the tab without telling anyone, as on Windows. With TCS_OWNERDRAWFIXED the
// tabs keep their shapes and the parent draws what is inside each (WM_DRAWITEM of type
// ODT_TAB, the selected tab with ODS_SELECTED and the item data of the tab).
#pragma once

#include "platform/ui/Wnd.h"

enum : UINT { TCIF_TEXT = 0x0001, TCIF_IMAGE = 0x0002, TCIF_PARAM = 0x0008 };

struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    LONG InsertItem(int nItem, LPCSTR lpszItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    // Returns the previous tab, -1 for an index out of range.
    int SetCurSel(int nItem);
    // TCIF_TEXT copies at most cchTextMax - 1 bytes into pszText.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;

protected:
    void ConnectWidget() override;

private:
    void OnTabChosen(int index);
    int m_nCurrent = -1;
};
