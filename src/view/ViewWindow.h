// A view's window as the editing environment sees it: client contexts prepared the way the view
// draws (its OnPrepareDC), repaint requests and the mouse capture; and what both editing views
// do with their window for it: scrolling, timers, commands, activation and repeated mouse moves.
#pragma once

#include "engine/VxViewWindow.h"

#include <utility>

class CView;

class ViewWindow : public VxViewWindow {
public:
    explicit ViewWindow(CView* view) : m_view(view) {}

    CDC* GetClientDC(bool prepared) override;
    void ReleaseClientDC(CDC* dc) override;
    void InvalidateAll(BOOL erase) override;
    void InvalidateRect(const RECT& r, BOOL erase) override;
    void InvalidateRgn(CRgn* region, BOOL erase) override;
    // The tools take the capture for a drag and let it go at its end; the window itself when it
    // already had the capture, else null.
    VxViewWindow* SetCapture() override;
    void ReleaseCapture() override;
    // For the view's WM_CAPTURECHANGED: hands over the tool's drag whose capture the view lost
    // by any other way than the tool letting it go (true), and forgets it, so that the view
    // gives the drag up once.
    bool TakeLostToolDrag() { return std::exchange(m_toolDrag, false); }
    CWnd* GetEditorParent() override;

    // The client area in pixels; empty without a window.
    RECT ClientRect() const;
    // One line's scroll (WM_HSCROLL or WM_VSCROLL with SB_LINE...), or a scroll to the position
    // as the bar's thumb does. What it uncovers is painted with the window's next paint.
    void ScrollLine(UINT message, UINT code);
    void ScrollTo(UINT message, int position);
    // While a tool's drag holds the mouse, paints now what the scrolls before uncovered.
    void PaintScrolled();
    void StartTimer(UINT_PTR id, UINT elapse);
    void StopTimer(UINT_PTR id);
    void SendCommand(UINT id);
    // Makes the view the active view of its frame.
    void Activate();
    bool HasCapture() const;
    // A mouse move at the cursor with the Shift and Control keys as they are now, while the
    // left button is down, so a drag follows modifier keys and keeps auto-scrolling.
    void RepostMouseMove();

private:
    void Scroll(UINT message, WPARAM how);

    CView* m_view;
    bool m_toolDrag = false;
};
