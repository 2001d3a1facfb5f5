/*
 * Builds a control bar from a dialog template and ties its controls to the frame it is docked in.
 * Create makes the window, then the controls, and then sends WM_INITDIALOG for the first data
 * load. Commands and notifications are offered to the bar first and go on to m_pDockSite if it
 * leaves them. OnUpdateCmdUI lets the target frame's handlers set the state of the controls.
 */
#include "platform/ui/DialogBar.h"

#include "platform/base/MulDiv.h"
#include "platform/ui/Button.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/Static.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    const DialogTemplate* dlg = FindDialogTemplate(nIDTemplate);
    if (!dlg || !pParentWnd) {
        return FALSE;
    }
    const CSize units = AfxDialogBaseUnits(dlg->fontName, dlg->pointSize);
    // Dialog units become pixels: at base units of 6 by 12, a 200 by 20 template gives 300 by 30.
    m_sizeDefault = CSize(MulDiv(dlg->cx, units.cx, 4), MulDiv(dlg->cy, units.cy, 8));
    // The low word of nStyle holds the bar's own CBRS flags and the high word the window style. It
    // is stored before CalcFixedLayout is called, as the alignment bits are read there.
    m_dwBarStyle = nStyle & 0xFFFF;
    const DWORD style = (nStyle & 0xFFFF0000) | WS_CHILD;
    if (!CWnd::Create(nullptr, nullptr, style & ~WS_VISIBLE, CRect(CPoint(0, 0), m_sizeDefault),
                      pParentWnd, nID)) {
        return FALSE;
    }
    GetWidget()->setFont(AfxTemplateFont(dlg->fontName, dlg->pointSize));
    // A bar that fixes its own size (CalcFixedLayout) gets that size, not the template's.
    const CSize fixed =
        CalcFixedLayout(TRUE, (m_dwBarStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0);
    GetWidget()->setFixedSize(fixed.cx, fixed.cy);
    m_controls = AfxCreateTemplateControls(*dlg, this, units);
    // The window was created without WS_VISIBLE so that it is not shown half built. The bit is put
    // back before the bar joins the frame, and the widget is shown last.
    m_dwStyle |= style & WS_VISIBLE;
    AttachToFrame(pParentWnd);
    for (const auto& control : m_controls) {
        InstallItemTip(control.get());
    }
    // Sent once the controls exist, because the handler loads data into them.
    SendMessage(WM_INITDIALOG);
    if (style & WS_VISIBLE) {
        GetWidget()->show();
    }
    return TRUE;
}

LRESULT CDialogBar::HandleInitDialog(WPARAM, LPARAM) {
    UpdateData(FALSE);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL) {
    return m_sizeDefault;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CControlBar::OnCommand(wParam, lParam)) {
        return TRUE;
    }
    // What the bar leaves goes to the frame, as a command of the control's id.
    return m_pDockSite && m_pDockSite->SendMessage(WM_COMMAND, wParam, lParam) != 0;
}

// With a dock site the result is TRUE whatever the frame did; its answer is in *pResult.
BOOL CDialogBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (CControlBar::OnNotify(wParam, lParam, pResult)) {
        return TRUE;
    }
    if (!m_pDockSite) {
        return FALSE;
    }
    *pResult = m_pDockSite->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    QWidget* widget = GetWidget();
    if (!widget) {
        return;
    }
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        CWnd* control = CWnd::FromWidget(child);
        const UINT id = control ? static_cast<UINT>(control->GetDlgCtrlID()) : 0;
        // findChildren also returns nested widgets, so the parent test keeps just the bar's own
        // controls. Ids of 0 or -1 (in 16 or 32 bits) identify no command, and static texts have
        // no state to update.
        if (!control || control->GetParent() != this || id == 0 || id == 0xFFFF ||
            id == static_cast<UINT>(-1) || dynamic_cast<CStatic*>(control)) {
            continue;
        }
        CCmdUI state;
        state.m_nID = id;
        state.m_pOther = control;
        // Push buttons without a handler are disabled, as menu items are; other controls keep
        // their state unless a handler says otherwise.
        const auto* button = dynamic_cast<CButton*>(control);
        // The low four bits give the kind of button. 0xFF matches none of the kinds below, so a
        // control that is no button is not disabled for want of a handler.
        const UINT kind = button ? (button->GetButtonStyle() & 0x0F) : 0xFF;
        const bool push = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW;
        state.DoUpdate(pTarget, bDisableIfNoHandler && push);
    }
}
