#include "app/ToolButton.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CToolButton, CButton)

BEGIN_MESSAGE_MAP(CToolButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

void CToolButton::UpdateState(const DRAWITEMSTRUCT* lpDrawItemStruct) {
    if (m_nState == kChecked) {
        return;
    }
    m_nState = kNormal;
    if (lpDrawItemStruct->itemState & ODS_DISABLED) {
        m_nState = kDisabled;
        return;
    }
    if (!m_bHot) {
        return;
    }
    if (!HoldsMouse()) {
        m_nState = kHot;
    } else if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        m_nState = kPressed;
    }
}

bool CToolButton::HoldsMouse() const {
    // A press that began elsewhere sends this button no moves, so it is never hot then: a held
    // left button over a hot button is this button's own press.
    return GetCapture() == this || GetKeyState(VK_LBUTTON) < 0;
}

void CToolButton::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    UpdateState(lpDrawItemStruct);
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!dc || !m_images.GetSafeHandle()) {
        return;
    }
    m_images.SetBkColor(GetSysColor(COLOR_BTNFACE));
    m_images.Draw(dc, m_nState, CPoint(lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top),
                  ILD_NORMAL);
}

void CToolButton::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bHot) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
        m_bHot = TRUE;
        Invalidate(FALSE);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CToolButton::OnMouseLeave() {
    m_bHot = FALSE;
    Invalidate(FALSE);
    CButton::OnMouseLeave();
}
