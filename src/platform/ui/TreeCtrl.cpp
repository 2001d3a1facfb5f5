/*
 * Shows a tree of items in a QTreeWidget and reports selection, expansion and deletion to the
 * parent as TVN_ notifications. A handle is the address of its QTreeWidgetItem, and m_pCurrent,
 * not Qt's current item, is the selection that counts. A user's selection reaches
 * OnCurrentChanged, which undoes Qt's change and runs SelectItem, as program calls do. m_bApplying
 * marks the control's own changes, whose Qt signals are ignored. Since a handler may delete items
 * or the widget, SelectItem, RunExpansion and DeleteItem check Tree and IsAlive again after asking
 * or telling the parent.
 */
#include "platform/ui/TreeCtrl.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/QtText.h"

#include <algorithm>
#include <cstring>

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// Item data and the two image numbers are stored in the item itself, in column 0 under these
// roles, so they go when the item goes.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;

QTreeWidgetItem* Item(HTREEITEM h) {
    return reinterpret_cast<QTreeWidgetItem*>(h);
}

HTREEITEM Handle(QTreeWidgetItem* item) {
    return reinterpret_cast<HTREEITEM>(item);
}

// These values are markers, not addresses, and must not be dereferenced as items.
bool IsSpecial(HTREEITEM h) {
    return h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT;
}

// A real item handle, or null for null and the special values.
QTreeWidgetItem* Real(HTREEITEM h) {
    return h && !IsSpecial(h) ? Item(h) : nullptr;
}

// True also when item is root itself. A null item gives false, as the walk up the parents never
// starts.
bool Contains(const QTreeWidgetItem* root, const QTreeWidgetItem* item) {
    for (const QTreeWidgetItem* p = item; p; p = p->parent()) {
        if (p == root) {
            return true;
        }
    }
    return false;
}

// The widget of a tree: it tells its window what caused a change of the selection while it
// handles an input event, and lets the window choose the first selection on focus.
class TreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    bool quiet = false; // Qt's own selection on focus is being undone

