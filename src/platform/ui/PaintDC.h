// The context of a window's paint: BeginPaint on construction, EndPaint on destruction. It
// draws into the window's back buffer, clipped to the area being painted.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/ui/Wnd.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;

private:
    CWnd* m_pWnd;
};
