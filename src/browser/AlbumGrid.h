// The thumbnail grid that the album and favourites pages share: the album items, which of them
// are chosen, the rows scrolled past, the enlarged picture of one item, and the drawing of it
// all into the page's thumbnail area. The page decides where the items come from and what a
// click or a choice does.
#pragma once

#include "browser/AlbumObj.h"
#include "browser/ThumbnailArea.h"
#include "browser/ThumbnailGrid.h"

#include <functional>
#include <memory>
#include <vector>

class CDIB;
class CScrollBar;
class CWMF;

// The thumbnail cells of the visible items, each with its frame (cyan when chosen), its
// picture fitted in and its label below; the page's own items reached through item().
void PaintThumbnailCells(CDC& dc, const CRect& inner, const ThumbnailGrid& grid, int firstVisible,
                         int count, const std::function<const CAlbumObj&(int)>& item,
                         const ThumbnailSelection& selection, bool designLabels);

class AlbumGrid {
public:
    explicit AlbumGrid(ThumbnailAreaOwner& owner);
    ~AlbumGrid();

    // Puts the grid's window where the page's template has its frame, and takes the scroll bar.
    void Create(CWnd* page, UINT areaId, CScrollBar* scrollBar);
    CThumbnailArea& Area() { return m_area; }
    const CThumbnailArea& Area() const { return m_area; }
    CScrollBar* ScrollBar() const { return m_pScrollBar; }

    int Count() const { return static_cast<int>(items.size()); }
    CAlbumObj& Item(int i) const { return *items[static_cast<size_t>(i)]; }
    void ClearItems();

    // The thumbnail size; the layout follows at the next recalculation.
    void SetThumbnailSize(int width, int height);
    // Columns, rows and the scroll range for the area; without force only when the columns or
    // rows changed. The first row shown is the current item's.
    void RecalcLayout(bool force);
    // The item whose frame holds the point (area coordinates), or -1.
    int HitTest(CPoint point) const;
    // Scrolls to the row (clamped); false when it did not move.
    bool ScrollTo(int row);
    void OnVScroll(UINT code, UINT thumb);
    // Every item fits without scrolling.
    bool AllVisible() const { return Count() <= grid.columns * grid.rows; }

    // The enlarged picture: a bitmap or a metafile, owned, shown in place of the cells.
    void ShowPreview(std::unique_ptr<CDIB> dib, std::unique_ptr<CWMF> metafile);
    void LeavePreview();
    // Lets go of the enlarged picture without touching the controls (the page is closing).
    void ReleasePreview();
    bool InPreview() const { return m_bPreview; }
    bool HasPreviewPicture() const { return m_pPreviewDib || m_pPreviewWmf; }

    void Paint(CDC& dc);
    void Invalidate();

    std::vector<std::unique_ptr<CAlbumObj>> items;
    ThumbnailSelection selection;
    ThumbnailGrid grid;
    int scrollPos = 0;
    int firstVisible = 0;
    // The item a right click asked to enlarge (-1: the current one).
    int previewIndex = -1;
    // Labels of designs drop the file's extension; those of pictures keep it.
    bool designLabels = false;

private:
    CRect Inner() const;

    CThumbnailArea m_area;
    CScrollBar* m_pScrollBar = nullptr;
    bool m_bPreview = false;
    std::unique_ptr<CDIB> m_pPreviewDib;
    std::unique_ptr<CWMF> m_pPreviewWmf;
};
