/*
 * Borrows the handle BeginPaint supplies for as long as the object lives.
 */
#include "platform/ui/PaintDC.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()), m_pWnd(pWnd) {
    Attach(pWnd->BeginPaint(&m_ps)->Detach());
}

CPaintDC::~CPaintDC() {
    // The handle is let go before EndPaint, so the base class no longer holds it afterwards.
    Detach();
    m_pWnd->EndPaint(&m_ps);
}
