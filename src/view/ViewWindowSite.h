// The part of the editing site that both editing views answer alike, through their window: the
// client area, scrolling, timers, commands, activation and the capture. A view derives from it
// in place of EditingViewSite and answers the rest itself.
#pragma once

#include "view/EditingViewSite.h"
#include "view/ViewWindow.h"

class CView;

class ViewWindowSite : public EditingViewSite {
public:
    explicit ViewWindowSite(CView* view) : m_window(view) {}

    VxViewWindow* GetViewWindow() final { return &m_window; }
    RECT GetClientRect() final { return m_window.ClientRect(); }
    void ScrollLine(UINT message, UINT code) final { m_window.ScrollLine(message, code); }
    void ScrollTo(UINT message, int position) final { m_window.ScrollTo(message, position); }
    void PaintScrolled() final { m_window.PaintScrolled(); }
    void StartTimer(UINT_PTR id, UINT elapse) final { m_window.StartTimer(id, elapse); }
    void StopTimer(UINT_PTR id) final { m_window.StopTimer(id); }
    void SendCommand(UINT id) final { m_window.SendCommand(id); }
    void Activate() final { m_window.Activate(); }
    bool HasCapture() final { return m_window.HasCapture(); }

protected:
    ViewWindow m_window;
};
