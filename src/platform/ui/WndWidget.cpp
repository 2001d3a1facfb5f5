#include "platform/ui/WndWidget.h"

#include "platform/ui/Wnd.h"

WndWidget::WndWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void WndWidget::paintEvent(QPaintEvent*) {
    if (m_wnd) {
        m_wnd->OnPaintEvent();
    }
}
