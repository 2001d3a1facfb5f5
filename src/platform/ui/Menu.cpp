/*
 * Provides Windows-style menus on top of QMenu: an HMENU is a QMenu pointer under another type,
 * and a plain item is a QAction whose data holds the command ID. FindItem turns a position or an
 * ID into the action that the other methods read or change. Two maps lead from a QMenu back to its
 * CMenu, one for attached objects and one for wrappers that FromHandle makes on demand. Choices
 * come back through TrackPopupMenu for a popup, or through the callbacks given to AfxConnectMenu
 * for the submenus of a menu.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/ModalRun.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// Menu objects by handle: those attached by the system's code, and those the layer keeps for
// handles nobody attached (submenus), which live as long as their QMenu.
std::unordered_map<QMenu*, CMenu*>& Attached() {
    static std::unordered_map<QMenu*, CMenu*> map;
    return map;
}
std::unordered_map<QMenu*, std::unique_ptr<CMenu>>& Kept() {
    static std::unordered_map<QMenu*, std::unique_ptr<CMenu>> map;
    return map;
}

constexpr const char* kRadioProperty = "vxRadio";

// With MF_POPUP, nIDNewItem is a submenu's handle instead of a command ID. A separator returns
// early, without text, data or the other flags.
QAction* MakeAction(QMenu* menu, UINT nFlags, UINT_PTR nIDNewItem, const QString& text) {
    auto* action = new QAction(menu);
    if (nFlags & MF_SEPARATOR) {
        action->setSeparator(true);
        return action;
    }
    action->setText(text);
    if (nFlags & MF_POPUP) {
        QMenu* sub = reinterpret_cast<QMenu*>(nIDNewItem);
        if (sub) {
            sub->setTitle(text);
            action->setMenu(sub);
        }
    } else {
        action->setData(static_cast<uint>(nIDNewItem));
        // Only a checked item shows a mark: an item Qt takes as checkable would draw an empty
        // box, and would tick itself when chosen.
        action->setCheckable((nFlags & MF_CHECKED) != 0);
        action->setChecked((nFlags & MF_CHECKED) != 0);
    }
    action->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
    return action;
}

UINT ActionState(const QAction* a) {
    UINT state = 0;
    if (a->isChecked()) {
        state |= MF_CHECKED;
    }
    if (!a->isEnabled()) {
        state |= MF_GRAYED;
    }
    if (a->isSeparator()) {
        state |= MF_SEPARATOR;
    }
    if (a->menu()) {
        state |= MF_POPUP;
    }
    return state;
}

// Builds one level of a menu table into menu; returns the index after its end.
size_t BuildLevel(QMenu* menu, std::span<const MenuResource> items, size_t i) {
    // The flat table holds nested levels, each closed by an MFR_END entry that adds no item. With
    // File, Open, Save, end, Edit at 0 to 4, the popup at 0 calls this again with i = 1; that call
    // adds 1 and 2, meets the end at 3 and returns 4, so the outer level goes on with Edit.
    // Running out of entries ends a level too.
    while (i < items.size()) {
        const MenuResource& item = items[i++];
        if (item.flags & MFR_END) {
            return i;
        }
        const QString text = QString::fromUtf8(item.text ? item.text : "");
        if (item.flags & MF_POPUP) {
            auto* sub = new QMenu(text, menu);
            i = BuildLevel(sub, items, i);
            menu->addAction(MakeAction(menu, item.flags, reinterpret_cast<UINT_PTR>(sub), text));
        } else {
            menu->addAction(MakeAction(menu, item.flags, item.id, text));
        }
    }
    return i;
}

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

BOOL CMenu::CreateMenu() {
    return CreatePopupMenu();
}

BOOL CMenu::CreatePopupMenu() {
    DestroyMenu();
    Attach(reinterpret_cast<HMENU>(new QMenu()));
    // Attach clears m_bOwned, so it is set afterwards; in the other order DestroyMenu would not
    // delete the QMenu.
    m_bOwned = TRUE;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    const auto items = FindMenuResource(nIDResource);
    if (items.empty()) {
        return FALSE;
    }
    CreateMenu();
    BuildLevel(GetQMenu(), items, 0);
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) {
        return FALSE;
    }
    // Detach clears the flag and the handle, so both are read first. Detaching before the delete
    // also keeps a dead QMenu out of Attached(). A menu that was merely attached is let go, not
    // deleted.
    const BOOL owned = m_bOwned;
    QMenu* menu = GetQMenu();
    Detach();
    if (owned) {
        delete menu;
    }
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (!hMenu) {
        return FALSE;
    }
    m_hMenu = hMenu;
    m_bOwned = FALSE;
    Attached()[GetQMenu()] = this;
    return TRUE;
}

// Ownership leaves with the handle: afterwards ~CMenu no longer deletes the QMenu, even one that
// CreatePopupMenu made.
HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    if (h) {
        Attached().erase(GetQMenu());
    }
    m_hMenu = nullptr;
    m_bOwned = FALSE;
    return h;
}

// An attached object comes first. Otherwise the wrapper made on the first call is returned again,
// and it stays valid until the QMenu is destroyed.
CMenu* CMenu::FromHandle(HMENU hMenu) {
    QMenu* menu = reinterpret_cast<QMenu*>(hMenu);
    if (!menu) {
        return nullptr;
    }
    if (auto it = Attached().find(menu); it != Attached().end()) {
        return it->second;
    }
    auto& kept = Kept();
    if (auto it = kept.find(menu); it != kept.end()) {
        return it->second.get();
    }
    auto wrapper = std::make_unique<CMenu>();
    wrapper->m_hMenu = hMenu;
    CMenu* result = wrapper.get();
    kept.emplace(menu, std::move(wrapper));
    QObject::connect(menu, &QObject::destroyed, [menu]() {
        auto it = Kept().find(menu);
        if (it != Kept().end()) {
            // Cleared first because erasing runs ~CMenu, which would otherwise work on the handle
            // of a QMenu that is being destroyed.
            it->second->m_hMenu = nullptr;
            Kept().erase(it);
        }
    });
    return result;
}

// By position, only this menu's own items count; a position of -1 becomes a huge UINT and finds
// nothing. By command, the search goes depth first through the submenus and the first match wins.
// A submenu's entry matches no ID itself, and separators are skipped because their missing data
// would read as 0.
QAction* CMenu::FindItem(UINT nItem, UINT nFlags) const {
    QMenu* menu = GetQMenu();
    if (!menu) {
        return nullptr;
    }
    const auto actions = menu->actions();
    if (nFlags & MF_BYPOSITION) {
        return nItem < static_cast<UINT>(actions.size()) ? actions[static_cast<int>(nItem)]
                                                         : nullptr;
    }
    for (QAction* a : actions) {
        if (a->menu()) {
            if (QAction* found = CMenu::FromHandle(reinterpret_cast<HMENU>(a->menu()))
                                     ->FindItem(nItem, nFlags)) {
                return found;
            }
        } else if (!a->isSeparator() && a->data().toUInt() == nItem) {
            return a;
        }
    }
    return nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    QMenu* menu = GetQMenu();
    if (!menu) {
        return FALSE;
    }
    menu->addAction(MakeAction(menu, nFlags, nIDNewItem, ToQString(lpszNewItem)));
    return TRUE;
}

// By position, a number past the end appends: in a menu of 3, both 3 and -1 put the item last. An
// unknown command ID fails instead.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    QMenu* menu = GetQMenu();
    if (!menu) {
        return FALSE;
    }
    QAction* before = FindItem(nPosition, nFlags & MF_BYPOSITION);
    if (!before && !(nFlags & MF_BYPOSITION)) {
        return FALSE;
    }
    QAction* action = MakeAction(menu, nFlags & ~MF_BYPOSITION, nIDNewItem, ToQString(lpszNewItem));
    // A neighbour found by command may sit in a submenu, so the insertion goes to the menu that is
    // its parent.
    QMenu* owner = before ? qobject_cast<QMenu*>(before->parent()) : menu;
    (owner ? owner : menu)->insertAction(before, action);
    return TRUE;
}

// Changes the QAction in place, so its position and connections remain. The state is set anew from
// nFlags: a checked item loses its tick unless MF_CHECKED is passed again.
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    QAction* a = FindItem(nPosition, nFlags & MF_BYPOSITION);
    if (!a) {
        return FALSE;
    }
    const QString text = ToQString(lpszNewItem);
    a->setSeparator((nFlags & MF_SEPARATOR) != 0);
    a->setText(text);
    if (nFlags & MF_POPUP) {
        a->setMenu(reinterpret_cast<QMenu*>(nIDNewItem));
    } else {
        a->setData(static_cast<uint>(nIDNewItem));
    }
    a->setCheckable((nFlags & MF_CHECKED) != 0);
    a->setChecked((nFlags & MF_CHECKED) != 0);
    a->setEnabled(!(nFlags & (MF_GRAYED | MF_DISABLED)));
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    QAction* a = FindItem(nPosition, nFlags);
    if (!a) {
        return FALSE;
    }
    if (auto* owner = qobject_cast<QMenu*>(a->parent())) {
        owner->removeAction(a);
    } else if (GetQMenu()) {
        GetQMenu()->removeAction(a);
    }
    if (a->menu() && a->menu()->parent() == a->parent()) {
        a->menu()->setParent(nullptr); // a removed popup stays alive for its handle
    }
    // Deferred, because the removal may be running inside a signal of this very action.
    a->deleteLater();
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    QAction* a = FindItem(nPosition, nFlags);
    if (!a) {
        return FALSE;
    }
    // Read first: after RemoveMenu the position may name another item. For a plain item it is null
    // and the delete does nothing.
    QMenu* sub = a->menu();
    RemoveMenu(nPosition, nFlags);
    delete sub;
    return TRUE;
}

int CMenu::GetMenuItemCount() const {
    return GetQMenu() ? static_cast<int>(GetQMenu()->actions().size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    QAction* a = FindItem(static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!a) {
        return 0;
    }
    if (a->menu()) {
        return static_cast<UINT>(-1);
    }
    return a->isSeparator() ? 0 : a->data().toUInt();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    QAction* a = FindItem(static_cast<UINT>(nPos), MF_BYPOSITION);
    return a && a->menu() ? FromHandle(reinterpret_cast<HMENU>(a->menu())) : nullptr;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    QAction* a = FindItem(nIDItem, nFlags);
    rString = a ? FromQString(a->text()) : CString();
    return rString.GetLength();
}

// The -1 for a missing item has every bit set, so callers must compare with it before testing a
// flag such as MF_CHECKED.
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    QAction* a = FindItem(nID, nFlags);
    return a ? ActionState(a) : static_cast<UINT>(-1);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    QAction* a = FindItem(nIDCheckItem, nCheck & MF_BYPOSITION);
    if (!a) {
        return static_cast<UINT>(-1);
    }
    const UINT old = a->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    a->setProperty(kRadioProperty, false);
    // Checkable only while checked: an unchecked item Qt takes as checkable draws an empty box.
    a->setCheckable((nCheck & MF_CHECKED) != 0);
    a->setChecked((nCheck & MF_CHECKED) != 0);
    return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    QAction* a = FindItem(nIDEnableItem, nEnable & MF_BYPOSITION);
    if (!a) {
        return static_cast<UINT>(-1);
    }
    const UINT old = a->isEnabled() ? MF_ENABLED : MF_GRAYED;
    a->setEnabled(!(nEnable & (MF_GRAYED | MF_DISABLED)));
    return old;
}

// With 100 to 102 and nIDItem 101, item 101 gets the mark and 100 and 102 lose theirs. Numbers
// without an item are passed over, and the result is TRUE only if nIDItem itself was found.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    BOOL found = FALSE;
    for (UINT i = nIDFirst; i <= nIDLast; ++i) {
        if (QAction* a = FindItem(i, nFlags)) {
            a->setCheckable(i == nIDItem);
            a->setChecked(i == nIDItem);
            found |= i == nIDItem;
        }
    }
    return found;
}

void CMenu::SetItemRadio(UINT nPos, BOOL bOn) {
    if (QAction* a = FindItem(nPos, MF_BYPOSITION)) {
        // A radio mark is a check shown as a bullet; Qt draws exclusive actions that way.
        if (!a->actionGroup()) {
            auto* group = new QActionGroup(a);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
            group->addAction(a);
        }
        a->setCheckable(bOn != FALSE);
        a->setChecked(bOn != FALSE);
    }
}

void CMenu::SetItemText(UINT nPos, LPCSTR lpszText) {
    if (QAction* a = FindItem(nPos, MF_BYPOSITION)) {
        a->setText(ToQString(lpszText));
    }
}

// The bar shows the menu's own actions, not copies: later changes to them appear in the bar, and
// they vanish from it when the QMenu that owns them is deleted.
void CMenu::FillMenuBar(QMenuBar* bar) const {
    if (QMenu* menu = GetQMenu()) {
        for (QAction* a : menu->actions()) {
            bar->addAction(a);
        }
    }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
    QMenu* menu = GetQMenu();
    if (!menu) {
        return FALSE;
    }
    // The menu takes the mouse as a modal window does: a drag ends before the menu runs.
    AfxCancelModes();
    // Sent, not posted, so that the window can update the items before they are shown.
    if (pWnd) {
        pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
    }
    QAction* chosen = menu->exec(QPoint(x, y));
    const UINT id = chosen && !chosen->menu() ? chosen->data().toUInt() : 0;
    // The caller gets the ID, 0 if the menu was dismissed, and no WM_COMMAND follows. Without this
    // flag the command is posted and runs after this call, and the result is TRUE even if nothing
    // was chosen.
    if (nFlags & TPM_RETURNCMD) {
        return static_cast<BOOL>(id);
    }
    if (id != 0 && pWnd && !(nFlags & TPM_NONOTIFY)) {
        pWnd->PostMessage(WM_COMMAND, id, 0);
    }
    return TRUE;
}

// Covers the submenus present now, at every depth; plain items directly in menu are not connected.
// A second call for the same menu would connect again and run the callbacks twice per event. The
// lambdas hold copies of the callbacks, and the connections end when context is destroyed.
void AfxConnectMenu(QMenu* menu, QObject* context, const std::function<void(CMenu* popup)>& onShow,
                    const std::function<void(UINT nID)>& onCommand,
                    const std::function<void(UINT nID)>& onHover) {
    for (QAction* a : menu->actions()) {
        QMenu* sub = a->menu();
        if (!sub) {
            continue;
        }
        QObject::connect(sub, &QMenu::aboutToShow, context, [sub, onShow]() {
            // A menu opened from the bar (a click, Alt and a key) takes the mouse too.
            AfxCancelModes();
            onShow(CMenu::FromHandle(reinterpret_cast<HMENU>(sub)));
        });
        // A submenu's choice also reaches its parent menus: take only this menu's own items.
        QObject::connect(sub, &QMenu::triggered, context, [sub, onCommand](QAction* action) {
            // For an item in File > Recent, Qt emits triggered on both Recent and File; its parent
            // is Recent, so only that connection passes it on and the command runs once.
            if (action->parent() == sub && !action->menu() && !action->isSeparator()) {
                onCommand(action->data().toUInt());
            }
        });
        if (onHover) {
            // The item pointed at, 0 for a submenu or a separator and when the menu closes.
            QObject::connect(sub, &QMenu::hovered, context, [sub, onHover](QAction* action) {
                if (action->parent() == sub) {
                    onHover(action->menu() || action->isSeparator() ? 0 : action->data().toUInt());
                }
            });
            QObject::connect(sub, &QMenu::aboutToHide, context, [onHover]() { onHover(0); });
        }
        AfxConnectMenu(sub, context, onShow, onCommand, onHover);
    }
}
