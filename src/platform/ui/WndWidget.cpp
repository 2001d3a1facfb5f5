/*
 * Paints a window through a buffer: the window draws its invalid area into a surface, and Qt paint
 * events then present that surface on the widget. Scroll bars, once made, define the client area
 * that the surface is sized to.
 */
#include "platform/ui/WndWidget.h"

#include "platform/ui/WindowScrollBars.h"
#include "platform/ui/Wnd.h"

#include <QtGui/QPaintEvent>

WndWidget::WndWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), m_wnd(wnd) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The surface covers every pixel; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.Overlay().SetChangedCallback([this](const QRect& r) { update(r); });
}

WndWidget::~WndWidget() = default;

WindowScrollBars& WndWidget::ScrollBars() {
    if (!m_scrollBars) {
        m_scrollBars = std::make_unique<WindowScrollBars>(this, m_wnd);
    }
    return *m_scrollBars;
}

QRect WndWidget::ClientRect() const {
    return m_scrollBars ? m_scrollBars->ClientRect() : rect();
}

void WndWidget::PaintInvalid() {
    m_surface.Resize(ClientRect().size());
    // An open pass is not entered again, so a paint request from inside OnPaintEvent does nothing.
    // After Forget the surface is presented as it stands.
    if (m_wnd && m_surface.HasInvalid() && !m_surface.CurrentPass()) {
        m_surface.BeginPass();
        m_wnd->OnPaintEvent();
        m_surface.EndPass();
    }
}

void WndWidget::paintEvent(QPaintEvent* event) {
    PaintInvalid();
    m_surface.Present(this, event->region());
}

void WndWidget::resizeEvent(QResizeEvent*) {
    // The bars are laid out first because the client size taken below comes from them.
    if (m_scrollBars) {
        m_scrollBars->Layout();
    }
    m_surface.Resize(ClientRect().size());
}

void WndWidget::hideEvent(QHideEvent*) {
    m_surface.Invalidate(QRegion(QRect(QPoint(), m_surface.Size())), true);
}
