/*
 * Lays out, scrolls, hit-tests and paints a grid of thumbnails, or one enlarged picture in its
 * place. RecalcLayout fits columns and rows to the window and derives scrollPos and firstVisible,
 * which scrolling, hit-testing and painting then share; firstVisible is kept at scrollPos times
 * the column count. Create must come first, as the layout does nothing without a window. After
 * items are added or removed the layout needs a forced recalculation, since an unforced one stops
 * when columns and rows are unchanged and leaves the scroll range as it was.
 */
#include "browser/AlbumGrid.h"

#include "browser/BrowserSheetLayout.h"
#include "images/DIB.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

void PaintThumbnailCells(CDC& dc, const CRect& inner, const ThumbnailGrid& grid, int firstVisible,
                         int count, const std::function<const CAlbumObj&(int)>& item,
                         const ThumbnailSelection& selection, bool designLabels) {
    dc.FillSolidRect(&inner, RGB(255, 255, 255));
    CFont font;
    font.CreateFont(12, 6, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                    SJ("ＭＳ ゴシック"));
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    // The 4-pixel offset must match the one in AlbumGrid::HitTest, or clicks would land beside the
    // cells drawn.
    const CPoint origin(inner.left + 4, inner.top + 4);
    for (int v = 0; firstVisible + v < count; ++v) {
        CRect cell = grid.Cell(origin, v);
        // Rows partly in view are still drawn; the first cell that starts below the area ends the
        // loop.
        if (cell.top >= inner.bottom) {
            break;
        }
        const int index = firstVisible + v;
        if (selection.Contains(index)) {
            // Black over the whole cell, then cyan 2 pixels further in, leaves a 2-pixel black
            // border round a chosen cell.
            dc.FillSolidRect(&cell, RGB(0, 0, 0));
            cell.InflateRect(-2, -2);
            dc.FillSolidRect(&cell, RGB(0, 255, 255));
        } else {
            cell.InflateRect(-2, -2);
        }
        // The picture area ends up 6 pixels inside the cell on each side; the label takes the 16
        // pixels that start 4 below it.
        cell.InflateRect(-4, -4);
        const CAlbumObj& shown = item(index);
        shown.DrawThumbnail(&dc, FitThumbnail(cell, shown.m_nWidth, shown.m_nHeight), TRUE, TRUE);
        CRect label(cell.left, cell.bottom + 4, cell.right, cell.bottom + 20);
        const CString text = designLabels ? ThumbnailLabel(shown.m_strPath, label.Width())
                                          : PictureLabel(shown.m_strPath, label.Width());
        dc.DrawText(text, &label, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The font must leave the device context before the local CFont is destroyed.
    dc.SelectObject(oldFont);
}

AlbumGrid::AlbumGrid(ThumbnailAreaOwner& owner) : m_area(owner) {}

// Defined here, where CDIB and CWMF are complete types, because unique_ptr needs that to delete
// the preview pictures.
AlbumGrid::~AlbumGrid() = default;

void AlbumGrid::Create(CWnd* page, UINT areaId, CScrollBar* scrollBar) {
    // The template's frame marks where the grid goes; the grid is a window of its own.
    CWnd* frame = page->GetDlgItem(areaId);
    // The rectangle is taken before the frame is destroyed; the new window then takes over its
    // control ID.
    const CRect rect = frame ? ChildRect(frame) : CRect(0, 0, 200, 200);
    if (frame) {
        frame->DestroyWindow();
    }
    m_area.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, page, areaId);
    m_pScrollBar = scrollBar;
}

void AlbumGrid::ClearItems() {
    items.clear();
    selection.Clear();
    scrollPos = 0;
    firstVisible = 0;
}

void AlbumGrid::SetThumbnailSize(int width, int height) {
    grid.thumbWidth = width;
    grid.thumbHeight = height;
}

CRect AlbumGrid::Inner() const {
    CRect inner;
    if (m_area.GetSafeHwnd()) {
        m_area.GetClientRect(&inner);
    }
    inner.InflateRect(-1, -1);
    // An area 1 pixel wide shrinks to left 1, right 0; normalising swaps them back to 0 and 1.
    inner.NormalizeRect();
    return inner;
}

void AlbumGrid::RecalcLayout(bool force) {
    if (!m_area.GetSafeHwnd()) {
        return;
    }
    CRect area;
    m_area.GetWindowRect(&area);
    // Worked out on a copy, so that the old columns and rows remain for the comparison.
    ThumbnailGrid next = grid;
    next.Layout(area.Width(), area.Height(), Count());
    if (!force && next.columns == grid.columns && next.rows == grid.rows) {
        return;
    }
    grid = next;
    const int current = selection.current >= 0 ? selection.current : 0;
    // With 4 columns, current item 13 gives row 3 and firstVisible 12; a scrollMax of 2 would hold
    // it to row 2 and item 8. The column count must not be 0 here.
    scrollPos = std::clamp(current / grid.columns, 0, grid.scrollMax);
    firstVisible = scrollPos * grid.columns;
    if (m_pScrollBar) {
        m_pScrollBar->SetScrollRange(0, grid.scrollMax, FALSE);
        m_pScrollBar->SetScrollPos(scrollPos);
        m_pScrollBar->ShowWindow(!m_bPreview && !AllVisible() ? SW_SHOW : SW_HIDE);
    }
}

int AlbumGrid::HitTest(CPoint point) const {
    const CRect inner = Inner();
    if (!inner.PtInRect(point)) {
        return -1;
    }
    return grid.HitTest(CPoint(inner.left + 4, inner.top + 4), point, firstVisible, Count());
}

bool AlbumGrid::ScrollTo(int row) {
    const int pos = std::clamp(row, 0, grid.scrollMax);
    if (pos == scrollPos) {
        return false;
    }
    scrollPos = pos;
    firstVisible = pos * grid.columns;
    if (m_pScrollBar) {
        m_pScrollBar->SetScrollPos(pos);
    }
    Invalidate();
    return true;
}

void AlbumGrid::OnVScroll(UINT code, UINT thumb) {
    if (const auto pos = ScrolledPosition(code, thumb, scrollPos, grid.rows, 0, grid.scrollMax)) {
        ScrollTo(*pos);
    }
}

// Takes both pictures over, but neither repaints nor sets previewIndex; both are left to the
// caller.
void AlbumGrid::ShowPreview(std::unique_ptr<CDIB> dib, std::unique_ptr<CWMF> metafile) {
    m_pPreviewDib = std::move(dib);
    m_pPreviewWmf = std::move(metafile);
    m_bPreview = true;
    if (m_pScrollBar) {
        m_pScrollBar->ShowWindow(SW_HIDE);
    }
}

void AlbumGrid::ReleasePreview() {
    m_bPreview = false;
    m_pPreviewDib.reset();
    m_pPreviewWmf.reset();
    previewIndex = -1;
}

void AlbumGrid::LeavePreview() {
    ReleasePreview();
    if (m_pScrollBar && m_area.GetSafeHwnd()) {
        m_pScrollBar->ShowWindow(AllVisible() ? SW_HIDE : SW_SHOW);
    }
}

void AlbumGrid::Invalidate() {
    if (m_area.GetSafeHwnd()) {
        m_area.Invalidate(FALSE);
    }
}

void AlbumGrid::Paint(CDC& dc) {
    CRect inner = Inner();
    dc.IntersectClipRect(&inner);
    if (m_bPreview) {
        // Without this exit a preview holding neither picture would go through a null
        // m_pPreviewWmf below.
        if (!HasPreviewPicture()) {
            return;
        }
        CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 0));
        dc.FillSolidRect(&inner, RGB(255, 255, 255));
        // The hatch stays visible where the fitted picture leaves room. A bitmap wins over a
        // metafile when both are set.
        dc.FillRect(&inner, &hatch);
        inner.InflateRect(-2, -2);
        const int width = m_pPreviewDib ? m_pPreviewDib->GetWidth() : m_pPreviewWmf->m_nWidth;
        const int height = m_pPreviewDib ? m_pPreviewDib->GetHeight() : m_pPreviewWmf->m_nHeight;
        const CRect fit = FitThumbnail(inner, width, height);
        if (m_pPreviewDib) {
            m_pPreviewDib->DrawInRect(&dc, fit, TRUE, FALSE);
        } else {
            m_pPreviewWmf->Play(&dc, fit);
        }
        return;
    }
    if (items.empty()) {
        dc.FillSolidRect(&inner, GetSysColor(COLOR_MENU));
        return;
    }
    PaintThumbnailCells(
        dc, inner, grid, firstVisible, Count(),
        [this](int i) -> const CAlbumObj& { return Item(i); }, selection, designLabels);
}
