/*
 * Wraps a QSlider as a trackbar and turns its signals into scroll messages for the parent. A
 * user's move arrives as two signals: actionTriggered leaves the matching code in m_nPendingCode,
 * then valueChanged sends that code with the new value and resets it to TB_THUMBTRACK. While
 * m_bSetting is true the value changes come from the program and are not reported. Without a
 * slider the setters do nothing and the getters return 0.
 */
#include "platform/ui/SliderCtrl.h"

#include <algorithm>

#include <QtWidgets/QSlider>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

// Null when there is no widget or it is not a QSlider, so callers test the result before using it.
QSlider* Slider(const CWnd* w) {
    return qobject_cast<QSlider*>(w->GetWidget());
}

} // namespace

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* slider = new QSlider((dwStyle & TBS_VERT) ? Qt::Vertical : Qt::Horizontal,
                               pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    slider->setRange(0, 100);
    slider->setPageStep(20); // the trackbar's defaults: line 1, page a fifth of the range
    // The order decides when styles are combined: TBS_NOTICKS wins over TBS_BOTH, and that over
    // TBS_TOP.
    if (dwStyle & TBS_NOTICKS) {
        slider->setTickPosition(QSlider::NoTicks);
    } else if (dwStyle & TBS_BOTH) {
        slider->setTickPosition(QSlider::TicksBothSides);
    } else if (dwStyle & TBS_TOP) {
        slider->setTickPosition(QSlider::TicksAbove);
    } else {
        slider->setTickPosition(QSlider::TicksBelow);
    }
    slider->setTickInterval((dwStyle & TBS_AUTOTICKS) ? 1 : 0);
    slider->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(slider, pParentWnd, nID, dwStyle);
    // Must follow AttachWidget, since it finds the slider through GetWidget.
    ConnectWidget();
    slider->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CSliderCtrl::ConnectWidget() {
    QSlider* slider = Slider(this);
    if (!slider) {
        return;
    }
    const UINT message = slider->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    const auto send = [this, message](UINT code, int pos) {
        if (CWnd* parent = GetParent()) {
            // The position is cut to 16 bits in the message: 70000 arrives as 4464. GetPos gives
            // the whole value.
            parent->SendMessage(message,
                                MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                                reinterpret_cast<LPARAM>(static_cast<CWnd*>(this)));
        }
    };
    // Qt emits this before the value changes, so nothing is sent yet; only the kind of move is
    // noted.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, Bridge(), [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            m_nPendingCode = TB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            m_nPendingCode = TB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            m_nPendingCode = TB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            m_nPendingCode = TB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            m_nPendingCode = TB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            m_nPendingCode = TB_BOTTOM;
            break;
        default:
            // Drags and wheel moves come here. This also replaces a code left over from a step
            // that changed nothing, such as a line step at the end of the range.
            m_nPendingCode = TB_THUMBTRACK;
            break;
        }
    });
    QObject::connect(slider, &QAbstractSlider::valueChanged, Bridge(), [this, send](int value) {
        if (m_bSetting) {
            return;
        }
        // Copied because the parent's handler runs inside send, and both tests below must see the
        // same code.
        const UINT code = m_nPendingCode;
        send(code, value);
        // A step is finished at once, a drag only on release. A page step from 20 to 40 sends
        // TB_PAGEDOWN with 40 and then TB_ENDTRACK with 0.
        if (code != TB_THUMBTRACK) {
            send(TB_ENDTRACK, 0);
        }
        m_nPendingCode = TB_THUMBTRACK;
    });
    // Ends a drag: the final position first, then the end of tracking.
    QObject::connect(slider, &QAbstractSlider::sliderReleased, Bridge(), [slider, send]() {
        send(TB_THUMBPOSITION, slider->value());
        send(TB_ENDTRACK, 0);
    });
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
    if (QSlider* s = Slider(this)) {
        // A new range can push the value inside its limits, which would otherwise reach the parent
        // as a user's move.
        m_bSetting = true;
        s->setRange(nMin, nMax);
        // As on the trackbar, a page stays a fifth of the range until the program sets one:
        // a click beside the thumb of a short range moves it a step, not to the end.
        if (!m_bPageSet) {
            // A range of 0 to 50 gives a page of 10; 0 to 3 would give 0, so it is raised to 1.
            s->setPageStep(std::max(1, (nMax - nMin) / 5));
        }
        m_bSetting = false;
    }
}

// Goes through SetRange, so the page size is adapted too. A minimum above the maximum pulls the
// maximum up with it: 150 on 0 to 100 gives 150 to 150.
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    SetRange(nMin, GetRangeMax(), bRedraw);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SetRange(GetRangeMin(), nMax, bRedraw);
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
    return Slider(this) ? Slider(this)->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
    return Slider(this) ? Slider(this)->maximum() : 0;
}

int CSliderCtrl::GetPos() const {
    return Slider(this) ? Slider(this)->value() : 0;
}

// Qt limits the value to the range, and the parent is not told.
void CSliderCtrl::SetPos(int nPos) {
    if (QSlider* s = Slider(this)) {
        m_bSetting = true;
        s->setValue(nPos);
        m_bSetting = false;
    }
}

void CSliderCtrl::SetTicFreq(int nFreq) {
    if (QSlider* s = Slider(this)) {
        s->setTickInterval(nFreq);
    }
}

BOOL CSliderCtrl::SetTic(int) {
    // Qt draws evenly spaced ticks only; single ticks are not drawn.
    return Slider(this) != nullptr;
}

void CSliderCtrl::ClearTics(BOOL) {
    if (QSlider* s = Slider(this)) {
        s->setTickInterval(0);
    }
}

int CSliderCtrl::SetLineSize(int nSize) {
    QSlider* s = Slider(this);
    if (!s) {
        return 0;
    }
    const int old = s->singleStep();
    s->setSingleStep(nSize);
    return old;
}

int CSliderCtrl::GetLineSize() const {
    return Slider(this) ? Slider(this)->singleStep() : 0;
}

int CSliderCtrl::SetPageSize(int nSize) {
    QSlider* s = Slider(this);
    if (!s) {
        return 0;
    }
    const int old = s->pageStep();
    s->setPageStep(nSize);
    // From here on SetRange leaves the page size alone.
    m_bPageSet = true;
    return old;
}

int CSliderCtrl::GetPageSize() const {
    return Slider(this) ? Slider(this)->pageStep() : 0;
}