protected:
    void mousePressEvent(QMouseEvent* e) override {
        WithCause(TVC_BYMOUSE, [&] { QTreeWidget::mousePressEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        WithCause(TVC_BYMOUSE, [&] { QTreeWidget::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        WithCause(TVC_BYMOUSE, [&] { QTreeWidget::mouseDoubleClickEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        WithCause(TVC_BYKEYBOARD, [&] { QTreeWidget::keyPressEvent(e); });
    }
    void focusInEvent(QFocusEvent* e) override {
        // Runs before Qt's own handling, so that a tree without a selection gets its first item
        // through SelectItem, with the parent asked, rather than by Qt's choice.
        if (CTreeCtrl* tree = Owner()) {
            tree->OnFocusGained();
        }
        // Qt may make an item current by itself when the view gains focus. While quiet is set,
        // OnCurrentChanged only restores the selection and asks nobody.
        quiet = true;
        QTreeWidget::focusInEvent(e);
        quiet = false;
    }

private:
    CTreeCtrl* Owner() { return dynamic_cast<CTreeCtrl*>(CWnd::FromWidget(this)); }

    template <typename F>
    void WithCause(UINT cause, F handle) {
        // Handling the event can notify the parent, which may destroy this widget. The guarded
        // pointer turns null then, and the window isn't looked up through a dead object.
        QPointer<TreeWidget> self(this);
        if (CTreeCtrl* tree = Owner()) {
            tree->SetInputCause(cause);
        }
        handle();
        CTreeCtrl* tree = self ? Owner() : nullptr;
        if (tree) {
            // Resets a cause that the event didn't use up, so that a later selection by the
            // program isn't reported as made by mouse or keyboard.
            tree->SetInputCause(TVC_UNKNOWN);
            // Qt selects what was clicked even when the parent refused the change.
            tree->ShowSelection();
        }
    }
};

QTreeWidget* Tree(const CWnd* w) {
    return qobject_cast<QTreeWidget*>(w->GetWidget());
}

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* tree = new TreeWidget(pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // Names are shown whole: the column grows with the widest item shown and the tree scrolls
    // sideways, rather than cutting names to the control's width.
    tree->setTextElideMode(Qt::ElideNone);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setRootIsDecorated((dwStyle & TVS_LINESATROOT) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(tree, pParentWnd, nID, dwStyle);
    // Must follow AttachWidget: ConnectWidget looks the tree up through GetWidget and does nothing
    // without it.
    ConnectWidget();
    tree->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CTreeCtrl::ConnectWidget() {
    QTreeWidget* tree = Tree(this);
    if (!tree) {
        return;
    }
    QObject::connect(tree, &QTreeWidget::currentItemChanged, Bridge(),
                     [this](QTreeWidgetItem* current) { OnCurrentChanged(current); });
    // Serves expansions that start in Qt, such as a click on a branch. Those made by RunExpansion
    // also raise the signal, but arrive with m_bApplying set and stop here, so the parent isn't
    // asked twice.
    const auto expansion = [this](QTreeWidgetItem* item, bool expand) {
        if (m_bApplying) {
            return;
        }
        // Qt has changed the item already: the parent's refusal puts it back.
        if (!RunExpansion(item, expand) && IsAlive(item)) {
            // The reversal raises the opposite signal, which must not be taken for a new request.
            m_bApplying = true;
            item->setExpanded(!expand);
            m_bApplying = false;
        }
    };
    QObject::connect(tree, &QTreeWidget::itemExpanded, Bridge(),
                     [expansion](QTreeWidgetItem* item) { expansion(item, true); });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, Bridge(),
                     [expansion](QTreeWidgetItem* item) { expansion(item, false); });
}

// Called by the widget before Qt handles the focus. The selection comes first and NM_SETFOCUS
// after it, provided the widget still exists, as the parent is notified by both steps.
void CTreeCtrl::OnFocusGained() {
    if (!m_pCurrent) {
        if (HTREEITEM first = GetRootItem()) {
            SelectItem(first);
        }
    }
    if (GetWidget()) {
        NMHDR nm{};
        nm.code = NM_SETFOCUS;
        NotifyParent(&nm);
    }
}

// Makes Qt show what m_pCurrent says, the selected item or none. It sends no notifications, so it
// serves both to undo a refused change and to carry out an accepted one.
void CTreeCtrl::ShowSelection() {
    QTreeWidget* tree = Tree(this);
    if (!tree) {
        return;
    }
    m_bApplying = true;
    if (m_pCurrent) {
        tree->setCurrentItem(static_cast<QTreeWidgetItem*>(m_pCurrent));
    } else {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }
    m_bApplying = false;
}

// Takes a change that Qt has already made. For example, with A selected and B clicked, Qt moves to
// B, ShowSelection goes back to A, and SelectItem then asks the parent about B as if nothing had
// moved.
void CTreeCtrl::OnCurrentChanged(void* current) {
    QTreeWidget* tree = Tree(this);
    if (m_bApplying || !tree || current == m_pCurrent) {
        return;
    }
    auto* widget = dynamic_cast<TreeWidget*>(tree);
    const bool quiet = widget && widget->quiet;
    // The cause is taken out before anything else runs and handed to SelectItem below; for a quiet
    // change it is dropped.
    const UINT cause = std::exchange(m_nCause, TVC_UNKNOWN);
    // The selection shows as it was until the parent agrees.
    ShowSelection();
    if (!quiet) {
        SetInputCause(cause);
        SelectItem(Handle(static_cast<QTreeWidgetItem*>(current)));
    }
}

// Looks for the address among the tree's present items and doesn't dereference the argument, so it
// can be asked about an item that may have been deleted. It walks the tree, so its cost grows with
// the number of items.
bool CTreeCtrl::IsAlive(const void* item) const {
    QTreeWidget* tree = Tree(this);
    if (!tree || !item) {
        return false;
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (*it == item) {
            return true;
        }
    }
    return false;
}

// Null clears the selection; the special TVI_ values are refused. Selecting the current item again
// only refreshes the display and notifies nobody. Otherwise the order is: ask with
// TVN_SELCHANGING, open collapsed ancestors, store and show the new item, then tell with
// TVN_SELCHANGED.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    // Taken before the early returns, so that no exit leaves a cause behind for the next
    // selection.
    const UINT cause = std::exchange(m_nCause, TVC_UNKNOWN);
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    if (!tree || (hItem && !item)) {
        return FALSE;
    }
    if (item == m_pCurrent) {
        ShowSelection();
        return TRUE;
    }
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_SELCHANGING;
    nm.action = cause;
    // The old and new items are described before the change, while the old one is still marked
    // selected and the new one isn't.
    const HTREEITEM old = GetSelectedItem();
    nm.itemOld = TVITEM{
        TVIF_HANDLE | TVIF_PARAM | TVIF_STATE, old, GetItemState(old, ~0u), 0, nullptr, 0, 0, 0, 0,
        static_cast<LPARAM>(GetItemData(old))};
    nm.itemNew = TVITEM{TVIF_HANDLE | TVIF_PARAM | TVIF_STATE,
                        hItem,
                        GetItemState(hItem, ~0u),
                        0,
                        nullptr,
                        0,
                        0,
                        0,
                        0,
                        static_cast<LPARAM>(GetItemData(hItem))};
    if (NotifyParent(&nm.hdr) != 0 || !Tree(this) || (item && !IsAlive(item))) {
        ShowSelection();
        return FALSE;
    }
    // One collapsed ancestor is enough to call EnsureVisible, which opens them all. Its result
    // isn't used, so a refused expansion doesn't stop the selection.
    for (QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent()) {
        if (!p->isExpanded()) {
            EnsureVisible(hItem);
            break;
        }
    }
    // EnsureVisible sends expansion notifications of its own, so what was checked after
    // TVN_SELCHANGING must be checked again.
    if (!Tree(this) || (item && !IsAlive(item))) {
        return FALSE;
    }
    // A handler may have removed the old item; its icon is redrawn only if it is still in the
    // tree.
    void* previous = IsAlive(m_pCurrent) ? m_pCurrent : nullptr;
    // Must be set before the calls below: ShowSelection applies m_pCurrent, and ShowImage compares
    // with it to give the old item its normal picture and the new one its selected picture.
    m_pCurrent = item;
    ShowSelection();
    ShowImage(previous);
    ShowImage(item);
    nm.hdr.code = TVN_SELCHANGED;
    // The state was read before the change and lacks the selected bit.
    nm.itemNew.state |= TVIS_SELECTED;
    NotifyParent(&nm.hdr);
    return TRUE;
}

// Asks the parent, changes the item and reports the result. Returns false if the parent refuses or
// the item or widget is gone. It serves both Expand, where the item is still unchanged, and Qt's
// signals, where it has changed already and setExpanded has nothing left to do.
bool CTreeCtrl::RunExpansion(void* item, bool expand) {
    auto* treeItem = static_cast<QTreeWidgetItem*>(item);
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_ITEMEXPANDING;
    nm.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    nm.itemNew.hItem = Handle(treeItem);
    // The state before the change is derived from the direction, because on the signal path the
    // item already shows the new state.
    nm.itemNew.state = expand ? 0u : static_cast<UINT>(TVIS_EXPANDED);
    nm.itemNew.lParam = static_cast<LPARAM>(GetItemData(nm.itemNew.hItem));
    if (NotifyParent(&nm.hdr) != 0 || !Tree(this) || !IsAlive(treeItem)) {
        return false;
    }
    m_bApplying = true;
    treeItem->setExpanded(expand);
    m_bApplying = false;
    nm.hdr.code = TVN_ITEMEXPANDED;
    // Read back from the item rather than assumed from the request.
    nm.itemNew.state = treeItem->isExpanded() ? TVIS_EXPANDED : 0u;
    NotifyParent(&nm.hdr);
    return true;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    QTreeWidgetItem* item = Real(hItem);
    if (!item || !Tree(this)) {
        return FALSE;
    }
    // Masking drops extra flags such as TVE_COLLAPSERESET, leaving expand, collapse or toggle.
    const UINT action = nCode & TVE_TOGGLE;
    const bool expand = action == TVE_TOGGLE ? !item->isExpanded() : action == TVE_EXPAND;
    BOOL done = TRUE;
    // An item without children can't be expanded unless it is marked as having some: then the
    // parent gets the chance to add them during TVN_ITEMEXPANDING.
    if (expand && item->childCount() == 0 &&
        item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) {
        return FALSE;
    }
    if (item->isExpanded() != expand) {
        done = RunExpansion(item, expand) ? TRUE : FALSE;
    }
    // Applies also when the item was already collapsed. The children are deleted from the last to
    // the first, each through DeleteItem, so the parent hears of them and the selection is kept in
    // order.
    if (done && !expand && (nCode & TVE_COLLAPSERESET) && IsAlive(item)) {
        while (item->childCount() > 0) {
            DeleteItem(Handle(item->child(item->childCount() - 1)));
        }
    }
    return done;
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
    QTreeWidget* tree = Tree(this);
    if (!tree || !lpInsertStruct) {
        return nullptr;
    }
    const TVITEM& tv = lpInsertStruct->item;
    // A null parent or TVI_ROOT both give null here and mean the top level.
    QTreeWidgetItem* parent = Real(lpInsertStruct->hParent);
    const HTREEITEM after = lpInsertStruct->hInsertAfter;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : tree->topLevelItem(i); };
    const CString text = (tv.mask & TVIF_TEXT) && tv.pszText ? CString(tv.pszText) : CString();
    // Appending is the default: it holds for TVI_LAST, for null and for an hInsertAfter that isn't
    // a child of this parent.
    int index = count;
    if (after == TVI_FIRST) {
        index = 0;
    } else if (after == TVI_SORT) {
        index = 0;
        // Passes siblings that compare equal, so a duplicate goes after those already there. Into
        // "Ada", "bob", "Cy", a new "Bob" goes at index 2. The result is sorted only if the
        // siblings were.
        while (index < count && FromQString(sibling(index)->text(0)).CompareNoCase(text) <= 0) {
            ++index;
        }
    } else if (QTreeWidgetItem* a = Real(after)) {
        const int at = parent ? parent->indexOfChild(a) : tree->indexOfTopLevelItem(a);
        index = at >= 0 ? at + 1 : count;
    }
    auto* item = new QTreeWidgetItem(QStringList(ToQString(text)));
    item->setData(0, kDataRole,
                  QVariant::fromValue<qulonglong>((tv.mask & TVIF_PARAM) ? tv.lParam : 0));
    item->setData(0, kImageRole, (tv.mask & TVIF_IMAGE) ? tv.iImage : 0);
    item->setData(0, kSelectedImageRole, (tv.mask & TVIF_SELECTEDIMAGE) ? tv.iSelectedImage : 0);
    // Shows the expand mark before there are children, which lets Expand proceed on an item whose
    // children are added on demand.
    if ((tv.mask & TVIF_CHILDREN) && tv.cChildren) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // Keeps signals that Qt may raise during the insertion from being handled as the user's
    // selection or expansion.
    m_bApplying = true;
    if (parent) {
        parent->insertChild(index, item);
    } else {
        tree->insertTopLevelItem(index, item);
    }
    m_bApplying = false;
    ShowImage(item);
    return Handle(item);
}

// With only TVIF_TEXT set, the item gets data 0 and image number 0 for both pictures. The text is
// only read, so casting away const does no harm.
HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCT tvi{hParent, hInsertAfter, {}};
    tvi.item.mask = TVIF_TEXT;
    tvi.item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(&tvi);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    TVINSERTSTRUCT tvi{hParent, hInsertAfter, {}};
    tvi.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tvi.item.pszText = const_cast<LPSTR>(lpszItem);
    tvi.item.iImage = nImage;
    tvi.item.iSelectedImage = nSelectedImage;
    return InsertItem(&tvi);
}

// Goes through the children before the item itself: A with children B and C is reported as B, C,
// A. It runs before the deletion, so the handler can still read the items and free what their data
// refers to.
void CTreeCtrl::NotifyDeletion(void* item) {
    auto* treeItem = static_cast<QTreeWidgetItem*>(item);
    for (int i = 0; i < treeItem->childCount(); ++i) {
        NotifyDeletion(treeItem->child(i));
    }
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_DELETEITEM;
    nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    nm.itemOld.hItem = Handle(treeItem);
    nm.itemOld.lParam = static_cast<LPARAM>(GetItemData(nm.itemOld.hItem));
    NotifyParent(&nm.hdr);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    QTreeWidget* tree = Tree(this);
    if (!tree || !hItem) {
        return FALSE;
    }
    if (hItem == TVI_ROOT) {
        return DeleteAllItems();
    }
    QTreeWidgetItem* item = Real(hItem);
    if (!item) {
        return FALSE;
    }
    NotifyDeletion(item);
    // The handler may itself have removed the item; then there is nothing left to delete and the
    // result is FALSE.
    if (!Tree(this) || !IsAlive(item)) {
        return FALSE;
    }
    // The selection is lost not only when the item itself is selected but also when one of its
    // descendants is.
    const bool selectedGoes = Contains(item, static_cast<QTreeWidgetItem*>(m_pCurrent));
    // The selection moves to the next sibling, else the previous one, else the parent.
    HTREEITEM next = nullptr;
    if (selectedGoes) {
        next = GetNextSiblingItem(hItem);
        next = next ? next : GetPrevSiblingItem(hItem);
        next = next ? next : GetParentItem(hItem);
        // Cleared before the delete, so that m_pCurrent doesn't point to a destroyed item while
        // SelectItem describes the old selection.
        m_pCurrent = nullptr;
    }
    m_bApplying = true;
    delete item;
    m_bApplying = false;
    if (selectedGoes) {
        // The parent may refuse the replacement, or there may be none; the tree then shows no
        // selection.
        if (!next || !SelectItem(next)) {
            ShowSelection();
        }
    }
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    QTreeWidget* tree = Tree(this);
    if (!tree) {
        return FALSE;
    }
    // The tree is looked up before each item because a deletion handler may destroy the widget.
    for (int i = 0; i < tree->topLevelItemCount() && Tree(this); ++i) {
        NotifyDeletion(tree->topLevelItem(i));
    }
    if (!Tree(this)) {
        return FALSE;
    }
    m_bApplying = true;
    tree->clear();
    m_bApplying = false;
    m_pCurrent = nullptr;
    return TRUE;
}

// Counts items at all levels, including those inside collapsed branches, by walking the tree.
UINT CTreeCtrl::GetCount() const {
    QTreeWidget* tree = Tree(this);
    UINT count = 0;
    if (tree) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            ++count;
        }
    }
    return count;
}

// Only the pointer is kept and the old one returned, so the caller goes on owning both lists, and
// a list must stay alive while it is set here. Items are redrawn at once, and a null list removes
// their icons.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    QTreeWidget* tree = Tree(this);
    if (nImageListType != TVSIL_NORMAL || !tree) {
        return nullptr;
    }
    CImageList* old = std::exchange(m_pImageList, pImageList);
    if (pImageList) {
        const CSize size = pImageList->GetImageSize();
        tree->setIconSize(QSize(size.cx, size.cy));
    }
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        ShowImage(*it);
    }
    return old;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const {
    return nImageListType == TVSIL_NORMAL ? m_pImageList : nullptr;
}

