#include "platform/ui/ControlBar.h"

#include "platform/ui/FrameWnd.h"

#include <QtWidgets/QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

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
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}
