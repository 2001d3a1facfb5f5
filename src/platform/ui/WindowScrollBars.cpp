/*
 * Keeps up to two Qt scroll bars for one window and the range, page and shown state that go with
 * each. A bar's widget is made on first use, so the queries answer zero for the position and limit
 * of a bar nobody has asked for. Show changes a bar's state and then runs Layout, which derives
 * both bars' places from ClientRect.
 */
#include "platform/ui/WindowScrollBars.h"

#include <algorithm>

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

WindowScrollBars::WindowScrollBars(QWidget* owner, CWnd* wnd) : m_owner(owner), m_wnd(wnd) {}

QScrollBar* WindowScrollBars::Widget(int nBar) {
    Bar& bar = Get(nBar);
    if (!bar.widget) {
        bar.widget = new QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, m_owner);
        bar.widget->setRange(0, 0);
        bar.widget->hide();
        // The owner hears of the bar's actions; the bar's own object is the connections' context,
        // so they end with it.
        CScrollBar::ConnectActions(bar.widget, bar.widget, m_wnd, nullptr);
    }
    return bar.widget;
}

int WindowScrollBars::SetInfo(int nBar, const SCROLLINFO& info) {
    Bar& bar = Get(nBar);
    QScrollBar* widget = Widget(nBar);
    CScrollBar::ApplyInfo(widget, info, bar.nMin, bar.nMax, bar.nPage);
    // Read back from the widget, since Qt keeps the value within the bar's range whatever position
    // was asked for.
    return widget->value();
}

BOOL WindowScrollBars::GetInfo(int nBar, SCROLLINFO* info) const {
    const Bar& bar = Get(nBar);
    info->nMin = bar.nMin;
    info->nMax = bar.nMax;
    info->nPage = bar.nPage;
    info->nPos = bar.widget ? bar.widget->value() : 0;
    info->nTrackPos = bar.widget ? bar.widget->sliderPosition() : 0;
    return TRUE;
}

int WindowScrollBars::Position(int nBar) const {
    const Bar& bar = Get(nBar);
    return bar.widget ? bar.widget->value() : 0;
}

int WindowScrollBars::Limit(int nBar) const {
    const Bar& bar = Get(nBar);
    return bar.widget ? bar.widget->maximum() : 0;
}

void WindowScrollBars::Show(int nBar, bool show) {
    // SB_BOTH has to be split here: Get takes everything except SB_VERT for the horizontal bar.
    if (nBar == SB_BOTH) {
        Show(SB_HORZ, show);
        Show(SB_VERT, show);
        return;
    }
    Widget(nBar);
    Get(nBar).shown = show;
    Layout();
}

void WindowScrollBars::Enable(int nBar, bool enable) {
    if (nBar == SB_BOTH) {
        Enable(SB_HORZ, enable);
        Enable(SB_VERT, enable);
        return;
    }
    Widget(nBar)->setEnabled(enable);
}

bool WindowScrollBars::IsShown(int nBar) const {
    return Get(nBar).shown;
}

QRect WindowScrollBars::ClientRect() const {
    const int extent = m_owner->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With an owner 200 wide and an extent of 16, a shown vertical bar leaves a client width of
    // 184, and Layout puts the bar at x 184.
    const int w = m_owner->width() - (m_vert.shown ? extent : 0);
    const int h = m_owner->height() - (m_horz.shown ? extent : 0);
    return QRect(0, 0, std::max(w, 0), std::max(h, 0));
}

void WindowScrollBars::Layout() {
    const QRect client = ClientRect();
    if (m_horz.widget) {
        m_horz.widget->setGeometry(0, client.height(), client.width(),
                                   m_owner->height() - client.height());
        m_horz.widget->setVisible(m_horz.shown);
    }
    if (m_vert.widget) {
        m_vert.widget->setGeometry(client.width(), 0, m_owner->width() - client.width(),
                                   client.height());
        m_vert.widget->setVisible(m_vert.shown);
    }
}
