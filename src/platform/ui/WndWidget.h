// The widget of a window the layer paints itself (views, bars, custom controls): it keeps the
// window's paint surface and its window scroll bars, and its paint events go to the window.
#pragma once

#include "platform/ui/PaintSurface.h"

#include <memory>

#include <QtWidgets/QWidget>

class CWnd;
class WindowScrollBars;

class WndWidget : public QWidget {
public:
    WndWidget(CWnd* wnd, QWidget* parent);
    ~WndWidget() override;
    void Forget() { m_wnd = nullptr; }
    // A window that subclassed this one paints it from now on.
    void Rebind(CWnd* wnd) { m_wnd = wnd; }

    PaintSurface& Surface() { return m_surface; }
    // The window's scroll bars, made on first use.
    WindowScrollBars& ScrollBars();
    bool HasScrollBars() const { return m_scrollBars != nullptr; }
    // Has the window paint its invalid area into the buffer now (WM_PAINT).
    void PaintInvalid();
    // The area the window paints: the widget without its shown scroll bars.
    QRect ClientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A window out of sight keeps no picture: what it showed may have changed while it was
    // hidden, and it is painted whole when it shows again.
    void hideEvent(QHideEvent* event) override;

private:
    CWnd* m_wnd;
    PaintSurface m_surface;
    std::unique_ptr<WindowScrollBars> m_scrollBars;
};
