// A context over the whole window. The layer's windows have no frame of their own to draw on,
// so it is the client area's context.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/ui/Wnd.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);

protected:
    HWND m_hWnd;
};
