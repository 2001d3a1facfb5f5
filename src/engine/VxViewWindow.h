// The editing view's window as the editing environment sees it: client device contexts, repaint
// requests and mouse capture. The editing view implements it; tests use a window over an image.
#pragma once

#include "platform/base/WinTypes.h"

class CDC;
class CRgn;
class CWnd;

class VxViewWindow {
public:
    virtual ~VxViewWindow() = default;

    // A client device context of the window. A prepared one maps world units the way the
    // editor draws them (mapping mode, zoom, scroll origin); a plain one is in device pixels.
    // Each context is given back with ReleaseClientDC before the next is taken.
    virtual CDC* GetClientDC(bool prepared) = 0;
    virtual void ReleaseClientDC(CDC* dc) = 0;

    virtual void InvalidateAll(BOOL erase) = 0;
    // Device rectangles and regions.
    virtual void InvalidateRect(const RECT& r, BOOL erase) = 0;
    virtual void InvalidateRgn(CRgn* region, BOOL erase) = 0;

    // Returns the window that had the capture, or null.
    virtual VxViewWindow* SetCapture() = 0;
    virtual void ReleaseCapture() = 0;

    // The window an in-place editor is laid over, or null when editors cannot be opened.
    virtual CWnd* GetEditorParent() { return nullptr; }
};

// Takes a client context of a window and gives it back however the scope ends.
class ClientDCScope {
public:
    ClientDCScope(VxViewWindow* window, bool prepared)
        : m_window(window), m_dc(window != nullptr ? window->GetClientDC(prepared) : nullptr) {}
    ~ClientDCScope() {
        if (m_dc != nullptr) {
            m_window->ReleaseClientDC(m_dc);
        }
    }
    ClientDCScope(const ClientDCScope&) = delete;
    ClientDCScope& operator=(const ClientDCScope&) = delete;

    CDC* Get() const { return m_dc; }

private:
    VxViewWindow* m_window;
    CDC* m_dc;
};
