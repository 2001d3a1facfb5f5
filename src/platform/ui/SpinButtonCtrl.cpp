/*
 * Builds an up-down control from two tool buttons and keeps its number in m_nPos, between two
 * limits of which either may be the larger. A click runs Step: it takes over the buddy's text,
 * asks the parent with UDN_DELTAPOS, applies the step, writes the buddy and sends the scroll
 * messages. The buddy is read and written only with UDS_SETBUDDYINT.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include "platform/ui/QtText.h"

#include <cstdlib>

#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* box = new QWidget(pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    auto* layout = (dwStyle & UDS_HORZ) ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(box));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(box);
    auto* down = new QToolButton(box);
    // ConnectWidget finds the buttons by these names, so both places must change together.
    up->setObjectName("up");
    down->setObjectName("down");
    up->setArrowType((dwStyle & UDS_HORZ) ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType((dwStyle & UDS_HORZ) ? Qt::LeftArrow : Qt::DownArrow);
    // A button held down keeps emitting clicked, and each one runs a Step.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    for (QToolButton* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Clicking an arrow leaves the keyboard focus where it was, for instance in the buddy.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    box->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(box, pParentWnd, nID, dwStyle);
    ConnectWidget();
    box->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CSpinButtonCtrl::ConnectWidget() {
    QWidget* box = GetWidget();
    if (!box) {
        return;
    }
    if (auto* up = box->findChild<QToolButton*>("up")) {
        QObject::connect(up, &QToolButton::clicked, Bridge(), [this]() { Step(true); });
    }
    if (auto* down = box->findChild<QToolButton*>("down")) {
        QObject::connect(down, &QToolButton::clicked, Bridge(), [this]() { Step(false); });
    }
}

void CSpinButtonCtrl::Step(bool up) {
    // A number typed since the last step is the one to step from.
    if (GetStyle() & UDS_SETBUDDYINT) {
        ReadBuddy();
    }
    // Up means towards the upper limit, not towards larger numbers: with lower 100 and upper 0,
    // the up button gives a delta of -1.
    const int towardsUpper = m_nUpper >= m_nLower ? 1 : -1;
    NMUPDOWN info{{nullptr, 0, UDN_DELTAPOS}, m_nPos, up ? towardsUpper : -towardsUpper};
    if (NotifyParent(&info.hdr) != 0) {
        return; // the parent refused the step
    }
    const int lo = std::min(m_nLower, m_nUpper);
    const int hi = std::max(m_nLower, m_nUpper);
    // The delta is read back from the structure, so a parent that changed it in its handler sets
    // the size of the step.
    int pos = m_nPos + info.iDelta;
    if (pos < lo || pos > hi) {
        // Without UDS_WRAP a step past a limit is dropped whole, not shortened: on 0 to 10, a
        // delta of 5 at 8 leaves 8 and sends no scroll message.
        if (!(GetStyle() & UDS_WRAP)) {
            return;
        }
        // On 0 to 10, one step up from 10 wraps to 0.
        pos = pos < lo ? hi : lo;
    }
    m_nPos = pos;
    if (GetStyle() & UDS_SETBUDDYINT) {
        WriteBuddy();
    }
    if (CWnd* parent = GetParent()) {
        const UINT message = (GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        const LPARAM self = reinterpret_cast<LPARAM>(static_cast<CWnd*>(this));
        // m_nPos is already updated, so the parent can call GetPos for the full value; the message
        // carries only 16 bits.
        parent->SendMessage(message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_nPos)), self);
        parent->SendMessage(message, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(m_nPos)), self);
    }
}

void CSpinButtonCtrl::ReadBuddy() {
    if (!m_pBuddy) {
        return;
    }
    CString text;
    m_pBuddy->GetWindowText(text);
    // Thousands separators would stop the parse: "1,200" has to read as 1200, not 1.
    text.Remove(',');
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, m_nBase);
    // Text that does not start with a number leaves the position as it was.
    if (end != text.c_str()) {
        const int lo = std::min(m_nLower, m_nUpper);
        const int hi = std::max(m_nLower, m_nUpper);
        // A typed 150 on a range of 0 to 100 becomes 100.
        m_nPos = static_cast<int>(std::clamp<long>(v, lo, hi));
    }
}

void CSpinButtonCtrl::WriteBuddy() {
    if (!m_pBuddy) {
        return;
    }
    CString text;
    // 255 is written as "0xFF" in base 16 and as "255" otherwise; strtol in ReadBuddy accepts the
    // "0x" prefix in base 16.
    text.Format(m_nBase == 16 ? "0x%X" : "%d", m_nPos);
    m_pBuddy->SetWindowText(text);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
    m_nLower = nLower;
    m_nUpper = nUpper;
    // std::clamp needs its limits in order, so they are sorted first for a reversed range.
    m_nPos = std::clamp(m_nPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    lower = m_nLower;
    upper = m_nUpper;
}

DWORD CSpinButtonCtrl::GetRange() const {
    // The upper limit is in the low word and the lower one in the high word, each cut to 16 bits.
    return MAKELONG(static_cast<WORD>(m_nUpper), static_cast<WORD>(m_nLower));
}

int CSpinButtonCtrl::SetPos(int nPos) {
    const int old = m_nPos;
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    if (GetStyle() & UDS_SETBUDDYINT) {
        WriteBuddy();
    }
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    return GetPos32();
}

// Returns the number held here without reading the buddy, so typed text counts only after the next
// Step.
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
    if (lpbError) {
        *lpbError = FALSE;
    }
    return m_nPos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    CWnd* old = m_pBuddy;
    m_pBuddy = pWndBuddy;
    if (m_pBuddy && (GetStyle() & UDS_ALIGNRIGHT) && m_pBuddy->GetWidget() && GetWidget()) {
        // The up-down takes the right end of the buddy's place.
        QWidget* buddy = m_pBuddy->GetWidget();
        const int w = GetWidget()->width();
        // Copied before the buddy shrinks. For a buddy at x 10 with width 100 and an up-down 20
        // wide, the buddy keeps 80 and the up-down starts at 90.
        const QRect r = buddy->geometry();
        buddy->setGeometry(r.x(), r.y(), std::max(r.width() - w, 0), r.height());
        GetWidget()->setGeometry(r.right() + 1 - w, r.y(), w, r.height());
    }
    if (GetStyle() & UDS_SETBUDDYINT) {
        WriteBuddy();
    }
    return old;
}

int CSpinButtonCtrl::SetBase(int nBase) {
    const int old = m_nBase;
    // Another base is ignored, and the return value is the base in use before the call.
    if (nBase == 10 || nBase == 16) {
        m_nBase = nBase;
    }
    return old;
}
