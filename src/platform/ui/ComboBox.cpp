/*
 * Drives a QComboBox through the Win32 combo calls and turns the user's actions into CBN_
 * notifications to the parent. The widget must be attached before ConnectWidget runs, since the
 * methods find it again through Box(this). Qt reports an index change the same way for code and
 * for the user, so methods that change items or selection hold a Setting on m_bSetting, and the
 * handler in ConnectWidget keeps quiet meanwhile. Owner-drawn boxes paint their list through a
 * delegate and their field through an event filter, and report lost items before removal, while
 * the data can still be read.
 */
#include "platform/ui/ComboBox.h"

#include "platform/ui/ItemSearch.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SystemMetrics.h"

#include <functional>

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionComboBox>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// QComboBox::insertItem stores its user data under this role, so InsertString and SetItemData
// write to the same place.
constexpr int kDataRole = Qt::UserRole;

QComboBox* Box(const CWnd* w) {
    return qobject_cast<QComboBox*>(w->GetWidget());
}

// Resets a flag when it goes out of scope: programmatic changes send no notification.
struct Setting {
    explicit Setting(bool& flag) : m_flag(flag), m_old(flag) { flag = true; }
    // Puts back the former value, not false, so an inner Setting that ends leaves an outer one in
    // force.
    ~Setting() { m_flag = m_old; }
    bool& m_flag;
    bool m_old;
};

// Paints the frame and button of an owner-drawn box with Qt's look and has the selection
// field drawn by the owner.
class OwnerDrawnField : public QObject {
public:
    OwnerDrawnField(CComboBox* combo, QObject* parent) : QObject(parent), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QComboBox*>(watched);
        if (event->type() != QEvent::Paint || !box) {
            return false;
        }
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = false;
        opt.frame = true;
        QPainter painter(box);
        box->style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &painter, box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                         QStyle::SC_ComboBoxEditField, box);
        // With nothing selected, current is -1: the owner gets item id 0xFFFFFFFF and data 0.
        // Calling GetItemData(-1) instead would pass its error value off as data.
        const int current = box->currentIndex();
        UINT state = ODS_COMBOBOXEDIT;
        state |= box->hasFocus() ? static_cast<UINT>(ODS_SELECTED | ODS_FOCUS) : 0u;
        state |= box->isEnabled() ? 0u : static_cast<UINT>(ODS_DISABLED);
        AfxDrawOwnerItem(m_combo, ODT_COMBOBOX, painter, field, static_cast<UINT>(current), state,
                         current >= 0 ? m_combo->GetItemData(current) : 0,
                         GetSysColor(COLOR_WINDOW));
        // Eats the paint event; otherwise QComboBox would paint its own text over what the owner
        // drew.
        return true;
    }

private:
    CComboBox* m_combo;
};

// Tells the owner the list is about to drop down, before it is laid out, so that the owner may
// refill it first.
class DroppingBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropDown;

    void showPopup() override {
        // The function is empty until ConnectWidget sets it, and calling an empty std::function
        // throws.
        if (onDropDown) {
            onDropDown();
        }
        QComboBox::showPopup();
    }
};

} // namespace

// The edit must exist before ConnectWidget, which hooks it only if it finds one, and AttachWidget
// must come first because ConnectWidget gets the box from it. CBS_SIMPLE is built like
// CBS_DROPDOWN, with an edit and a list that drops down.
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    auto* box = new DroppingBox(pParentWnd ? pParentWnd->GetChildContainer() : nullptr);
    const DWORD kind = dwStyle & 0x3;
    box->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // By default Qt adds the typed text as an item on Enter, which would get past InsertString and
    // its item data.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The template's height includes the drop-down list; the box itself keeps its own height.
    box->setGeometry(rect.left, rect.top, rect.right - rect.left, box->sizeHint().height());
    AttachWidget(box, pParentWnd, nID, dwStyle);
    ConnectWidget();
    box->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CComboBox::ConnectWidget() {
    QComboBox* box = Box(this);
    if (!box) {
        return;
    }
    // Bridge() is the context object of the connections, so they end with it and the captured this
    // is not used afterwards.
    QObject::connect(box, &QComboBox::currentIndexChanged, Bridge(), [this]() {
        if (!m_bSetting) {
            NotifyParent(CBN_SELCHANGE);
        }
    });
    // Only boxes made as DroppingBox can announce the drop-down; another QComboBox attached here
    // works but sends no CBN_DROPDOWN. The class has no Q_OBJECT, hence dynamic_cast.
    if (auto* dropping = dynamic_cast<DroppingBox*>(box)) {
        dropping->onDropDown = [this]() { NotifyParent(CBN_DROPDOWN); };
    }
    if (QLineEdit* edit = box->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, Bridge(), [this]() {
            // Runs before the notification, so a handler that calls GetCurSel already sees the
            // item matching the new text.
            FollowTypedText();
            NotifyParent(CBN_EDITCHANGE);
        });
    }
    if (IsOwnerDrawn()) {
        box->setItemDelegate(AfxCreateOwnerDrawDelegate(
            this, ODT_COMBOBOX, (GetStyle() & CBS_OWNERDRAWVARIABLE) != 0, Bridge()));
        box->installEventFilter(new OwnerDrawnField(this, Bridge()));
    }
}

