/*
 * Puts a Windows-style list control on a Qt list widget and turns its changes, clicks and drags
 * into notifications for the parent. A Qt signal or SetItemState leads to NotifyItem, which
 * compares CurrentState with the row's entry in m_states and reports a difference. Code that adds
 * or removes rows has to change m_states along with them, or a row would be compared with another
 * row's state. Mouse events pass through DragWatch to OnViewportMouse before the list handles
 * them. Qt counts points from the viewport and the parent from the control's corner, so the
 * viewport's position is added or subtracted in between.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/QtText.h"

#include <algorithm>

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

constexpr int kImageRole = Qt::UserRole + 1;

QListWidget* List(const CWnd* w) {
    return qobject_cast<QListWidget*>(w->GetWidget());
}

// Null for an index outside 0 to count - 1 or when there is no list, so methods that start here
// need no range check of their own.
QListWidgetItem* ItemAt(const CWnd* w, int nItem) {
    QListWidget* list = List(w);
    return list && nItem >= 0 && nItem < list->count() ? list->item(nItem) : nullptr;
}

// Watches the presses and moves on a list's items for the start of a drag.
class DragWatch : public QObject {
public:
    DragWatch(CListCtrl* list, QObject* parent) : QObject(parent), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* viewport = static_cast<QWidget*>(watched);
            // From viewport to client coordinates: with the viewport at (1, 1), an event at (20,
            // 30) becomes (21, 31).
            const QPoint p = e->position().toPoint() + viewport->pos();
            // A press asks which button went down, a move or release which ones are still held.
            // When the left button is released, buttons() no longer contains it, so left is false.
            const bool left = type == QEvent::MouseButtonPress
                                  ? e->button() == Qt::LeftButton
                                  : (e->buttons() & Qt::LeftButton) != 0;
            return m_list->OnViewportMouse(static_cast<int>(type), POINT{p.x(), p.y()}, left);
        }
        return false;
    }

private:
    CListCtrl* m_list;
};

} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* list = new QListWidget(pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    list->setSelectionMode((dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    // Without this policy customContextMenuRequested is not emitted, and right clicks would go
    // unreported.
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    if ((dwStyle & LVS_TYPEMASK) == LVS_ICON) {
        list->setViewMode(QListView::IconMode);
        list->setResizeMode(QListView::Adjust);
        // Icon mode lets the user move items about by default; Static leaves dragging to
        // LVN_BEGINDRAG.
        list->setMovement(QListView::Static);
    }
    list->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(list, pParentWnd, nID, dwStyle);
    ConnectWidget();
    list->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

// Relies on GetWidget, so Create calls it after AttachWidget. itemSelectionChanged does not say
// which items changed, hence the scan of all of them in NotifyChanges.
void CListCtrl::ConnectWidget() {
    QListWidget* list = List(this);
    if (!list) {
        return;
    }
    QObject::connect(list, &QListWidget::itemSelectionChanged, Bridge(),
                     [this]() { NotifyChanges(); });
    list->viewport()->installEventFilter(new DragWatch(this, Bridge()));
    QObject::connect(list, &QListWidget::itemChanged, Bridge(),
                     [this](QListWidgetItem*) { NotifyChanges(); });
    QObject::connect(
        list, &QListWidget::itemDoubleClicked, Bridge(), [this, list](QListWidgetItem* item) {
            const QPoint p = list->visualItemRect(item).center() + list->viewport()->pos();
            NotifyClick(NM_DBLCLK, list->row(item), POINT{p.x(), p.y()});
        });
    // The list reports viewport positions; the control's client area holds the viewport.
    QObject::connect(list, &QWidget::customContextMenuRequested, Bridge(),
                     [this, list](const QPoint& at) {
                         const QPoint p = at + list->viewport()->pos();
                         NotifyClick(NM_RCLICK, HitTest(POINT{p.x(), p.y()}), POINT{p.x(), p.y()});
                     });
}

// Reads the widget, not m_states. A checked item that is selected and has the focus gives 0x2000 |
// 0x0002 | 0x0001 = 0x2003, an unchecked one 0x1003. Without LVS_EX_CHECKBOXES the state image
// bits stay 0.
UINT CListCtrl::CurrentState(int nItem) const {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return 0;
    }
    UINT state = item->isSelected() ? static_cast<UINT>(LVIS_SELECTED) : 0u;
    if (List(this)->currentItem() == item) {
        state |= LVIS_FOCUSED;
    }
    if (m_dwExtended & LVS_EX_CHECKBOXES) {
        state |= INDEXTOSTATEIMAGEMASK(item->checkState() == Qt::Checked ? 2 : 1);
    }
    return state;
}

// Signals caused by SetItemState's own changes stop here; it reports the result itself once all of
// them are made.
void CListCtrl::NotifyChanges() {
    if (m_bApplying) {
        return;
    }
    // Cleared before the loop, so that a deletion the parent makes during a notification can set
    // it again.
    m_bStale = false;
    // Count and widget are read anew on each pass, because the parent's handler may delete items
    // or the window.
    for (int i = 0; i < GetItemCount() && GetWidget(); ++i) {
        NotifyItem(i);
    }
}

void CListCtrl::NotifyItems(std::vector<int> items) {
    if (m_bStale) {
        NotifyChanges();
        return;
    }
    // SetItemState may name a row more than once: {5, 2, 5} becomes {2, 5}.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    for (int i : items) {
        if (i >= 0 && i < GetItemCount() && GetWidget()) {
            NotifyItem(i);
        }
    }
}

void CListCtrl::NotifyItem(int i) {
    m_states.resize(static_cast<size_t>(GetItemCount()), 0);
    const UINT now = CurrentState(i);
    const UINT old = m_states[static_cast<size_t>(i)];
    if (now == old) {
        return;
    }
    // Stored before the parent is told: if its handler changes this item again, the nested
    // comparison starts from the state now being reported and not from the old one.
    m_states[static_cast<size_t>(i)] = now;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = i;
    nm.uNewState = now;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = static_cast<LPARAM>(GetItemData(i));
    NotifyParent(&nm.hdr);
    // The parent may have rebuilt the list: the caller carries on with what is there now.
    m_states.resize(static_cast<size_t>(GetItemCount()), 0);
}

void CListCtrl::NotifyClick(UINT code, int item, POINT pt) {
    NMITEMACTIVATE nm{};
    nm.hdr.code = code;
    nm.iItem = item;
    nm.ptAction = pt;
    NotifyParent(&nm.hdr);
}

// Touches the items only when the check box bit flips. The parent is not told: signals are blocked
// and m_states takes the new state directly, so a selected item goes from 0x0002 to 0x1002 without
// a notification.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    const DWORD old = m_dwExtended;
    m_dwExtended = dwNewStyle;
    if (QListWidget* list = List(this); list && ((old ^ dwNewStyle) & LVS_EX_CHECKBOXES)) {
        const QSignalBlocker block(list);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            if (dwNewStyle & LVS_EX_CHECKBOXES) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            } else {
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                // An item draws a box as long as it has a check state of any value, so the value
                // itself is removed; clearing the flag alone would only stop the user from
                // changing it.
                item->setData(Qt::CheckStateRole, QVariant());
            }
            m_states[static_cast<size_t>(i)] = CurrentState(i);
        }
    }
    return old;
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    QListWidget* list = List(this);
    if (!list || nItem < 0) {
        return -1;
    }
    const QSignalBlocker block(list);
    // An index past the end appends: in a list of 3, nItem 100 becomes 3.
    const int index = std::min(nItem, list->count());
    auto* item = new QListWidgetItem(ToQString(lpszItem ? lpszItem : ""));
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    item->setData(kImageRole, nImage);
    if (m_dwExtended & LVS_EX_CHECKBOXES) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->insertItem(index, item);
    // Recorded as already known, so an insertion sends no LVN_ITEMCHANGED, and the entries of
    // later rows move along with them.
    m_states.insert(m_states.begin() + index, CurrentState(index));
    ShowImage(index);
    return index;
}

// Either list can be set in any view, but only the one that fits the style is shown and sets the
// icon size. Any other nImageList changes nothing and returns null.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageList) {
    QListWidget* list = List(this);
    CImageList** slot = nImageList == LVSIL_NORMAL  ? &m_pNormalImages
                        : nImageList == LVSIL_SMALL ? &m_pSmallImages
                                                    : nullptr;
    if (!slot || !list) {
        return nullptr;
    }
    CImageList* old = std::exchange(*slot, pImageList);
    const bool icons = (GetStyle() & LVS_TYPEMASK) == LVS_ICON;
    if (CImageList* shown = icons ? m_pNormalImages : m_pSmallImages) {
        const CSize size = shown->GetImageSize();
        list->setIconSize(QSize(size.cx, size.cy));
    }
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) {
        ShowImage(i);
    }
    return old;
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
    return nImageList == LVSIL_NORMAL  ? m_pNormalImages
           : nImageList == LVSIL_SMALL ? m_pSmallImages
                                       : nullptr;
}

// The icon gets a copy of the picture, so a later change inside the image list shows only after
// this runs again.
void CListCtrl::ShowImage(int nItem) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return;
    }
    const bool icons = (GetStyle() & LVS_TYPEMASK) == LVS_ICON;
    const CImageList* images = icons ? m_pNormalImages : m_pSmallImages;
    const QImage image = images ? images->Image(item->data(kImageRole).toInt()) : QImage();
    item->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

int CListCtrl::GetItemImage(int nItem) const {
    QListWidgetItem* item = ItemAt(this, nItem);
    return item ? item->data(kImageRole).toInt() : -1;
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage,
                        UINT nState, UINT nStateMask, LPARAM lParam) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item || nSubItem != 0) {
        return FALSE;
    }
    if (nMask & LVIF_TEXT) {
        SetItemText(nItem, 0, lpszItem);
    }
    if (nMask & LVIF_PARAM) {
        SetItemData(nItem, static_cast<DWORD_PTR>(lParam));
    }
    if (nMask & LVIF_IMAGE) {
        const QSignalBlocker block(List(this));
        item->setData(kImageRole, nImage);
        ShowImage(nItem);
    }
    // State comes last because it may notify the parent, whose handler then finds the new text,
    // data and image in place.
    if (nMask & LVIF_STATE) {
        SetItemState(nItem, nState, nStateMask);
    }
    return TRUE;
}

BOOL CListCtrl::DeleteItem(int nItem) {
    QListWidget* list = List(this);
    if (!ItemAt(this, nItem)) {
        return FALSE;
    }
    {
        const QSignalBlocker block(list);
        // takeItem gives up ownership of the item, so it has to be deleted here.
        delete list->takeItem(nItem);
        m_states.erase(m_states.begin() + nItem);
    }
    // Taking an item away may move the focus or the selection to another one unseen.
    m_bStale = true;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    QListWidget* list = List(this);
    if (!list) {
        return FALSE;
    }
    const QSignalBlocker block(list);
    list->clear();
    m_states.clear();
    m_bStale = false;
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    QListWidget* list = List(this);
    return list ? list->count() : 0;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    QListWidgetItem* item = ItemAt(this, nItem);
    return item && nSubItem == 0 ? FromQString(item->text()) : CString();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item || nSubItem != 0) {
        return FALSE;
    }
    const QSignalBlocker block(List(this));
    item->setText(ToQString(lpszText ? lpszText : ""));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    QListWidgetItem* item = ItemAt(this, nItem);
    return item ? static_cast<DWORD_PTR>(item->data(Qt::UserRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return FALSE;
    }
    const QSignalBlocker block(List(this));
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return CurrentState(nItem) & nMask;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return FALSE;
    }
    QListWidget* list = List(this);
    // Only the item, the one that had the focus and, in a single-selection list, the one that
    // was selected can change here; telling just those keeps a refill linear.
    std::vector<int> touched{nItem};
    // Read before the change: afterwards currentItem and selectedItems could already give the new
    // rows.
    if (QListWidgetItem* current = list->currentItem()) {
        touched.push_back(list->row(current));
    }
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        for (QListWidgetItem* selected : list->selectedItems()) {
            touched.push_back(list->row(selected));
        }
    }
    {
        // Held over all the changes below, so that an item whose selection, focus and check box
        // change together is reported once, with its final state.
        m_bApplying = true;
        if (nMask & LVIS_SELECTED) {
            item->setSelected((nState & LVIS_SELECTED) != 0);
        }
        // Focus can be given here but not taken away. NoUpdate moves it alone, where the default
        // would also change the selection.
        if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED)) {
            list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
        if ((nMask & LVIS_STATEIMAGEMASK) && (m_dwExtended & LVS_EX_CHECKBOXES)) {
            const UINT image = (nState & LVIS_STATEIMAGEMASK) >> 12;
            item->setCheckState(image == 2 ? Qt::Checked : Qt::Unchecked);
        }
        m_bApplying = false;
    }
    NotifyItems(std::move(touched));
    return TRUE;
}

// Image 2 gives 2 - 1 = 1, true; image 1 gives 0. With no image bits 0 - 1 wraps to the largest
// UINT, so a missing item or one without a box also counts as unchecked.
BOOL CListCtrl::GetCheck(int nItem) const {
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

// A start of -1 or lower begins at item 0. LVNI_SELECTED is the only flag looked at.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    const int count = GetItemCount();
    for (int i = std::max(nItem + 1, 0); i < count; ++i) {
        if (!(nFlags & LVNI_SELECTED) || (CurrentState(i) & LVIS_SELECTED)) {
            return i;
        }
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    QListWidget* list = List(this);
    return list ? static_cast<UINT>(list->selectedItems().size()) : 0;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return FALSE;
    }
    List(this)->scrollToItem(item);
    return TRUE;
}

// QRect::right() is left + width - 1, while a RECT's right edge lies one past the item: left 10
// and width 50 give 60, not 59. lpRect is left untouched when there is no such item.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT) const {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return FALSE;
    }
    QListWidget* list = List(this);
    const QRect r = list->visualItemRect(item).translated(list->viewport()->pos());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

int CListCtrl::HitTest(POINT pt, UINT* pFlags) const {
    QListWidget* list = List(this);
    QListWidgetItem* item =
        list ? list->itemAt(QPoint(pt.x, pt.y) - list->viewport()->pos()) : nullptr;
    if (pFlags) {
        *pFlags = item ? 0x000E : 0x0001; // LVHT_ONITEM : LVHT_NOWHERE
    }
    return item ? list->row(item) : -1;
}

// A left press stores the item and point; a drag begins once the pointer is far enough away,
// compared in squares. With a start distance of 10 and a press at (20, 20), a move to (24, 23)
// gives 16 + 9 = 25, below 100, and stays with the list; (28, 26) gives 64 + 36 = 100 and begins
// the drag. The parent gets the point of the press, which is the one that was matched to the item.
bool CListCtrl::OnViewportMouse(int type, POINT pt, bool leftHeld) {
    if (type == QEvent::MouseButtonPress) {
        m_nPressed = leftHeld ? HitTest(pt) : -1;
        m_ptPressed = pt;
        m_bDragBegun = false;
        return false;
    }
    if (m_bDragBegun) {
        // The rest of the press belongs to the drag, even once the drag is given up.
        m_bDragBegun = type == QEvent::MouseMove && leftHeld;
        return true;
    }
    if (type != QEvent::MouseMove || m_nPressed < 0 || !leftHeld) {
        // A release, or a move with the left button up, drops the pending press, so later moves
        // cannot start a drag from it.
        m_nPressed = type == QEvent::MouseMove && leftHeld ? m_nPressed : -1;
        return false;
    }
    const int dx = pt.x - m_ptPressed.x;
    const int dy = pt.y - m_ptPressed.y;
    if (dx * dx + dy * dy < QApplication::startDragDistance() * QApplication::startDragDistance()) {
        return false;
    }
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_BEGINDRAG;
    nm.iItem = std::exchange(m_nPressed, -1);
    nm.ptAction = m_ptPressed;
    nm.lParam = static_cast<LPARAM>(GetItemData(nm.iItem));
    // Set before the notification, because the handler may run an event loop of its own, and moves
    // that arrive during it must already count as part of the drag.
    m_bDragBegun = true;
    NotifyParent(&nm.hdr);
    return true;
}

// grab takes viewport coordinates and lpPoint receives client ones, so the offset is added for the
// point alone. lpPoint is optional and written only on success.
CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint) {
    QListWidgetItem* item = ItemAt(this, nItem);
    if (!item) {
        return nullptr;
    }
    QListWidget* list = List(this);
    const QRect r = list->visualItemRect(item);
    const QImage picture = list->viewport()->grab(r).toImage();
    auto images = std::make_unique<CImageList>();
    if (!images->CreateFromImage(picture)) {
        return nullptr;
    }
    if (lpPoint) {
        const QPoint at = r.topLeft() + list->viewport()->pos();
        *lpPoint = POINT{at.x(), at.y()};
    }
    return images.release();
}
