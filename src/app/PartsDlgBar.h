// The main frame's object list: one entry per part of the block the editing view shows, the
// front-most at the top and the page background last, each with its kind's name and icon and a
// check box that shows or hides the part. Choosing entries selects the parts in the view;
// double-clicking opens a part's properties; an entry dragged to another place restacks the
// parts. The frame keeps the list in step with the block through the operations below.
#pragma once

#include "platform/ui/DialogBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"

#include <vector>

class CVxParts;
class CVxPartsList;

// What the list asks of the frame and the editing view.
class PartsListOwner {
public:
    virtual ~PartsListOwner() = default;
    virtual void ShowPart(CVxParts* part, bool show) = 0;
    virtual void SelectPart(CVxParts* part, bool select) = 0;
    virtual void OpenPartProperties(CVxParts* part) = 0;
    // The new front-to-back order of the block's parts, background left out.
    virtual void ReorderParts(const std::vector<CVxParts*>& order) = 0;
    // A command for the editing view (the background and frame dialogs).
    virtual void PostViewCommand(UINT nID) = 0;
};

class CPartsDlgBar : public CDialogBar {
    DECLARE_DYNAMIC(CPartsDlgBar)

public:
    static constexpr UINT kListId = 1698;
    static constexpr UINT kTemplateId = 767;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void SetOwnerSide(PartsListOwner* owner) { m_pOwnerSide = owner; }

    void FillFromPartsList(CVxPartsList* list);
    void AddPart(CVxParts* part, int select, int redraw);
    int RemovePart(CVxParts* part, int purge);
    int ReplacePart(CVxParts* replacement, CVxParts* old);
    void BringToFront(CVxParts* part);
    void BringForward(CVxParts* part);
    void SendBackward(CVxParts* part);
    void SendToBack(CVxParts* part);
    void SyncSelection(CVxPartsList* list);

    const std::vector<CVxParts*>& Parts() const { return m_parts; }
    CListCtrl& List() { return m_list; }
    // Where an entry dropped with its centre at reference lands among items whose tops are
    // given, with the last item's bottom after them: 0 to the item count (the end).
    static int DropPlace(const std::vector<int>& tops, int reference);
    // Moves the entry at from to the drop place and hands the new order on; false when the
    // place leaves the order as it was.
    bool MoveEntry(int from, int place);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();

private:
    void RebuildItems();
    void InsertEntryItem(int index);
    bool IsBackground(const CVxParts* part) const;
    bool IsImageFrame(const CVxParts* part) const;
    int IndexOf(const CVxParts* part) const;
    void SelectOnly(int index);
    void EndDrag();

    CImageList m_icons;
    CListCtrl m_list;
    std::vector<CVxParts*> m_parts;
    CVxParts* m_pBackground = nullptr;
    PartsListOwner* m_pOwnerSide = nullptr;
    bool m_bFilling = false;
    int m_bDragging = 0;
    int m_nDragItem = -1;
    CPoint m_grabOffset;

    DECLARE_MESSAGE_MAP()
};
