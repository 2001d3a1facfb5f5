// A menu over a QMenu: items are QActions whose data is the command id; a popup item holds
// its submenu. The menu bar of a frame shows the actions of its top-level menu.
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/UiDefs.h"

#include <functional>

class CWnd;
class QMenu;
class QMenuBar;
class QAction;
class QObject;

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return this ? m_hMenu : nullptr; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // From the menu table registered under the id (ResourceTables.h).
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    // The menu object of a handle: the one attached to it, or one kept for the handle.
    static CMenu* FromHandle(HMENU hMenu);

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);

    int GetMenuItemCount() const;
    // The command id at a position: -1 (as UINT) for a popup, 0 for a separator.
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // Return the previous state (MF_CHECKED / MF_GRAYED), or -1 (as UINT) when not found.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);

    // Shows the menu at a screen point, taking the mouse from the window holding it (as every
    // menu that opens does). WM_INITMENUPOPUP goes to the owner first, so a frame
    // updates the items; the chosen command is posted to the owner as WM_COMMAND, or
    // returned with TPM_RETURNCMD (0 when nothing was chosen).
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Layer use.
    QMenu* GetQMenu() const { return reinterpret_cast<QMenu*>(m_hMenu); }
    void SetItemRadio(UINT nPos, BOOL bOn);
    void SetItemText(UINT nPos, LPCSTR lpszText);
    void FillMenuBar(QMenuBar* bar) const;

private:
    QAction* FindItem(UINT nItem, UINT nFlags) const;
    BOOL m_bOwned = FALSE;
};

// Connects the popups of a menu tree: onShow as each opens (once the window holding the mouse
// has lost it), onCommand for each item chosen,
// onHover (when given) with the item pointed at. The connections end with the context object.
void AfxConnectMenu(QMenu* menu, QObject* context, const std::function<void(CMenu* popup)>& onShow,
                    const std::function<void(UINT nID)>& onCommand,
                    const std::function<void(UINT nID)>& onHover = nullptr);