// What the user types is the box's choice: the list's item of that text, or none, so that
// the selection made before does not stand for a new text.
void CComboBox::FollowTypedText() {
    QComboBox* box = Box(this);
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    if (!edit) {
        return;
    }
    const QString text = edit->text();
    // MatchFixedString ignores case: typing "tokyo" finds an item "Tokyo". A box without strings
    // has only empty item texts, so it goes straight to -1.
    const int match = HasStrings() ? box->findText(text, Qt::MatchFixedString) : -1;
    if (match == box->currentIndex()) {
        return;
    }
    const int cursor = edit->cursorPosition();
    Setting setting(m_bSetting);
    box->setCurrentIndex(match);
    // In an editable box setCurrentIndex overwrites the edit, with "Tokyo" for a match or with
    // nothing for -1. The user's own text is put back, then the cursor, which setText moves to the
    // end.
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

int CComboBox::SetDroppedWidth(UINT nWidth) {
    QComboBox* box = Box(this);
    if (!box) {
        return CB_ERR;
    }
    box->view()->setMinimumWidth(static_cast<int>(nWidth));
    return static_cast<int>(nWidth);
}

bool CComboBox::IsOwnerDrawn() const {
    return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return AfxOwnerItemToControl(*this, message, lParam, pResult);
}

// CBS_HASSTRINGS counts only for owner-drawn boxes; the others hold strings whatever the style
// says.
bool CComboBox::HasStrings() const {
    return !IsOwnerDrawn() || (GetStyle() & CBS_HASSTRINGS);
}

int CComboBox::GetCount() const {
    return Box(this) ? Box(this)->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    return Box(this) ? Box(this)->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect) {
    QComboBox* box = Box(this);
    if (!box) {
        return CB_ERR;
    }
    Setting setting(m_bSetting);
    // An index out of range clears the selection and still answers CB_ERR, so SetCurSel(-1)
    // returns CB_ERR even though it did its work.
    if (nSelect < 0 || nSelect >= box->count()) {
        box->setCurrentIndex(-1);
        return CB_ERR;
    }
    box->setCurrentIndex(nSelect);
    return nSelect;
}

// Finds the first item greater than s, so equal texts go after those already there: "b" into a, B,
// c gives 2. The scan is linear and needs no sorted list, as InsertString may place items
// anywhere. Without a widget the count is -1, the loop is skipped and InsertString then fails.
int CComboBox::SortedPosition(const CString& s) const {
    const int n = GetCount();
    for (int i = 0; i < n; ++i) {
        CString item;
        GetLBText(i, item);
        if (s.CompareNoCase(item) < 0) {
            return i;
        }
    }
    return n;
}

int CComboBox::AddString(LPCSTR lpszString) {
    // Without strings the pointer is really a data value, so it must not reach the CString made
    // for sorting, which would read it as text.
    if (!HasStrings()) {
        return InsertString(-1, lpszString);
    }
    return InsertString((GetStyle() & CBS_SORT) ? SortedPosition(CString(lpszString)) : -1,
                        lpszString);
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
    QComboBox* box = Box(this);
    if (!box) {
        return CB_ERR;
    }
    // An insertion can shift Qt's current index or select the first item of an empty box; the
    // parent is not to take that for a user's choice.
    Setting setting(m_bSetting);
    // A negative index or one past the end appends: with 3 items, both -1 and 7 become 3.
    const int index = nIndex < 0 || nIndex > box->count() ? box->count() : nIndex;
    if (HasStrings()) {
        box->insertItem(index, ToQString(lpszString), QVariant::fromValue<qulonglong>(0));
    } else {
        box->insertItem(index, QString(),
                        QVariant::fromValue<qulonglong>(reinterpret_cast<UINT_PTR>(lpszString)));
    }
    return index;
}

int CComboBox::DeleteString(UINT nIndex) {
    QComboBox* box = Box(this);
    if (!box || static_cast<int>(nIndex) >= box->count()) {
        return CB_ERR;
    }
    if (IsOwnerDrawn()) {
        AfxDeleteOwnerItem(this, ODT_COMBOBOX, nIndex, GetItemData(static_cast<int>(nIndex)));
        // The owner's handler has just run and may have destroyed the box or removed items, so
        // both are checked again before the removal.
        if (!Box(this) || static_cast<int>(nIndex) >= box->count()) {
            return CB_ERR;
        }
    }
    Setting setting(m_bSetting);
    box->removeItem(static_cast<int>(nIndex));
    return box->count();
}

void CComboBox::ResetContent() {
    if (IsOwnerDrawn()) {
        // Nothing is removed until clear() below, so indexes stay valid while items are reported.
        // The count and the widget are read anew on each pass because the owner's handler may
        // change them.
        for (int i = 0; i < GetCount() && Box(this); ++i) {
            AfxDeleteOwnerItem(this, ODT_COMBOBOX, static_cast<UINT>(i), GetItemData(i));
        }
    }
    if (QComboBox* box = Box(this)) {
        Setting setting(m_bSetting);
        box->clear();
    }
}

// The text is emptied first, so a failed call leaves no old value behind. The length is that of
// the converted CString, not of Qt's UTF-16 text; GetLBTextLen goes through here to agree with it.
int CComboBox::GetLBText(int nIndex, CString& rString) const {
    QComboBox* box = Box(this);
    rString.Empty();
    if (!box || nIndex < 0 || nIndex >= box->count()) {
        return CB_ERR;
    }
    rString = FromQString(box->itemText(nIndex));
    return rString.GetLength();
}

int CComboBox::GetLBTextLen(int nIndex) const {
    CString s;
    return GetLBText(nIndex, s);
}

int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
    // The flag chooses between a prefix match (false) and a whole-text match (true, in
    // FindStringExact).
    return AfxFindItemText(GetCount(), nStartAfter, CString(lpszString), false, [this](int i) {
        CString item;
        GetLBText(i, item);
        return item;
    });
}

