/*
 * Turns mouse, wheel, scroll bar and sheet commands into changes of one shared grid, m_grid. A
 * click is first resolved to an item, then changes the selection, then updates the sheet's buttons
 * and the selected path. Commands from the sheet change the grid and repaint it, while
 * TakeSheetSettings works the other way and pulls the sheet's state into a page that missed a
 * change.
 */
#include "browser/ViewerGridPage.h"

#include "browser/BrowserSheetLayout.h"
#include "browser/MaterialPicture.h"
#include "browser/ViewerFavoritesPage.h"
#include "browser/ViewerSheet.h"
#include "images/DIB.h"
#include "images/WMF.h"
#include "platform/ui/ScrollBar.h"
#include "resources/BrowserIds.h"

IMPLEMENT_DYNAMIC(CViewerGridPage, CViewerPropertyPage)

BEGIN_MESSAGE_MAP(CViewerGridPage, CViewerPropertyPage)
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CViewerGridPage::CViewerGridPage(UINT nIDTemplate)
    : CViewerPropertyPage(nIDTemplate), m_grid(*this) {}

CScrollBar* CViewerGridPage::ScrollBar() const {
    return dynamic_cast<CScrollBar*>(GetDlgItem(IDC_THUMB_SCROLL));
}

void CViewerGridPage::NotifySheet() {
    if (auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet())) {
        sheet->UpdateButtons(m_grid.Count(), m_grid.selection.Count(), m_grid.InPreview() ? 1 : 0,
                             this);
    }
}

// Only marks the grid for repainting; the layout is left to the caller, as
// CViewerFolderPage::OnSetActive does with RecalcLayout. The old choice is dropped because several
// chosen items have no meaning in single selection.
bool CViewerGridPage::TakeSheetSettings() {
    auto* sheet = dynamic_cast<CViewerSheet*>(GetSheet());
    if (!sheet) {
        return false;
    }
    bool changed = TakeThumbnailSize(sheet->m_nThumbWidth, sheet->m_nThumbHeight);
    if (sheet->m_nMultiSelect != m_nMultiSelect) {
        m_nMultiSelect = sheet->m_nMultiSelect;
        m_grid.selection.Clear();
        m_grid.Invalidate();
        changed = true;
    }
    return changed;
}

bool CViewerGridPage::TakeThumbnailSize(int width, int height) {
    if (width == m_grid.grid.thumbWidth && height == m_grid.grid.thumbHeight) {
        return false;
    }
    m_grid.SetThumbnailSize(width, height);
    m_grid.Invalidate();
    return true;
}

void CViewerGridPage::SetThumbnailSize(int width, int height) {
    m_grid.SetThumbnailSize(width, height);
    m_grid.RecalcLayout(true);
    m_grid.Invalidate();
}

void CViewerGridPage::SetMultiSelect(int multi) {
    m_nMultiSelect = multi;
    m_grid.selection.Clear();
    m_grid.Invalidate();
    NotifySheet();
}

void CViewerGridPage::SelectAll() {
    m_grid.selection.SelectAll(m_grid.Count());
    m_grid.Invalidate();
    NotifySheet();
}

void CViewerGridPage::ClearSelection() {
    m_grid.selection.Clear();
    m_grid.Invalidate();
    NotifySheet();
}

// The favourites page cannot collect from itself. The pointers in chosen still belong to this
// page's grid and are lent for the AddItems call.
void CViewerGridPage::CollectSelection(CViewerPropertyPage* favorites) {
    auto* page = dynamic_cast<CViewerFavoritesPage*>(favorites);
    if (!page || page == this || m_grid.selection.selected.empty()) {
        return;
    }
    std::vector<const CAlbumObj*> chosen;
    for (int index : m_grid.selection.selected) {
        chosen.push_back(&m_grid.Item(index));
    }
    page->AddItems(chosen);
}

bool CViewerGridPage::LoadPreview(const CString& path) {
    if (IsMetafilePath(path)) {
        if (auto metafile = LoadMetafilePicture(path)) {
            m_grid.ShowPreview(nullptr, std::move(metafile));
            return true;
        }
        return false;
    }
    if (auto dib = LoadPicture(path)) {
        m_grid.ShowPreview(std::move(dib), nullptr);
        return true;
    }
    return false;
}

void CViewerGridPage::PaintThumbnails(CDC& dc) {
    m_grid.Paint(dc);
}

// In the enlarged view previewIndex is cleared before toggling, so the next preview does not start
// from the item enlarged now.
int CViewerGridPage::ClickedItem(CPoint point) {
    if (m_grid.InPreview()) {
        m_grid.previewIndex = -1;
        TogglePreview();
        return -1;
    }
    return m_grid.HitTest(point);
}

// The order matters on a double click: OnOK hands on the path that UpdateSelectedPath sets from
// the new selection. In multi-selection a double click returns before touching the selection.
void CViewerGridPage::OnThumbnailClick(CPoint point, bool open) {
    const int index = ClickedItem(point);
    if (index < 0) {
        return;
    }
    if (open) {
        if (m_nMultiSelect) {
            return;
        }
        m_grid.selection.Click(index, false);
        NotifySheet();
        UpdateSelectedPath();
        OnOK();
        return;
    }
    m_grid.selection.Click(index, m_nMultiSelect != 0);
    NotifySheet();
    UpdateSelectedPath();
    m_grid.Invalidate();
    // With rows out of sight the scroll bar takes the focus, so the keyboard can scroll.
    if (!m_grid.AllVisible()) {
        if (CScrollBar* bar = ScrollBar()) {
            bar->SetFocus();
        }
    }
}

// Enlarges the item without selecting it: previewIndex carries it to TogglePreview.
void CViewerGridPage::OnThumbnailRightClick(CPoint point) {
    const int index = ClickedItem(point);
    if (index < 0) {
        return;
    }
    m_grid.previewIndex = index;
    NotifySheet();
    TogglePreview();
}

void CViewerGridPage::ScrollRows(int rows) {
    m_grid.ScrollTo(m_grid.scrollPos + rows);
}

void CViewerGridPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    m_grid.OnVScroll(nSBCode, nPos);
}

// The wheel position arrives in screen coordinates and must be converted before the hit test. Each
// message moves one row whatever its size, so a delta of 240 scrolls up by one row just as 120
// does.
BOOL CViewerGridPage::OnMouseWheel(UINT, short zDelta, CPoint pt) {
    ScreenToClient(&pt);
    if (ChildRect(&m_grid.Area()).PtInRect(pt)) {
        ScrollRows(zDelta < 0 ? 1 : zDelta > 0 ? -1 : 0);
    }
    return TRUE;
}
