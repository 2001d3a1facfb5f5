// The main frame's object list: one entry per part of the block the editing view shows, the
// front-most at the top and the page background last, each with its kind's name and icon and a
// check box that shows or hides the part. Choosing entries selects the parts in the view;
// double-clicking opens a part's properties; an entry dragged to another place restacks the
// parts. The frame keeps the list in step with the block through the operations below. A drag
// ends, dropping nothing, when the list is filled again or the mouse is taken from it (the bar
// hidden, a command given).
#pragma once

#include "platform/ui/DialogBar.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"

#include <memory>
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
    // The block the editing view shows, whose parts the list stands for; null without one.
    virtual CVxPartsList* ShownBlock() = 0;
};

// How far the list scrolls when a dragged entry leaves it above or below: distance at once,
// then step by step (one item each timer tick) until nothing remains.
struct ListAutoScroll {
    int distance = 0;
    int remaining = 0;
    int step = 0;
};

class CPartsDlgBar : public CDialogBar {
    DECLARE_DYNAMIC(CPartsDlgBar)

public:
    static constexpr UINT kListId = 1698;
    static constexpr UINT kTemplateId = 767;
    static constexpr UINT kMenuId = 140;
    static constexpr UINT_PTR kAutoScrollTimer = 1002;
    static constexpr UINT kAutoScrollPeriod = 1000;

    CPartsDlgBar();
    ~CPartsDlgBar() override;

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
    // place leaves the order as it was or the block no longer holds every entry.
    bool MoveEntry(int from, int place);
    // The pointer at y from the list's top edge, the list h high, its first item's top and its
    // last item's bottom where they are now: nothing when the pointer is inside the list or
    // the list cannot scroll.
    static ListAutoScroll PlanAutoScroll(int y, int h, int firstTop, int lastBottom,
                                         int itemHeight);

    bool IsDragging() const { return m_bDragging != 0; }
    bool HasDragImage() const { return m_pDragImage != nullptr; }
    UINT_PTR AutoScrollTimer() const { return m_nTimer; }
    int RemainingScroll() const { return m_nScrollLeft; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnDestroy();

private:
    void RebuildItems();
    void InsertEntryItem(int index);
    bool IsBackground(const CVxParts* part) const;
    bool IsImageFrame(const CVxParts* part) const;
    int IndexOf(const CVxParts* part) const;
    // Every use of an entry asks first. True when the block shown holds the part of every
    // entry; otherwise (the page was changed under the list) the list is filled again from the
    // block, so that the entry of a part that is gone is never touched, and false comes back.
    // One walk of the block.
    bool EntriesHeld();
    bool BlockHoldsEntries(const CVxPartsList& block) const;
    // The part of the entry at index when the block holds every entry, else null.
    CVxParts* HeldPart(int index);
    void SelectOnly(int index);
    void EndDrag();
    void StopAutoScroll();
    // Shows the drag image again where the wheel left it.
    void EndWheelPause();
    void ScrollListBy(int dy);
    int ItemHeight() const;

    CImageList m_icons;
    CListCtrl m_list;
    std::vector<CVxParts*> m_parts;
    CVxParts* m_pBackground = nullptr;
    PartsListOwner* m_pOwnerSide = nullptr;
    bool m_bFilling = false;
    int m_bDragging = 0;
    // The part whose entry is dragged; the drop finds its entry again.
    CVxParts* m_pDragPart = nullptr;
    CPoint m_grabOffset;
    std::unique_ptr<CImageList> m_pDragImage;
    UINT_PTR m_nTimer = 0;
    int m_nScrollLeft = 0;
    int m_nScrollStep = 0;
    int m_bWheel = 0;
    CPoint m_wheelPoint;

    DECLARE_MESSAGE_MAP()
};
