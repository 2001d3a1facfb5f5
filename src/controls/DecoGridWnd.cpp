/*
 * Paints one grid through a callback and passes left clicks to the parent, both in the parent's
 * client coordinates. Create and SubclassFrame record where the window's top left corner lies in
 * the parent; OnPaint subtracts that origin and Forward adds it back.
 */
#include "controls/DecoGridWnd.h"

#include "platform/ui/PaintDC.h"
#include "platform/ui/WindowStyles.h"

BEGIN_MESSAGE_MAP(CDecoGridWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CDecoGridWnd::Create(CWnd* pParent, const CRect& area, UINT nID,
                          std::function<void(CDC&)> paint) {
    // Set before the window exists, because a visible window can be asked to paint as soon as it
    // is created.
    m_origin = area.TopLeft();
    m_paint = std::move(paint);
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, pParent, nID);
}

BOOL CDecoGridWnd::SubclassFrame(CWnd* pParent, UINT nID, std::function<void(CDC&)> paint) {
    if (!SubclassDlgItem(nID, pParent)) {
        return FALSE;
    }
    CRect area;
    GetWindowRect(&area);
    pParent->ScreenToClient(&area);
    // Taken once, so the control must keep its place in the parent afterwards.
    m_origin = area.TopLeft();
    m_paint = std::move(paint);
    return TRUE;
}

BOOL CDecoGridWnd::OnEraseBkgnd(CDC*) {
    return TRUE; // the paint covers every pixel
}

void CDecoGridWnd::OnPaint() {
    CPaintDC dc(this);
    // With the origin at (20, 30), what the callback draws at (24, 34) lands at (4, 4) of this
    // window.
    dc.SetViewportOrg(-m_origin.x, -m_origin.y);
    if (m_paint) {
        m_paint(dc);
    }
}

void CDecoGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    Forward(WM_LBUTTONDOWN, nFlags, point);
}

void CDecoGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    Forward(WM_LBUTTONDBLCLK, nFlags, point);
}

void CDecoGridWnd::Forward(UINT message, UINT nFlags, CPoint point) {
    if (CWnd* parent = GetParent()) {
        point.Offset(m_origin.x, m_origin.y);
        parent->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
    }
}
