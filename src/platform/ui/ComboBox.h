// A combo box: drop-down list (CBS_DROPDOWNLIST), drop-down with an edit (CBS_DROPDOWN) or
// simple. Items carry data; sorted boxes (CBS_SORT) insert in byte order ignoring ASCII case.
// A box owner-drawn without strings keeps what AddString is given as the item's data.
// CBN_SELCHANGE follows a selection the user made, CBN_EDITCHANGE an edit the user made (after
// which the selection is the item of the typed text, or none);
// CBN_DROPDOWN comes before the list drops down.
// Owner-drawn boxes (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE) have their items and their
// selection field drawn and measured by the parent or by DrawItem and MeasureItem, and tell
// DeleteItem of every item they lose.
#pragma once

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/Wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    // Prefix match ignoring ASCII case, from after nStartAfter (-1: from the top), wrapping.
    int FindString(int nStartAfter, LPCSTR lpszString) const;
    int FindStringExact(int nStartAfter, LPCSTR lpszString) const;
    int SelectString(int nStartAfter, LPCSTR lpszString);
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    BOOL GetDroppedState() const;
    // The list's least width in pixels when it drops down.
    int SetDroppedWidth(UINT nWidth);
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL LimitText(int nMaxChars);
    BOOL SetEditSel(int nStartChar, int nEndChar);

    void SetWindowText(LPCSTR lpszString) override;
    void GetWindowText(CString& rString) const override;
    using CWnd::GetWindowText;

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void ConnectWidget() override;

private:
    bool HasStrings() const;
    bool IsOwnerDrawn() const;
    // The list's choice follows the text the user typed: its item, or none.
    void FollowTypedText();
    int SortedPosition(const CString& s) const;
    bool m_bSetting = false;
};
