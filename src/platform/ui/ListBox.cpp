/*
 * Carries out list box calls on a QListWidget, which holds the text, the selection and, under
 * Qt::UserRole, the item data. The widget is looked up through List in each operation, and a query
 * without one gives LB_ERR. Selection changes by the user reach the parent as notifications
 * through Qt signals; those made by the methods here are kept silent by raising m_bSetting with a
 * Setting object. Owner-drawn boxes without LBS_HASSTRINGS store the caller's pointer as item data
 * instead of a text.
 */
#include "platform/ui/ListBox.h"

#include "platform/ui/ItemSearch.h"
#include "platform/ui/QtText.h"

#include <QtGui/QPainter>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionFocusRect>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

QListWidget* List(const CWnd* w) {
    // Null when there is no widget or it is not a QListWidget.
    return qobject_cast<QListWidget*>(w->GetWidget());
}

// A list box's list. Empty, it still shows the focus on the place of its first item, as the
// desktop's list boxes do, so that Tab is seen to reach it; with items the focused one shows it.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QListWidget::paintEvent(event);
        if (count() > 0 || !hasFocus()) {
            return;
        }
        // A scroll area's contents are painted on its viewport, not on the widget itself. The base
        // class has painted first, so the frame lies on top.
        QPainter painter(viewport());
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(0, 0, viewport()->width(), fontMetrics().height());
        focus.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        // The frame of an empty list depends on the focus alone, so gaining or losing it has to
        // repaint the viewport.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QListWidget::focusOutEvent(event);
        viewport()->update();
    }
};

