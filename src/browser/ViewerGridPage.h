// The base of the browser pages that show their items as a grid of thumbnails: the grid,
// whether several items may be chosen, and what the sheet's size and selection buttons, the
// mouse and the scroll bar do to it. A page says where its items come from, what choosing one
// does and how one is enlarged.
#pragma once

#include "browser/AlbumGrid.h"
#include "browser/ViewerPropertyPage.h"

class CScrollBar;

class CViewerGridPage : public CViewerPropertyPage, public ThumbnailAreaOwner {
    DECLARE_DYNAMIC(CViewerGridPage)

public:
    void SetThumbnailSize(int width, int height) override;
    void SetMultiSelect(int multi) override;
    void SelectAll() override;
    void ClearSelection() override;
    // Hands the chosen items, in the order they were chosen, to the favourites page.
    void CollectSelection(CViewerPropertyPage* favorites) override;

    // The thumbnail area's requests: a click chooses (a double click chooses and runs OK
    // outside multi-selection), a right click enlarges; in the enlarged view either returns.
    void PaintThumbnails(CDC& dc) override;
    void OnThumbnailClick(CPoint point, bool open) override;
    void OnThumbnailRightClick(CPoint point) override;
    void ScrollRows(int rows) override;

    const AlbumGrid& GetGrid() const { return m_grid; }
    bool InPreview() const { return m_grid.InPreview(); }

protected:
    explicit CViewerGridPage(UINT nIDTemplate);

    // Takes the browser sheet's multi-selection (forgetting the choice when it changed) and
    // thumbnail size; repaints and answers true when either changed.
    bool TakeSheetSettings();
    // The grid takes the thumbnail size where it differs, and is repainted; true when it did.
    bool TakeThumbnailSize(int width, int height);
    // The item count, the chosen count and the preview to the sheet's buttons.
    virtual void NotifySheet();
    // The current item is what OK would hand on.
    virtual void UpdateSelectedPath() {}
    // Enlarges the picture of the file: a metafile by its ending, else a bitmap. False when it
    // does not load; the grid is left as it was then.
    bool LoadPreview(const CString& path);
    CScrollBar* ScrollBar() const;

    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    AlbumGrid m_grid;
    int m_nMultiSelect = 0;

private:
    // The item a click of the thumbnail area hit, or -1; in the enlarged view the click returns
    // from it instead and hits nothing.
    int ClickedItem(CPoint point);

    DECLARE_MESSAGE_MAP()
};
