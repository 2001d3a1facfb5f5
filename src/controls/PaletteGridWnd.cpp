/*
 * Paints the grid in a child window and hands its mouse messages to the parent. The layout is in
 * the parent's coordinates, and Origin is the shift between the two systems: Forward adds it,
 * InvalidateInParent subtracts it and OnPaint moves the viewport by it. Create must come first, as
 * they read the layout it stores.
 */
#include "controls/PaletteGridWnd.h"

#include "controls/ColourTable.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WindowStyles.h"

BEGIN_MESSAGE_MAP(CPaletteGridWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

BOOL CPaletteGridWnd::Create(CWnd* pParent, const PaletteGridLayout* layout,
                             std::function<int()> marked) {
    // Only the pointer is kept, so the layout must outlive the window. It is set before the window
    // exists because painting needs it.
    m_pLayout = layout;
    m_marked = std::move(marked);
    CRect area = layout->grid;
    area.InflateRect(1, 1);
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, pParent, 0xFFFF);
}

CPoint CPaletteGridWnd::Origin() const {
    return CPoint(m_pLayout->grid.left - 1, m_pLayout->grid.top - 1);
}

void CPaletteGridWnd::InvalidateInParent(const CRect& rect) {
    if (!GetSafeHwnd()) {
        return;
    }
    CRect own = rect;
    own.OffsetRect(-Origin().x, -Origin().y);
    InvalidateRect(&own, TRUE);
}

BOOL CPaletteGridWnd::OnEraseBkgnd(CDC*) {
    return TRUE; // the grid covers every pixel
}

void CPaletteGridWnd::OnPaint() {
    CPaintDC dc(this);
    // With the grid at (10, 20) the origin is (9, 19), so the outline's corner lands on the
    // window's own (0, 0).
    dc.SetViewportOrg(-Origin().x, -Origin().y);
    int columns = 0;
    int rows = 0;
    DrawPaletteGrid(dc, *m_pLayout, GetColourTable(columns, rows), m_marked ? m_marked() : -1);
}

void CPaletteGridWnd::Forward(UINT message, UINT nFlags, CPoint point) {
    if (CWnd* parent = GetParent()) {
        point.Offset(Origin().x, Origin().y);
        parent->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
    }
}

void CPaletteGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
    Forward(WM_MOUSEMOVE, nFlags, point);
}

void CPaletteGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    Forward(WM_LBUTTONDOWN, nFlags, point);
}

void CPaletteGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    Forward(WM_LBUTTONDBLCLK, nFlags, point);
}

void CPaletteGridWnd::OnRButtonUp(UINT nFlags, CPoint point) {
    Forward(WM_RBUTTONUP, nFlags, point);
}
