/*
 * Carries one user-interface item through its update. DoUpdate sends the object as pExtra to the
 * target's handler, whose calls change the menu item at m_nIndex or, without a menu, the control
 * in m_pOther. Two flags in the object bring back what the handler decided.
 */
#include "platform/ui/CmdUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

LRESULT AfxUpdateHandled(const AFX_MSGARGS& a) {
    // ContinueRouting makes this 0, which DispatchToMap takes as the sign to look for another
    // handler.
    return !static_cast<CCmdUI*>(a.pExtra)->m_bContinueRouting;
}

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    } else if (m_pOther) {
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (auto* button = dynamic_cast<CButton*>(m_pOther)) {
        // Through the button's window, so that a button drawing its own check hears of it.
        button->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu) {
        m_pMenu->SetItemRadio(m_nIndex, bOn);
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCSTR lpszText) {
    if (m_pMenu) {
        m_pMenu->SetItemText(m_nIndex, lpszText);
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (!pTarget) {
        return FALSE;
    }
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // Tests the flag, not the handled result: a handler that only set a check leaves enabling to
    // the command lookup, while one that called Enable(FALSE) keeps its choice.
    if (bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
