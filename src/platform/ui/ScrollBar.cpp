/*
 * Puts a Qt scroll bar behind the Windows scroll bar interface. Create attaches the widget and
 * ConnectWidget wires its signals, through ConnectActions, to messages for the parent; the parent
 * answers with SetScrollPos or SetScrollInfo, which block the bar's signals while they change it.
 * ScrolledPosition works out where such a message leads. The members hold the range and page as
 * Windows counts them, because the Qt bar's maximum is already reduced by the page.
 */
#include "platform/ui/ScrollBar.h"

#include <algorithm>

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionSlider>

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// A scroll bar control: with the focus its thumb blinks, shown inverted as the focus arrives and
// then at the caret's rate, as the desktop's do, so that Tab is seen to reach it.
class ScrollBarControl : public QScrollBar {
public:
    ScrollBarControl(Qt::Orientation orientation, QWidget* parent)
        : QScrollBar(orientation, parent) {
        // The timer runs only between focus in and focus out; each timeout flips the look and
        // repaints.
        QObject::connect(&m_blink, &QTimer::timeout, this, [this] {
            m_inverted = !m_inverted;
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!m_inverted) {
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                    QStyle::SC_ScrollBarSlider, this);
        QPainter painter(this);
        // Difference with white turns each colour channel c into 255 - c, so a thumb grey of 200
        // shows as 55. The base class has to paint first, as this inverts what is already there.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(thumb, Qt::white);
    }
    void focusInEvent(QFocusEvent* event) override {
        QScrollBar::focusInEvent(event);
        m_inverted = true;
        // No blink where the desktop sets none.
        if (const int flash = QApplication::cursorFlashTime(); flash > 0) {
            // The flash time covers a full cycle of shown and hidden, so each state lasts half of
            // it: 1000 ms gives a flip every 500 ms. Without a timer the thumb stays inverted
            // until the focus leaves.
            m_blink.start(flash / 2);
        }
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QScrollBar::focusOutEvent(event);
        m_blink.stop();
        m_inverted = false;
        update();
    }

private:
    QTimer m_blink;
    bool m_inverted = false;
};

} // namespace

std::optional<int> ScrolledPosition(UINT code, UINT thumb, int current, int page, int low, int high,
                                    int line) {
    int position = current;
    switch (code) {
    case SB_LINEUP:
        position = current - line;
        break;
    case SB_LINEDOWN:
        position = current + line;
        break;
    case SB_PAGEUP:
        position = current - page;
        break;
    case SB_PAGEDOWN:
        position = current + page;
        break;
    case SB_TOP:
        position = low;
        break;
    case SB_BOTTOM:
        position = high;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = static_cast<int>(thumb);
        break;
    default:
        return std::nullopt;
    }
    // From 95 a page of 10 down gives 105, held to a high of 100. The inner max is needed because
    // std::clamp is undefined when high is below low; with 0..-1 the result is 0.
    return std::clamp(position, low, std::max(low, high));
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* bar = new ScrollBarControl((dwStyle & SBS_VERT) ? Qt::Vertical : Qt::Horizontal,
                                     pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    // The same range as the initial m_nMin and m_nMax, so GetScrollRange agrees with the bar
    // before the program sets one.
    bar->setRange(0, 100);
    bar->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(bar, pParentWnd, nID, dwStyle);
    // ConnectWidget finds the bar through GetWidget, so the widget has to be attached first.
    ConnectWidget();
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CScrollBar::ConnectWidget() {
    if (auto* bar = qobject_cast<QScrollBar*>(GetWidget())) {
        ConnectActions(bar, Bridge(), GetParent(), this);
    }
}

// The connections end with the bar or the context. The lambdas hold target as a plain pointer, so
// it has to be valid whenever the bar signals.
void CScrollBar::ConnectActions(QScrollBar* bar, QObject* context, CWnd* target,
                                CWnd* sourceControl) {
    const UINT message = bar->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    const LPARAM source = reinterpret_cast<LPARAM>(sourceControl);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context, [=](int action) {
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
        }
        // Qt emits actionTriggered after it has moved the slider position but before it takes that
        // over as the value. Putting the position back therefore cancels the move: at value 20 a
        // step of 1 sends SB_LINEDOWN with 21 while the bar stays at 20. A drag is left alone so
        // that the thumb follows the mouse.
        const int proposed = bar->sliderPosition();
        if (code != SB_THUMBTRACK) {
            bar->setSliderPosition(bar->value()); // the program moves the bar
        }
        // The message has 16 bits for the position; for larger ranges a handler can read nTrackPos
        // from GetScrollInfo.
        target->SendMessage(
            message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(proposed)), source);
    });
    // A released thumb sends its final position first and then the end of the scroll, the order
    // Windows programs expect.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, context, [=]() {
        const int pos = bar->sliderPosition();
        target->SendMessage(message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), source);
        target->SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, 0), source);
    });
}

void CScrollBar::ApplyInfo(QScrollBar* bar, const SCROLLINFO& info, int& nMin, int& nMax,
                           UINT& nPage) {
    // Fields not named in fMask keep the caller's stored values, and the limit is worked out from
    // both, so a change of the page alone also moves the last position.
    if (info.fMask & SIF_RANGE) {
        nMin = info.nMin;
        nMax = info.nMax;
    }
    if (info.fMask & SIF_PAGE) {
        nPage = info.nPage;
    }
    // The last position Windows allows is nMax - nPage + 1.
    const int limit = std::max(nMin, nMax - std::max(static_cast<int>(nPage) - 1, 0));
    // Blocked signals keep a change made by the program from being announced as if the user had
    // made it.
    const QSignalBlocker block(bar);
    // With nMin 0, nMax 99 and nPage 20 the limit is 80, where the page shows 80 to 99.
    bar->setRange(nMin, limit);
    // Without a page Qt still needs a step: a tenth of the range, at least 1, so 10 for 0..100.
    bar->setPageStep(nPage ? static_cast<int>(nPage) : std::max(1, (limit - nMin) / 10));
    // The position comes last because setValue holds it to the range in force at that moment.
    if (info.fMask & SIF_POS) {
        bar->setValue(info.nPos);
    }
}

int CScrollBar::GetScrollPos() const {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    return bar ? bar->value() : 0;
}

int CScrollBar::SetScrollPos(int nPos, BOOL) {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    if (!bar) {
        return 0;
    }
    const int old = bar->value();
    const QSignalBlocker block(bar);
    bar->setValue(nPos);
    return old;
}

// Answers from the members, so nMax comes back as it was set, not as the reduced limit
// GetScrollLimit gives.
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    *lpMinPos = m_nMin;
    *lpMaxPos = m_nMax;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(&info, bRedraw);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL) {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    if (!bar) {
        return FALSE;
    }
    ApplyInfo(bar, *lpScrollInfo, m_nMin, m_nMax, m_nPage);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) const {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    if (!bar) {
        return FALSE;
    }
    // nMask is only recorded; the range, page and positions are filled in whatever it asks for.
    lpScrollInfo->fMask = nMask;
    lpScrollInfo->nMin = m_nMin;
    lpScrollInfo->nMax = m_nMax;
    lpScrollInfo->nPage = m_nPage;
    lpScrollInfo->nPos = bar->value();
    lpScrollInfo->nTrackPos = bar->sliderPosition();
    return TRUE;
}

int CScrollBar::GetScrollLimit() const {
    auto* bar = qobject_cast<QScrollBar*>(GetWidget());
    return bar ? bar->maximum() : 0;
}
