#include "view/ViewWindow.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/View.h"

CDC* ViewWindow::GetClientDC(bool prepared) {
    if (m_view->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    auto* dc = new CClientDC(m_view);
    if (prepared) {
        m_view->OnPrepareDC(dc);
    }
    return dc;
}

void ViewWindow::ReleaseClientDC(CDC* dc) {
    delete dc;
}

void ViewWindow::InvalidateAll(BOOL erase) {
    m_view->Invalidate(erase);
}

void ViewWindow::InvalidateRect(const RECT& r, BOOL erase) {
    m_view->InvalidateRect(&r, erase);
}

void ViewWindow::InvalidateRgn(CRgn* region, BOOL erase) {
    m_view->InvalidateRgn(region, erase);
}

VxViewWindow* ViewWindow::SetCapture() {
    CWnd* previous = m_view->SetCapture();
    return previous == m_view ? this : nullptr;
}

void ViewWindow::ReleaseCapture() {
    if (CWnd::GetCapture() == m_view) {
        ::ReleaseCapture();
    }
}

CWnd* ViewWindow::GetEditorParent() {
    return m_view->GetSafeHwnd() != nullptr ? m_view : nullptr;
}
