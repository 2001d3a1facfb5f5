// A list view of items with texts, images, item data, selection and (LVS_EX_CHECKBOXES) check
// boxes, shown as large icons (LVS_ICON, images from the LVSIL_NORMAL list) or as a list
// (LVS_SMALLICON, LVS_LIST: images from the LVSIL_SMALL list). Every change of an item's selection
// or check box, by the user or the program, reaches the parent as LVN_ITEMCHANGED with the old and
// new states (check boxes are state images 1, unchecked, and 2, checked); double and right clicks
// as NM_DBLCLK and NM_RCLICK with the item under the pointer.
#pragma once

#include "platform/ui/Wnd.h"

#include <vector>

class CImageList;

enum : UINT {
    LVIF_TEXT = 0x0001,
    LVIF_IMAGE = 0x0002,
    LVIF_PARAM = 0x0004,
    LVIF_STATE = 0x0008,
    LVIS_FOCUSED = 0x0001,
    LVIS_SELECTED = 0x0002,
    LVIS_STATEIMAGEMASK = 0xF000,
    LVNI_ALL = 0x0000,
    LVNI_SELECTED = 0x0002,
};
enum : int { LVSIL_NORMAL = 0, LVSIL_SMALL = 1, LVSIL_STATE = 2 };
enum : DWORD { LVS_EX_CHECKBOXES = 0x00000004, LVS_EX_FULLROWSELECT = 0x00000020 };
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT i) {
    return i << 12;
}

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const { return m_dwExtended; }
    // The lists stay the caller's; returns the previous one. LVSIL_STATE is not shown: check
    // boxes are the only state images.
    CImageList* SetImageList(CImageList* pImageList, int nImageList);
    CImageList* GetImageList(int nImageList) const;
    // Returns the new item's index, -1 on failure.
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage = -1);
    // LVIF_TEXT, LVIF_IMAGE, LVIF_STATE and LVIF_PARAM of item nItem (sub-item 0).
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    int GetItemImage(int nItem) const;
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    // LVIS_SELECTED, LVIS_FOCUSED and the state image under the mask.
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    // The next item after nItem (-1: from the start) with the flags (LVNI_SELECTED), or -1.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // The item at a client point, or -1.
    int HitTest(POINT pt, UINT* pFlags = nullptr) const;
    // A new list (the caller deletes it) holding a picture of the item as shown, and the
    // item's top-left corner in client coordinates.
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
    // Layer use: a press on an item and the moves after it. True when the event is the
    // control's alone: once a drag begins, the list selects nothing more until the button is up.
    bool OnViewportMouse(int type, POINT pt, bool leftHeld);

protected:
    void ConnectWidget() override;

private:
    UINT CurrentState(int nItem) const;
    // Tells the parent of every item whose state differs from what it was told last.
    void NotifyChanges();
    // The same for the items named, in order; every item while the states known may be stale.
    void NotifyItems(std::vector<int> items);
    void NotifyItem(int nItem);
    void NotifyClick(UINT code, int item, POINT pt);
    void ShowImage(int nItem);

    DWORD m_dwExtended = 0;
    int m_nPressed = -1; // the item the left button went down on, until a drag starts
    POINT m_ptPressed{};
    bool m_bDragBegun = false; // LVN_BEGINDRAG went out for the press that is still down
    CImageList* m_pNormalImages = nullptr;
    CImageList* m_pSmallImages = nullptr;
    std::vector<UINT> m_states; // the states the parent knows, per item
    bool m_bApplying = false;
    bool m_bStale = false; // an item's state may have changed without a check since
};
