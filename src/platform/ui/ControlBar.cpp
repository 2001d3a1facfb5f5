/*
 * Ties a bar's widget to the frame it docks in. AttachToFrame climbs the parents to the nearest
 * CFrameWnd and registers the bar there, and OnDestroy takes it out again; in between, m_pDockSite
 * is how FlyByPrompt reaches the status bar. Sizes come from the widget's size hint unless a
 * derived bar overrides the layout.
 */
#include "platform/ui/ControlBar.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Shows an item's prompt in the frame's status bar while the pointer is over it.
class FlyByPrompt : public QObject {
public:
    FlyByPrompt(QWidget* item, CControlBar* bar, UINT id)
        : QObject(item), m_bar(bar), m_barWidget(bar->GetWidget()), m_id(id) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A closing frame lets go of its bars before their widgets go: events that reach an
        // item in between find no bar.
        if (!m_barWidget || CWnd::FromWidget(m_barWidget) != m_bar) {
            return false;
        }
        CFrameWnd* frame = m_bar->m_pDockSite;
        if (!frame || !(m_bar->GetBarStyle() & CBRS_FLYBY)) {
            return false;
        }
        if (event->type() == QEvent::Enter) {
            frame->SetMessageText(m_id);
        } else if (event->type() == QEvent::Leave) {
            frame->SetIdleMessage();
        }
        // False in all cases, so the item still gets its own enter and leave events.
        return false;
    }

private:
    CControlBar* m_bar;
    // Becomes null when the bar's widget is deleted; m_bar is dereferenced only after this and the
    // FromWidget lookup agree that it is still the bar.
    QPointer<QWidget> m_barWidget;
    UINT m_id;
};

} // namespace

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    const QWidget* w = GetWidget();
    return w ? CSize(w->sizeHint().width(), w->sizeHint().height()) : CSize();
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwBarStyle = dwStyle;
}

void CControlBar::AttachToFrame(CWnd* pParentWnd) {
    for (CWnd* w = pParentWnd; w; w = w->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(w)) {
            m_pDockSite = frame;
            frame->AddControlBar(this);
            return;
        }
    }
}

void CControlBar::OnDestroy() {
    // Leaves the frame before the base handling, so the frame keeps no pointer to a dying bar.
    // Clearing the link makes a second call harmless.
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

BOOL CControlBar::IsVisible() const {
    // Hidden with its place in the frame: the bar's holder is what the frame shows or hides.
    const QWidget* w = GetWidget();
    if (!w) {
        return FALSE;
    }
    const auto* holder = qobject_cast<const QToolBar*>(w->parentWidget());
    // isHidden tells only of an explicit hide, so a bar in a frame not yet shown already counts as
    // visible.
    return holder ? !holder->isHidden() && !w->isHidden() : !w->isHidden();
}

void CControlBar::SetWindowText(LPCSTR lpszString) {
    CWnd::SetWindowText(lpszString);
    if (QWidget* w = GetWidget(); w && qobject_cast<QToolBar*>(w->parentWidget())) {
        w->parentWidget()->setWindowTitle(ToQString(lpszString));
    }
}

void CControlBar::InstallItemTip(CWnd* pItem) {
    QWidget* widget = pItem ? pItem->GetWidget() : nullptr;
    const UINT id = pItem ? static_cast<UINT>(pItem->GetDlgCtrlID()) : 0;
    CString text;
    if (!widget || id == 0 || id == 0xFFFF || !text.LoadString(id)) {
        return;
    }
    const int nl = text.Find('\n');
    // For "Open a file\nOpen" nl is 11 and the tooltip is Mid(12), "Open". CBRS_TOOLTIPS is read
    // only now, so the style must be set before; CBRS_FLYBY is read at each event.
    if ((m_dwBarStyle & CBRS_TOOLTIPS) && nl >= 0) {
        widget->setToolTip(ToQString(text.Mid(nl + 1)));
    }
    widget->installEventFilter(new FlyByPrompt(widget, this, id));
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
    const QColor face =
        GetWidget() ? GetWidget()->palette().color(QPalette::Button) : Qt::lightGray;
    RECT box;
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(&box, RGB(face.red(), face.green(), face.blue()));
    return TRUE;
}

LRESULT CControlBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // Fills by this class's own rule, whatever handler a derived bar has; wParam carries the
        // device context.
        return dc ? CControlBar::OnEraseBkgnd(dc) : 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode) {
    // The length is not used. LM_STRETCH | LM_HORZ gives TRUE, TRUE, but LM_HORZDOCK alone gives
    // FALSE, FALSE.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}
