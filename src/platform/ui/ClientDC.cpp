#include "platform/ui/ClientDC.h"

#include "platform/gdi/GdiFunctions.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {
    // Without a window: the screen, which the layer offers for measuring only.
    Attach(pWnd ? pWnd->GetDC()->Detach() : ::CreateDC("DISPLAY", nullptr, nullptr, nullptr));
}
