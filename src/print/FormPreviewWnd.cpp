/*
 * Passes the preview box's window messages to the owner set by Attach. Without an owner nothing is
 * drawn and mouse messages are dropped, while cursor and capture messages still reach the base
 * class. The owner is a plain pointer and must outlive its use here.
 */
#include "print/FormPreviewWnd.h"

#include "platform/ui/PaintDC.h"

BEGIN_MESSAGE_MAP(CFormPreviewWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CFormPreviewWnd::Attach(CWnd* dialog, IFormPreviewOwner* owner) {
    // Set before subclassing, so that messages arriving once the control is taken over find the
    // owner.
    m_owner = owner;
    return SubclassDlgItem(IDC_FORM_PREVIEW, dialog);
}

void CFormPreviewWnd::OnPaint() {
    // Constructed even without an owner, because it validates the area; otherwise WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_owner) {
        m_owner->PaintPreview(&dc, client);
    }
}

void CFormPreviewWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_owner) {
        m_owner->PreviewMouse(WM_LBUTTONDOWN, point);
    }
}

void CFormPreviewWnd::OnMouseMove(UINT, CPoint point) {
    if (m_owner) {
        m_owner->PreviewMouse(WM_MOUSEMOVE, point);
    }
}

void CFormPreviewWnd::OnLButtonUp(UINT, CPoint point) {
    if (m_owner) {
        m_owner->PreviewMouse(WM_LBUTTONUP, point);
    }
}

BOOL CFormPreviewWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_owner && nHitTest == HTCLIENT && m_owner->PreviewSetCursor(point)) {
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFormPreviewWnd::OnCaptureChanged(CWnd* pWnd) {
    if (m_owner) {
        m_owner->PreviewLostMouse();
    }
    CWnd::OnCaptureChanged(pWnd);
}
