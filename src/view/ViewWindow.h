// A view's window as the editing environment sees it: client contexts prepared the way the view
// draws (its OnPrepareDC), repaint requests and the mouse capture.
#pragma once

#include "engine/VxViewWindow.h"

class CView;

class ViewWindow : public VxViewWindow {
public:
    explicit ViewWindow(CView* view) : m_view(view) {}

    CDC* GetClientDC(bool prepared) override;
    void ReleaseClientDC(CDC* dc) override;
    void InvalidateAll(BOOL erase) override;
    void InvalidateRect(const RECT& r, BOOL erase) override;
    void InvalidateRgn(CRgn* region, BOOL erase) override;
    // The window itself when it already had the capture, else null.
    VxViewWindow* SetCapture() override;
    void ReleaseCapture() override;
    CWnd* GetEditorParent() override;

private:
    CView* m_view;
};
