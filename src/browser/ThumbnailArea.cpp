/*
 * Passes painting, clicks and wheel turns of the grid window to its owner, keeping no item state
 * of its own.
 */
#include "browser/ThumbnailArea.h"

#include "platform/ui/PaintDC.h"

BEGIN_MESSAGE_MAP(CThumbnailArea, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CThumbnailArea::OnPaint() {
    CPaintDC dc(this);
    m_owner.PaintThumbnails(dc);
}

BOOL CThumbnailArea::OnEraseBkgnd(CDC*) {
    return TRUE; // the paint covers every pixel
}

void CThumbnailArea::OnLButtonDown(UINT, CPoint point) {
    m_owner.OnThumbnailClick(point, false);
}

void CThumbnailArea::OnLButtonDblClk(UINT, CPoint point) {
    m_owner.OnThumbnailClick(point, true);
}

void CThumbnailArea::OnRButtonDown(UINT, CPoint point) {
    m_owner.OnThumbnailRightClick(point);
}

BOOL CThumbnailArea::OnMouseWheel(UINT, short zDelta, CPoint) {
    // A wheel message scrolls by one row whatever the size of zDelta; turning the wheel towards
    // the user makes it negative and passes 1.
    m_owner.ScrollRows(zDelta < 0 ? 1 : zDelta > 0 ? -1 : 0);
    return TRUE;
}
