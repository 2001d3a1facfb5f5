#include "view/ViewWindow.h"

#include "platform/ui/ClientDC.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"

#include <algorithm>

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
    m_toolDrag = true;
    return previous == m_view ? this : nullptr;
}

void ViewWindow::ReleaseCapture() {
    m_toolDrag = false;
    if (CWnd::GetCapture() == m_view) {
        ::ReleaseCapture();
    }
}

CWnd* ViewWindow::GetEditorParent() {
    return m_view->GetSafeHwnd() != nullptr ? m_view : nullptr;
}

RECT ViewWindow::ClientRect() const {
    RECT client{};
    if (m_view->GetSafeHwnd() != nullptr) {
        m_view->GetClientRect(&client);
    }
    return client;
}

void ViewWindow::ScrollLine(UINT message, UINT code) {
    Scroll(message, MAKEWPARAM(static_cast<WORD>(code), 0));
}

void ViewWindow::ScrollTo(UINT message, int position) {
    Scroll(message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(std::max(position, 0))));
}

// What a scroll uncovers waits for the window's next paint, so that a message that scrolls line
// by line or along both bars paints once.
void ViewWindow::Scroll(UINT message, WPARAM how) {
    m_view->SendMessage(message, how, 0);
}

// A drag draws its outline again right after it scrolls. What the scrolls uncovered is painted
// first: painted later, it would cover part of that outline, and the drag's next erasing would
// then draw it there instead of taking it away.
void ViewWindow::PaintScrolled() {
    if (m_toolDrag) {
        m_view->UpdateWindow();
    }
}

void ViewWindow::StartTimer(UINT_PTR id, UINT elapse) {
    if (m_view->GetSafeHwnd() != nullptr) {
        m_view->SetTimer(id, elapse);
    }
}

void ViewWindow::StopTimer(UINT_PTR id) {
    if (m_view->GetSafeHwnd() != nullptr) {
        m_view->KillTimer(id);
    }
}

void ViewWindow::SendCommand(UINT id) {
    m_view->SendMessage(WM_COMMAND, id, 0);
}

void ViewWindow::Activate() {
    if (CFrameWnd* frame = m_view->GetParentFrame()) {
        frame->SetActiveView(m_view);
    }
}

bool ViewWindow::HasCapture() const {
    return CWnd::GetCapture() == m_view;
}

void ViewWindow::RepostMouseMove() {
    if (GetKeyState(VK_LBUTTON) >= 0) {
        return;
    }
    POINT at{};
    ::GetCursorPos(&at);
    m_view->ScreenToClient(&at);
    WPARAM flags = MK_LBUTTON;
    if (GetKeyState(VK_SHIFT) < 0) {
        flags |= MK_SHIFT;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        flags |= MK_CONTROL;
    }
    m_view->PostMessage(WM_MOUSEMOVE, flags, MAKELPARAM(at.x, at.y));
}
