/*
 * Wraps the given window's context, or a fresh display context when pWnd is null.
 */
#include "platform/ui/WindowDC.h"

#include "platform/gdi/GdiFunctions.h"

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {
    Attach(pWnd ? pWnd->GetWindowDC()->Detach() : ::CreateDC("DISPLAY", nullptr, nullptr, nullptr));
}
