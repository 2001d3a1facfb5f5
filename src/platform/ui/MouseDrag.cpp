/*
 * Keeps the drag as one window pointer, which End() and Taken() both swap for null, so whichever
 * runs first ends it.
 */
#include "platform/ui/MouseDrag.h"

#include "platform/ui/Wnd.h"

#include <utility>

void CMouseDrag::Begin(CWnd& wnd) {
    m_wnd = &wnd;
    wnd.SetCapture();
}

bool CMouseDrag::End() {
    CWnd* wnd = std::exchange(m_wnd, nullptr);
    if (wnd == nullptr) {
        return false;
    }
    // A capture that has passed to another window is left alone.
    if (CWnd::GetCapture() == wnd) {
        ReleaseCapture();
    }
    return true;
}

bool CMouseDrag::Taken() {
    return std::exchange(m_wnd, nullptr) != nullptr;
}
