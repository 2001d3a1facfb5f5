// A list box: single or multiple selection (LBS_MULTIPLESEL, LBS_EXTENDEDSEL), sorted
// (LBS_SORT), items with data. LBN_SELCHANGE follows a selection the user made, LBN_DBLCLK a
// double click. Owner-drawn boxes (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE) have their items
// drawn and measured by the parent or by DrawItem and MeasureItem, and tell DeleteItem of
// every item they lose; without LBS_HASSTRINGS what AddString is given is the item's data.
#pragma once

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int AddString(LPCSTR lpszItem);
    int InsertString(int nIndex, LPCSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCSTR lpszItem) const;
    int FindStringExact(int nStartAfter, LPCSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCSTR lpszItem);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void ConnectWidget() override;

private:
    bool IsOwnerDrawn() const;
    bool HasStrings() const;
    bool m_bSetting = false;
};