int CComboBox::FindStringExact(int nStartAfter, LPCSTR lpszString) const {
    return AfxFindItemText(GetCount(), nStartAfter, CString(lpszString), true, [this](int i) {
        CString item;
        GetLBText(i, item);
        return item;
    });
}

// When nothing matches, the selection stays as it was; a match is selected through SetCurSel and
// so sends no CBN_SELCHANGE.
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
    const int index = FindString(nStartAfter, lpszString);
    if (index != CB_ERR) {
        SetCurSel(index);
    }
    return index;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    QComboBox* box = Box(this);
    if (!box || nIndex < 0 || nIndex >= box->count()) {
        return CB_ERR;
    }
    box->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), kDataRole);
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    QComboBox* box = Box(this);
    if (!box || nIndex < 0 || nIndex >= box->count()) {
        // As an unsigned value this is all ones, the same as an item whose data is -1.
        return static_cast<DWORD_PTR>(CB_ERR);
    }
    return static_cast<DWORD_PTR>(box->itemData(nIndex, kDataRole).toULongLong());
}

BOOL CComboBox::GetDroppedState() const {
    QComboBox* box = Box(this);
    return box && box->view() && box->view()->isVisible();
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    if (QComboBox* box = Box(this)) {
        if (bShowIt) {
            // The call is virtual, so a DroppingBox sends CBN_DROPDOWN for a list opened by code
            // too.
            box->showPopup();
        } else {
            box->hidePopup();
        }
    }
}

BOOL CComboBox::LimitText(int nMaxChars) {
    QComboBox* box = Box(this);
    if (!box || !box->lineEdit()) {
        return FALSE;
    }
    // Zero or less lifts the limit back to QLineEdit's default of 32767.
    box->lineEdit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
    return TRUE;
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    QComboBox* box = Box(this);
    if (!box || !box->lineEdit()) {
        return FALSE;
    }
    const int len = static_cast<int>(box->lineEdit()->text().size());
    // A negative position means the end of the text. With "abcde", (0, -1) gives start 0 and
    // length 5, selecting everything; (-1, -1) gives start 5 and length 0, leaving just the cursor
    // at the end.
    const int start = nStartChar < 0 ? len : std::min(nStartChar, len);
    const int end = nEndChar < 0 ? len : std::min(nEndChar, len);
    box->lineEdit()->setSelection(start, end - start);
    return TRUE;
}

void CComboBox::SetWindowText(LPCSTR lpszString) {
    QComboBox* box = Box(this);
    if (box && box->lineEdit()) {
        // setText does not emit textEdited, so no CBN_EDITCHANGE follows and the selected index
        // stays. A drop-down list has no edit and ignores the call.
        box->lineEdit()->setText(ToQString(lpszString));
    }
}

void CComboBox::GetWindowText(CString& rString) const {
    QComboBox* box = Box(this);
    rString = box ? FromQString(box->currentText()) : CString();
}
