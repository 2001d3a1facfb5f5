/*
 * Keeps a row of text panes as Qt labels on a QStatusBar, with each pane's id, style, width and
 * text held beside its label in m_panes. SetIndicators rebuilds that list, and the other methods
 * address a pane by its index in it. A change of text or style goes into the stored pane first and
 * reaches the label through ShowPane. In a command update OnUpdateCmdUI offers the panes after the
 * first to the frame's handlers through a PaneCmdUI, whose calls come back as SetPaneText and
 * SetPaneStyle.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// While an update handler runs for a pane: enabling shows its text, disabling blanks it.
class PaneCmdUI : public CCmdUI {
public:
    explicit PaneCmdUI(CStatusBar* bar) : m_bar(bar) {}
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        // Only the disabled bit is replaced, so the pane keeps its other style bits; SetCheck does
        // the same with the pop-out bit.
        UINT style = m_bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        m_bar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override {
        UINT style = m_bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        m_bar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCSTR lpszText) override {
        m_bar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }

private:
    CStatusBar* m_bar;
};

} // namespace

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

// The style word carries two things: the upper 16 bits are window styles, the lower 16 the bar's
// own. 0x50008000 splits into 0x50000000 for the widget and 0x8000 for m_dwBarStyle.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!pParentWnd || !pParentWnd->GetWidget()) {
        return FALSE;
    }
    auto* bar = new QStatusBar(pParentWnd->GetWidget());
    bar->setSizeGripEnabled(true);
    AttachWidget(bar, pParentWnd, nID, dwStyle & 0xFFFF0000);
    m_dwBarStyle = dwStyle & 0xFFFF;
    AttachToFrame(pParentWnd);
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    auto* bar = qobject_cast<QStatusBar*>(GetWidget());
    if (!bar) {
        return FALSE;
    }
    // The bar is the parent of the old labels, so clearing the vector alone would leave them on
    // it.
    for (Pane& p : m_panes) {
        bar->removeWidget(p.label);
        delete p.label;
    }
    m_panes.clear();
    BOOL ok = TRUE;
    const QFontMetrics metrics(bar->font());
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i],
                  i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL,
                  0,
                  {},
                  new QLabel(bar)};
        if (pane.id != ID_SEPARATOR) {
            CString text;
            // An id without a string makes the result FALSE, but its pane is still added, empty
            // and with width 0, so that the indexes keep matching lpIDArray.
            if (text.LoadString(pane.id)) {
                pane.text = text;
                // A string 30 pixels wide gives a pane at least 38 wide; a later, longer text can
                // still widen the label.
                pane.width = metrics.horizontalAdvance(ToQString(text)) + 8;
            } else {
                ok = FALSE;
            }
        }
        if (i == 0) {
            bar->addWidget(pane.label, 1);
        } else {
            pane.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pane.label->setMinimumWidth(pane.width);
            pane.label->setAlignment(Qt::AlignCenter);
            bar->addPermanentWidget(pane.label);
        }
        m_panes.push_back(pane);
        ShowPane(m_panes.back());
    }
    return ok;
}

// The stored text is left alone here, so a pane that was disabled shows its old text again once
// the bit is cleared.
void CStatusBar::ShowPane(Pane& pane) {
    // A pane whose text is only blanks (a width template) shows nothing.
    const bool disabled = (pane.style & SBPS_DISABLED) != 0;
    pane.label->setText(disabled                                   ? QString()
                        : ToQString(pane.text).trimmed().isEmpty() ? QString()
                                                                   : ToQString(pane.text));
}

// Gives the first match, so of several panes with the same id, such as separators, only the lowest
// index is found.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == nIDFind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return FALSE;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.text = lpszNewText ? lpszNewText : "";
    ShowPane(pane);
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text
                                              : CString();
}

// An index out of range leaves the three outputs untouched, so the caller must set them
// beforehand.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = cxWidth;
    // A stretching pane takes the width left over, so its width is stored but not forced on the
    // label.
    if (!(nStyle & SBPS_STRETCH)) {
        pane.label->setMinimumWidth(cxWidth);
    }
    ShowPane(pane);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex >= 0 && nIndex < GetCount()) {
        m_panes[static_cast<size_t>(nIndex)].style = nStyle;
        ShowPane(m_panes[static_cast<size_t>(nIndex)]);
    }
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    PaneCmdUI state(this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // Starts at 1 because pane 0 holds messages and has no update handler. The count is read again
    // at each turn, as a handler can change the panes.
    for (int i = 1; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)].id;
        // Panes without a handler keep their state.
        state.DoUpdate(pTarget, FALSE);
    }
}
