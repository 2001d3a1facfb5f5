/*
 * Lets a child control paint and take the mouse on behalf of its page. Attach ties the control to
 * page and owner, and window messages then go to the owner with the control's id. Painting and
 * mouse points are both shifted by Origin, so the owner works in page coordinates throughout.
 */
#include "calendar/CalendarPane.h"

#include "platform/ui/Cursors.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/UiDefs.h"

BEGIN_MESSAGE_MAP(CCalendarPane, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CCalendarPane::Attach(CWnd& page, int id, ICalendarPaneOwner* owner) {
    // The fields are set before subclassing, since messages can reach the handlers from then on.
    m_page = &page;
    m_owner = owner;
    m_id = id;
    return SubclassDlgItem(static_cast<UINT>(id), &page);
}

CPoint CCalendarPane::Origin() const {
    CRect r;
    GetWindowRect(&r);
    if (m_page != nullptr) {
        m_page->ScreenToClient(&r);
    }
    return CPoint(r.left, r.top);
}

void CCalendarPane::PrepareDC(CDC& dc) const {
    const CPoint origin = Origin();
    // With the pane at 10, 20 the page point 15, 25 lands on the pane's pixel 5, 5. Forward does
    // the reverse.
    dc.SetViewportOrg(-origin.x, -origin.y);
}

void CCalendarPane::OnPaint() {
    // Built even without an owner, because it validates the window; otherwise WM_PAINT would keep
    // coming.
    CPaintDC dc(this);
    if (m_owner != nullptr) {
        PrepareDC(dc);
        m_owner->PaintPane(dc, m_id);
    }
}

void CCalendarPane::Forward(UINT message, CPoint point) {
    if (m_owner != nullptr) {
        const CPoint origin = Origin();
        m_owner->PaneMouse(m_id, message, CPoint(point.x + origin.x, point.y + origin.y));
    }
}

void CCalendarPane::OnLButtonDown(UINT, CPoint point) {
    Forward(WM_LBUTTONDOWN, point);
}

void CCalendarPane::OnMouseMove(UINT, CPoint point) {
    Forward(WM_MOUSEMOVE, point);
}

void CCalendarPane::OnLButtonUp(UINT, CPoint point) {
    Forward(WM_LBUTTONUP, point);
}

BOOL CCalendarPane::OnSetCursor(CWnd*, UINT, UINT) {
    HCURSOR cursor = m_owner != nullptr ? m_owner->PaneCursor(m_id) : nullptr;
    SetCursor(cursor != nullptr ? cursor : LoadCursor(nullptr, IDC_ARROW));
    // TRUE ends the handling, so the cursor just set is kept.
    return TRUE;
}

void CCalendarPane::OnCaptureChanged(CWnd* pWnd) {
    if (m_owner != nullptr) {
        m_owner->PaneLostMouse(m_id);
    }
    CWnd::OnCaptureChanged(pWnd);
}
