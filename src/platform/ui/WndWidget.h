// The widget of a window the layer paints itself (views, bars, custom controls): paint events
// go to the window.
#pragma once

#include <QtWidgets/QWidget>

class CWnd;

class WndWidget : public QWidget {
public:
    WndWidget(CWnd* wnd, QWidget* parent);
    void Forget() { m_wnd = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CWnd* m_wnd;
};
