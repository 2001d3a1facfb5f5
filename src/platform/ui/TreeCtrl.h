// A tree control: items with texts, images and item data under parents. Expanding or
// collapsing an item, by the user or the program, first asks the parent (TVN_ITEMEXPANDING, a
// nonzero answer refuses; the parent may fill the item's children then, or delete the item)
// and then tells it (TVN_ITEMEXPANDED). A change of the selection asks the parent
// (TVN_SELCHANGING, with the cause: mouse, keyboard or the program) and then tells it
// (TVN_SELCHANGED). A tree that gets the focus without a selection selects its first item, as
// the program's change. Every item deleted is told to the parent (TVN_DELETEITEM) so that it
// can free the item's data. An item may show an expand button before it has children
// (cChildren 1).
//
// Unlike the native control, expanding an item by the program asks the parent every time, not
// only the first time: the callers fill children lazily and rely on being asked.
#pragma once

#include "platform/ui/Wnd.h"

class CImageList;

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;

inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline HTREEITEM const TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
inline HTREEITEM const TVI_SORT = reinterpret_cast<HTREEITEM>(-0x0FFFD);

enum : UINT {
    TVIF_TEXT = 0x0001,
    TVIF_IMAGE = 0x0002,
    TVIF_PARAM = 0x0004,
    TVIF_STATE = 0x0008,
    TVIF_HANDLE = 0x0010,
    TVIF_SELECTEDIMAGE = 0x0020,
    TVIF_CHILDREN = 0x0040,
    TVE_COLLAPSE = 0x0001,
    TVE_EXPAND = 0x0002,
    TVE_TOGGLE = 0x0003,
    TVE_COLLAPSERESET = 0x8000, // with TVE_COLLAPSE: the children are deleted too
    TVC_UNKNOWN = 0x0000,
    TVC_BYMOUSE = 0x0001,
    TVC_BYKEYBOARD = 0x0002,
    TVIS_SELECTED = 0x0002,
    TVIS_EXPANDED = 0x0020,
    TVGN_ROOT = 0x0000,
    TVGN_NEXT = 0x0001,
    TVGN_PREVIOUS = 0x0002,
    TVGN_PARENT = 0x0003,
    TVGN_CHILD = 0x0004,
    TVGN_FIRSTVISIBLE = 0x0005,
    TVGN_NEXTVISIBLE = 0x0006,
    TVGN_PREVIOUSVISIBLE = 0x0007,
    TVGN_CARET = 0x0009,
    TVSIL_NORMAL = 0,
    TVHT_NOWHERE = 0x0001,
    TVHT_ONITEMICON = 0x0002,
    TVHT_ONITEMLABEL = 0x0004,
    TVHT_ONITEM = 0x0046,
    TVHT_ONITEMBUTTON = 0x0010,
};

struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
using LPTVITEM = TVITEM*;

struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action; // TVC_* for selection, TVE_* for expansion
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)

public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // TVSIL_NORMAL only; the list stays the caller's. Returns the previous one.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;

    // hInsertAfter: TVI_FIRST, TVI_LAST, TVI_SORT (byte order ignoring ASCII case, among the
    // siblings) or a sibling. Null on failure.
    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage,
                         HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // The item and everything under it; TVI_ROOT deletes all.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    // TVIF_TEXT, TVIF_IMAGE, TVIF_SELECTEDIMAGE, TVIF_PARAM, TVIF_STATE and TVIF_CHILDREN
    // (cChildren 1 shows the expand button before there are children).
    BOOL GetItem(TVITEM* pItem) const;
    BOOL SetItem(TVITEM* pItem);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    HTREEITEM HitTest(POINT pt, UINT* pFlags = nullptr) const;

    // The program's selection: the parent is asked with TVC_UNKNOWN. Null clears it. The
    // item's ancestors are expanded first.
    BOOL SelectItem(HTREEITEM hItem);
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);

    // Layer use: the cause of the selection changes while an input event is handled, and the
    // tree's first selection when it gets the focus.
    void SetInputCause(UINT cause) { m_nCause = cause; }
    void OnFocusGained();
    // Makes the widget's current item the one the parent knows, without telling anyone.
    void ShowSelection();

protected:
    void ConnectWidget() override;

private:
    void OnCurrentChanged(void* current);
    // Asks and tells the parent about an expansion; false when refused or the item is gone.
    bool RunExpansion(void* item, bool expand);
    bool IsAlive(const void* item) const;
    void NotifyDeletion(void* item);
    // The item's icon from the image list, for its selected or plain look.
    void ShowImage(void* item) const;

    CImageList* m_pImageList = nullptr;
    void* m_pCurrent = nullptr; // the selected item the parent knows
    UINT m_nCause = TVC_UNKNOWN;
    bool m_bApplying = false;
};
