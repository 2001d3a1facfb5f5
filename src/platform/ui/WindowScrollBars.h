// The scroll bars of a window (WS_HSCROLL / WS_VSCROLL), as opposed to scroll bar controls:
// they sit along the right and bottom edges and take their room from the client area. As with
// the controls, a user action reaches the window as WM_HSCROLL / WM_VSCROLL (with no control)
// and the program sets the position.
#pragma once

#include "platform/ui/ScrollBar.h"

#include <QtCore/QRect>

class QScrollBar;
class QWidget;

class WindowScrollBars {
public:
    WindowScrollBars(QWidget* owner, CWnd* wnd);
    WindowScrollBars(const WindowScrollBars&) = delete;
    WindowScrollBars& operator=(const WindowScrollBars&) = delete;

    // nBar is SB_HORZ or SB_VERT; the position set is returned, as SetScrollInfo does.
    int SetInfo(int nBar, const SCROLLINFO& info);
    BOOL GetInfo(int nBar, SCROLLINFO* info) const;
    int Position(int nBar) const;
    // The largest position: the maximum less the page plus one.
    int Limit(int nBar) const;
    // nBar may be SB_BOTH.
    void Show(int nBar, bool show);
    bool IsShown(int nBar) const;
    // nBar may be SB_BOTH.
    void Enable(int nBar, bool enable);
    // The owner's area without the shown bars, and the bars placed along its edges.
    QRect ClientRect() const;
    void Layout();

private:
    struct Bar {
        QScrollBar* widget = nullptr;
        int nMin = 0;
        int nMax = 0;
        UINT nPage = 0;
        bool shown = false;
    };
    Bar& Get(int nBar) { return nBar == SB_VERT ? m_vert : m_horz; }
    const Bar& Get(int nBar) const { return nBar == SB_VERT ? m_vert : m_horz; }
    QScrollBar* Widget(int nBar);

    QWidget* m_owner;
    CWnd* m_wnd;
    Bar m_horz;
    Bar m_vert;
};
