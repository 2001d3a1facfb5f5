// A context over a window's client area outside a paint: plain drawing lands in the window's
// back buffer and shows at once; inverting drawing (R2_XORPEN, PATINVERT, InvertRect …) goes
// to the window's overlay, where drawing the same thing twice erases it.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/ui/Wnd.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);

protected:
    HWND m_hWnd;
};