// Raises a flag for the length of a scope. It puts back the old value rather than false, so an
// inner scope does not end the silence of an outer one.
struct Setting {
    explicit Setting(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    ~Setting() { m_flag = m_old; }
    bool& m_flag;
    bool m_old;
};

} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* list = new ListBoxWidget(pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    // LBS_EXTENDEDSEL wins when both selection styles are set.
    list->setSelectionMode((dwStyle & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                           : (dwStyle & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
    list->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Must come before ConnectWidget, which finds the list through the attached widget and reads
    // the style.
    AttachWidget(list, pParentWnd, nID, dwStyle);
    ConnectWidget();
    list->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CListBox::ConnectWidget() {
    QListWidget* list = List(this);
    if (!list) {
        return;
    }
    // Bridge() is the context object of the connection: once it is destroyed, the lambda with its
    // captured this is no longer called.
    QObject::connect(list, &QListWidget::itemSelectionChanged, Bridge(), [this]() {
        if (!m_bSetting && (GetStyle() & LBS_NOTIFY)) {
            NotifyParent(LBN_SELCHANGE);
        }
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, Bridge(), [this]() {
        if (GetStyle() & LBS_NOTIFY) {
            NotifyParent(LBN_DBLCLK);
        }
    });
    if (IsOwnerDrawn()) {
        // With fixed height rows Qt may measure one item and use its size for all; variable rows
        // have to be measured one by one.
        list->setUniformItemSizes((GetStyle() & LBS_OWNERDRAWVARIABLE) == 0);
        list->setItemDelegate(AfxCreateOwnerDrawDelegate(
            this, ODT_LISTBOX, (GetStyle() & LBS_OWNERDRAWVARIABLE) != 0, Bridge()));
    }
}

bool CListBox::IsOwnerDrawn() const {
    return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// False only for an owner-drawn box without LBS_HASSTRINGS. InsertString then keeps the pointer it
// is given and does not read it as text.
bool CListBox::HasStrings() const {
    return !IsOwnerDrawn() || (GetStyle() & LBS_HASSTRINGS);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return AfxOwnerItemToControl(*this, message, lParam, pResult);
}

int CListBox::GetCount() const {
    return List(this) ? List(this)->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    QListWidget* list = List(this);
    if (!list) {
        return LB_ERR;
    }
    // In single selection the current row can remain after the selection is cleared, so the
    // selected item is asked for instead.
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    return list->currentRow(); // the caret item of a multiple-selection box
}

int CListBox::SetCurSel(int nSelect) {
    QListWidget* list = List(this);
    if (!list) {
        return LB_ERR;
    }
    Setting setting(m_bSetting);
    // Clears before the index is checked, so an index out of range also leaves nothing selected.
    // For -1 that is the purpose and gives 0; other bad indices give LB_ERR.
    list->clearSelection();
    if (nSelect < 0 || nSelect >= list->count()) {
        return nSelect == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(nSelect);
    // Selects the item outright, so the result does not hang on what setCurrentRow does in the
    // different selection modes.
    list->item(nSelect)->setSelected(true);
    return nSelect;
}

int CListBox::GetSel(int nIndex) const {
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count()) {
        return LB_ERR;
    }
    return list->item(nIndex)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    QListWidget* list = List(this);
    if (!list) {
        return LB_ERR;
    }
    Setting setting(m_bSetting);
    // Index -1 means every item. The current item is not moved, in this case or for a single
    // index.
    if (nIndex == -1) {
        for (int i = 0; i < list->count(); ++i) {
            list->item(i)->setSelected(bSelect != FALSE);
        }
        return 0;
    }
    if (nIndex < 0 || nIndex >= list->count()) {
        return LB_ERR;
    }
    list->item(nIndex)->setSelected(bSelect != FALSE);
    return 0;
}

int CListBox::GetSelCount() const {
    QListWidget* list = List(this);
    return list ? static_cast<int>(list->selectedItems().size()) : LB_ERR;
}

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    QListWidget* list = List(this);
    if (!list) {
        return LB_ERR;
    }
    int n = 0;
    // Walks the rows so that the indices come out in ascending order. rgIndex needs room for
    // nMaxItems entries; further selected items are left out.
    for (int i = 0; i < list->count() && n < nMaxItems; ++i) {
        if (list->item(i)->isSelected()) {
            rgIndex[n++] = i;
        }
    }
    return n;
}

int CListBox::AddString(LPCSTR lpszItem) {
    int index = -1;
    if ((GetStyle() & LBS_SORT) && HasStrings()) {
        const CString s(lpszItem);
        index = GetCount();
        for (int i = 0; i < GetCount(); ++i) {
            CString item;
            GetText(i, item);
            // Goes before the first greater item, so equal texts keep the order they were added
            // in: "b" added to "a", "B", "c" gets index 2. This expects the items to be in order
            // already, and InsertString does not see to that. Without sorting the index stays -1,
            // which appends.
            if (s.CompareNoCase(item) < 0) {
                index = i;
                break;
            }
        }
    }
    return InsertString(index, lpszItem);
}

int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
    QListWidget* list = List(this);
    if (!list) {
        return LB_ERR;
    }
    Setting setting(m_bSetting);
    // A negative index or one past the end appends.
    const int index = nIndex < 0 || nIndex > list->count() ? list->count() : nIndex;
    auto* item = new QListWidgetItem(HasStrings() ? ToQString(lpszItem) : QString());
    // Boxes with strings start with item data 0; the others get the caller's pointer, which
    // GetItemData then returns.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(
                                    HasStrings() ? 0 : reinterpret_cast<UINT_PTR>(lpszItem)));
    list->insertItem(index, item);
    return index;
}

int CListBox::DeleteString(UINT nIndex) {
    QListWidget* list = List(this);
    if (!list || static_cast<int>(nIndex) >= list->count()) {
        return LB_ERR;
    }
    if (IsOwnerDrawn()) {
        AfxDeleteOwnerItem(this, ODT_LISTBOX, nIndex, GetItemData(static_cast<int>(nIndex)));
        // The list and the index are tested again, in case the owner's handling of the deletion
        // has changed or destroyed the list.
        if (!List(this) || static_cast<int>(nIndex) >= list->count()) {
            return LB_ERR;
        }
    }
    Setting setting(m_bSetting);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(static_cast<int>(nIndex));
    return list->count();
}

void CListBox::ResetContent() {
    if (IsOwnerDrawn()) {
        // The items stay in the list while the owner is told of each, so indices and data remain
        // valid; they are cleared together afterwards. The list is looked up again each round in
        // case it goes away.
        for (int i = 0; i < GetCount() && List(this); ++i) {
            AfxDeleteOwnerItem(this, ODT_LISTBOX, static_cast<UINT>(i), GetItemData(i));
        }
    }
    if (QListWidget* list = List(this)) {
        Setting setting(m_bSetting);
        list->clear();
    }
}

int CListBox::GetText(int nIndex, CString& rString) const {
    QListWidget* list = List(this);
    // Emptied before the checks, so the caller's string is empty after a failure too. An empty
    // item gives 0, not LB_ERR.
    rString.Empty();
    if (!list || nIndex < 0 || nIndex >= list->count()) {
        return LB_ERR;
    }
    rString = FromQString(list->item(nIndex)->text());
    return rString.GetLength();
}

int CListBox::GetTextLen(int nIndex) const {
    CString s;
    return GetText(nIndex, s);
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszString) const {
    // With 3 items and nStartAfter 1 the order is 2, 0, 1, so the starting item itself is tried
    // last. With no list the count is negative, no item is tried and the result is -1.
    return AfxFindItemText(GetCount(), nStartAfter, CString(lpszString), false, [this](int i) {
        CString item;
        GetText(i, item);
        return item;
    });
}

int CListBox::FindStringExact(int nStartAfter, LPCSTR lpszString) const {
    return AfxFindItemText(GetCount(), nStartAfter, CString(lpszString), true, [this](int i) {
        CString item;
        GetText(i, item);
        return item;
    });
}

int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
    const int index = FindString(nStartAfter, lpszItem);
    // When no item begins with the text, the selection stays as it was.
    if (index != LB_ERR) {
        SetCurSel(index);
    }
    return index;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count()) {
        return LB_ERR;
    }
    // The same slot holds the pointer of an item without strings, so this replaces it.
    list->item(nIndex)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count()) {
        // An item that really holds this value cannot be told from a failure.
        return static_cast<DWORD_PTR>(LB_ERR);
    }
    return static_cast<DWORD_PTR>(list->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::GetTopIndex() const {
    QListWidget* list = List(this);
    if (!list) {
        return LB_ERR;
    }
    // The point is in viewport coordinates, so this finds the first visible row even when it is
    // partly scrolled off. An empty list gives 0.
    QListWidgetItem* top = list->itemAt(0, 0);
    return top ? list->row(top) : 0;
}

int CListBox::SetTopIndex(int nIndex) {
    QListWidget* list = List(this);
    if (!list || nIndex < 0 || nIndex >= list->count()) {
        return LB_ERR;
    }
    // Near the end of the list the scroll range can stop the item from reaching the top; the
    // result is 0 all the same.
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}