void CTreeCtrl::ShowImage(void* item) const {
    auto* treeItem = static_cast<QTreeWidgetItem*>(item);
    if (!treeItem) {
        return;
    }
    if (!m_pImageList) {
        treeItem->setIcon(0, QIcon());
        return;
    }
    // The selected item uses its second image number, which is why SelectItem calls this for both
    // the old and the new item.
    const int role = item == m_pCurrent ? kSelectedImageRole : kImageRole;
    const QImage image = m_pImageList->Image(treeItem->data(0, role).toInt());
    // An image number for which the list gives no picture leaves the item without an icon.
    treeItem->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    QTreeWidget* tree = Tree(this);
    return tree && tree->topLevelItemCount() > 0 ? Handle(tree->topLevelItem(0)) : nullptr;
}

// Null and TVI_ROOT stand for the invisible root, whose first child is the first top-level item.
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    if (!hItem || hItem == TVI_ROOT) {
        return GetRootItem();
    }
    QTreeWidgetItem* item = Real(hItem);
    return item && item->childCount() > 0 ? Handle(item->child(0)) : nullptr;
}

// Top-level items have no parent item, so their position must be asked of the tree itself;
// GetPrevSiblingItem does the same.
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    if (!tree || !item) {
        return nullptr;
    }
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    if (index < 0 || index + 1 >= count) {
        return nullptr;
    }
    return Handle(parent ? parent->child(index + 1) : tree->topLevelItem(index + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    if (!tree || !item) {
        return nullptr;
    }
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    if (index <= 0) {
        return nullptr;
    }
    return Handle(parent ? parent->child(index - 1) : tree->topLevelItem(index - 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    QTreeWidgetItem* item = Real(hItem);
    return item ? Handle(item->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    QTreeWidget* tree = Tree(this);
    if (!tree) {
        return nullptr;
    }
    // The point lies just inside the viewport's top left corner. If no item is found there, the
    // first top-level item is given.
    QTreeWidgetItem* top = tree->itemAt(1, 1);
    return top ? Handle(top) : GetRootItem();
}

// Follows the rows as displayed, so it goes into expanded branches and crosses levels, unlike the
// sibling calls.
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    return tree && item ? Handle(tree->itemBelow(item)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    return tree && item ? Handle(tree->itemAbove(item)) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return Handle(static_cast<QTreeWidgetItem*>(m_pCurrent));
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    switch (nCode) {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(hItem);
    case TVGN_PARENT:
        return GetParentItem(hItem);
    case TVGN_CHILD:
        return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE:
        return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
        return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE:
        return GetPrevVisibleItem(hItem);
    case TVGN_CARET:
        return GetSelectedItem();
    default:
        return nullptr;
    }
}

// True also for an item only marked as having children, so it doesn't promise that GetChildItem
// finds one.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    QTreeWidgetItem* item = Real(hItem);
    return item && (item->childCount() > 0 ||
                    item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    QTreeWidgetItem* item = Real(hItem);
    return item ? FromQString(item->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) {
    QTreeWidgetItem* item = Real(hItem);
    if (!item) {
        return FALSE;
    }
    item->setText(0, ToQString(lpszItem));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    QTreeWidgetItem* item = Real(hItem);
    return item ? static_cast<DWORD_PTR>(item->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    QTreeWidgetItem* item = Real(hItem);
    if (!item) {
        return FALSE;
    }
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    QTreeWidgetItem* item = Real(hItem);
    if (!item) {
        return FALSE;
    }
    nImage = item->data(0, kImageRole).toInt();
    nSelectedImage = item->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

// Goes through SetItem, which refreshes the icon after storing the numbers.
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    TVITEM tv{
        TVIF_IMAGE | TVIF_SELECTEDIMAGE, hItem, 0, 0, nullptr, 0, nImage, nSelectedImage, 0, 0};
    return SetItem(&tv);
}

// Fills the fields named in the mask and leaves the others as they were. The caller sets hItem
// and, for text, a buffer and its size.
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
    QTreeWidgetItem* item = pItem ? Real(pItem->hItem) : nullptr;
    if (!item) {
        return FALSE;
    }
    if ((pItem->mask & TVIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
        const CString text = GetItemText(pItem->hItem);
        // One byte is kept for the terminator: "Folder" with cchTextMax 4 copies 3 bytes and gives
        // "Fol".
        const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()),
                                          static_cast<size_t>(pItem->cchTextMax - 1));
        std::memcpy(pItem->pszText, text.view().data(), n);
        pItem->pszText[n] = '\0';
    }
    if (pItem->mask & TVIF_IMAGE) {
        pItem->iImage = item->data(0, kImageRole).toInt();
    }
    if (pItem->mask & TVIF_SELECTEDIMAGE) {
        pItem->iSelectedImage = item->data(0, kSelectedImageRole).toInt();
    }
    if (pItem->mask & TVIF_PARAM) {
        pItem->lParam = static_cast<LPARAM>(GetItemData(pItem->hItem));
    }
    if (pItem->mask & TVIF_STATE) {
        // A state mask of 0 is taken as a request for all states.
        pItem->state = GetItemState(pItem->hItem, pItem->stateMask ? pItem->stateMask : ~0u);
    }
    if (pItem->mask & TVIF_CHILDREN) {
        pItem->cChildren = ItemHasChildren(pItem->hItem) ? 1 : 0;
    }
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem) {
    QTreeWidgetItem* item = pItem ? Real(pItem->hItem) : nullptr;
    if (!item) {
        return FALSE;
    }
    if ((pItem->mask & TVIF_TEXT) && pItem->pszText) {
        item->setText(0, ToQString(pItem->pszText));
    }
    if (pItem->mask & TVIF_IMAGE) {
        item->setData(0, kImageRole, pItem->iImage);
    }
    if (pItem->mask & TVIF_SELECTEDIMAGE) {
        item->setData(0, kSelectedImageRole, pItem->iSelectedImage);
    }
    if (pItem->mask & TVIF_PARAM) {
        item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(pItem->lParam));
    }
    if (pItem->mask & TVIF_CHILDREN) {
        item->setChildIndicatorPolicy(pItem->cChildren
                                          ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }
    // The image numbers may have changed, and the icon shown doesn't follow the stored data by
    // itself.
    ShowImage(item);
    return TRUE;
}

// Two states are known, expanded and selected. Selected is judged by m_pCurrent, so it is right
// even while Qt's current item is about to be put back.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    QTreeWidgetItem* item = Real(hItem);
    if (!item) {
        return 0;
    }
    UINT state = item->isExpanded() ? static_cast<UINT>(TVIS_EXPANDED) : 0u;
    if (item == m_pCurrent) {
        state |= TVIS_SELECTED;
    }
    return state & nStateMask;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    if (!tree || !item || !lpRect) {
        return FALSE;
    }
    // An item inside a collapsed branch has no row on the screen, hence no rectangle.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
        if (!p->isExpanded()) {
            return FALSE;
        }
    }
    QRect r = tree->visualItemRect(item);
    if (!bTextOnly) {
        r.setLeft(0);
        // QRect's right edge is the last pixel inside: for a viewport 200 wide it is 199, and the
        // width comes out as 200.
        r.setRight(tree->viewport()->width() - 1);
    }
    // Qt measures from the viewport, callers from the control's corner; HitTest makes the opposite
    // conversion.
    r.translate(tree->viewport()->pos());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* pFlags) const {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item =
        tree ? tree->itemAt(QPoint(pt.x, pt.y) - tree->viewport()->pos()) : nullptr;
    if (pFlags) {
        *pFlags = item ? static_cast<UINT>(TVHT_ONITEM) : static_cast<UINT>(TVHT_NOWHERE);
    }
    return Handle(item);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
    QTreeWidget* tree = Tree(this);
    QTreeWidgetItem* item = Real(hItem);
    if (!tree || !item) {
        return FALSE;
    }
    std::vector<QTreeWidgetItem*> ancestors;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
        ancestors.push_back(p);
    }
    // The list was gathered from the item upwards, so walking it backwards opens the outermost
    // branch first. If the parent refuses one, the branches opened before it stay open.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (!(*it)->isExpanded() && !Expand(Handle(*it), TVE_EXPAND)) {
            return FALSE;
        }
    }
    // The expansions have notified the parent, which may have deleted the item meanwhile.
    if (!IsAlive(item)) {
        return FALSE;
    }
    tree->scrollToItem(item);
    // Sideways too: the item's start comes into view, and as much of its name as fits.
    const QRect rect = tree->visualItemRect(item);
    const int width = tree->viewport()->width();
    if (rect.left() < 0 || rect.right() >= width) {
        // Takes the smaller move, so that the start isn't scrolled out to show the end. In a
        // viewport 200 wide with indentation 20, a name from 40 to 259 gives min(20, 60) = 20, and
        // one from 100 to 219 gives min(80, 20) = 20.
        const int shift = std::min(rect.left() - tree->indentation(), rect.right() - width + 1);
        QScrollBar* bar = tree->horizontalScrollBar();
        // A name starting left of the view moves it back until one indentation is free before the
        // name: a left edge of -30 with indentation 20 changes the bar by -50.
        bar->setValue(bar->value() + (rect.left() < 0 ? rect.left() - tree->indentation() : shift));
    }
    return TRUE;
}
