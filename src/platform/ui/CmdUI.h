// One user-interface item (menu item, bar button, bar control, status pane) while its update
// handler runs: the handler enables, checks or relabels it through this object.
#pragma once

#include "platform/ui/CmdTarget.h"

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;    // set for a menu item
    CMenu* m_pSubMenu = nullptr; // set when the item opens a submenu
    CWnd* m_pOther = nullptr;    // set for a control or bar
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target chain for an update handler. When none enabled the item and the item
    // has no command handler either, it is disabled (bDisableIfNoHandler).
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};
