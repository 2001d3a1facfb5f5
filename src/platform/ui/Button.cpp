#include "platform/ui/Button.h"

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SystemMetrics.h"

#include <QtGui/QKeySequence>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

bool IsRadio(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsCheck(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE;
}

// The dotted frame inside a push button that has the focus the keyboard moved, as the desktop
// marks it; the style draws none on push buttons.
void DrawFocusMark(QPainter& painter, const QWidget& widget) {
    if (!widget.hasFocus() || !widget.window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        return;
    }
    QPen pen(widget.palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(widget.rect().adjusted(3, 3, -4, -4));
}

int CheckOf(const QAbstractButton& button) {
    if (const auto* check = qobject_cast<const QCheckBox*>(&button)) {
        switch (check->checkState()) {
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        case Qt::Checked:
            return BST_CHECKED;
        default:
            return BST_UNCHECKED;
        }
    }
    return button.isCheckable() && button.isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void ApplyCheck(QAbstractButton& button, int check) {
    if (auto* box = qobject_cast<QCheckBox*>(&button)) {
        box->setCheckState(check == BST_INDETERMINATE ? Qt::PartiallyChecked
                           : check                    ? Qt::Checked
                                                      : Qt::Unchecked);
    } else if (button.isCheckable()) {
        button.setChecked(check != BST_UNCHECKED);
    }
}

// The state a click leaves a button of the kind in: the plain kinds keep the state their
// program gave them (it sets the state itself when told of the click), an automatic radio
// button is checked, an automatic three-state box goes unchecked, checked, indeterminate and
// round again, an automatic check box turns over.
int StateAfterClick(DWORD type, int check) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_3STATE:
    case BS_RADIOBUTTON:
        return check;
    case BS_AUTORADIOBUTTON:
        return BST_CHECKED;
    case BS_AUTO3STATE:
        return (check + 1) % 3;
    default:
        return check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
    }
}

// The kind whose steps a button's clicks follow (its BS_* type), kept by its widget so that a
// click never needs the button object.
class ButtonKind {
public:
    explicit ButtonKind(DWORD type) : m_type(type) {}
    virtual ~ButtonKind() = default;
    void SetType(DWORD type) { m_type = type; }

protected:
    DWORD Type() const { return m_type; }

private:
    DWORD m_type;
};

// A click (the pointer, Space or a letter) steps the state by the button's kind, in place of
// Qt's own order.
template <class Base>
class SteppedButton : public Base, public ButtonKind {
public:
    SteppedButton(const QString& text, QWidget* parent, DWORD type)
        : Base(text, parent), ButtonKind(type) {}

protected:
    void nextCheckState() override { ApplyCheck(*this, StateAfterClick(Type(), CheckOf(*this))); }
};

class PushButton : public SteppedButton<QPushButton> {
public:
    using SteppedButton::SteppedButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        QPainter painter(this);
        DrawFocusMark(painter, *this);
    }
};

// Check boxes and radio buttons take a click anywhere in their window, as on the desktop, not
// only on the box and the text.
template <class Base>
class WholeButton : public SteppedButton<Base> {
public:
    using SteppedButton<Base>::SteppedButton;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// Paints a button whose style is owner-drawn through its parent, in place of Qt's look.
class OwnerDrawnLook : public QObject {
public:
    OwnerDrawnLook(CButton* button, QObject* parent) : QObject(parent), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QAbstractButton*>(watched);
        if (event->type() != QEvent::Paint || !widget ||
            (m_button->GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW) {
            return false;
        }
        UINT state = 0;
        state |= widget->isDown() ? static_cast<UINT>(ODS_SELECTED) : 0u;
        state |= widget->hasFocus() ? static_cast<UINT>(ODS_FOCUS) : 0u;
        state |= widget->isEnabled() ? 0u : static_cast<UINT>(ODS_DISABLED);
        QPainter painter(widget);
        AfxDrawOwnerItem(m_button, ODT_BUTTON, painter, widget->rect(), 0, state, 0,
                         GetSysColor(COLOR_BTNFACE));
        DrawFocusMark(painter, *widget);
        return true;
    }

private:
    CButton* m_button;
};

// The "&" letter stays underlined, but the dialog manager acts on it (for labels, buttons, check
// boxes and radio buttons alike), so Qt's own shortcut for it goes.
void LeaveMnemonicToDialog(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setShortcut(QKeySequence());
    }
}

} // namespace

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetChildContainer() : nullptr;
    const QString text = ToQString(lpszCaption);
    const DWORD type = dwStyle & BS_TYPEMASK;
    QWidget* widget = nullptr;
    if (type == BS_GROUPBOX) {
        widget = new QGroupBox(text, parent);
        // A group box only frames the controls inside it: whatever the template's order puts
        // on top, a click goes to what lies under the box.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (IsRadio(dwStyle) && !(dwStyle & BS_PUSHLIKE)) {
        auto* radio = new WholeButton<QRadioButton>(text, parent, type);
        radio->setAutoExclusive(false); // groups follow WS_GROUP, not the parent
        widget = radio;
    } else if (IsCheck(dwStyle) && !(dwStyle & BS_PUSHLIKE)) {
        auto* check = new WholeButton<QCheckBox>(text, parent, type);
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        widget = check;
    } else {
        auto* push = new PushButton(text, parent, type);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        push->setAutoDefault(false);
        if (IsRadio(dwStyle) || IsCheck(dwStyle)) {
            push->setCheckable(true);
        }
        widget = push;
    }
    LeaveMnemonicToDialog(widget);
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(widget, pParentWnd, nID, dwStyle);
    ConnectWidget();
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CButton::ConnectWidget() {
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget())) {
        QObject::connect(button, &QAbstractButton::clicked, Bridge(), [this]() { OnClicked(); });
        button->installEventFilter(new OwnerDrawnLook(this, Bridge()));
    }
}

void CButton::DrawItem(DRAWITEMSTRUCT*) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) {
        return FALSE;
    }
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) {
        *pResult = TRUE;
    }
    return TRUE;
}

void CButton::OnClicked() {
    if ((GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        ClearGroup();
    }
    NotifyParent(BN_CLICKED);
}

void CButton::ClearGroup() {
    CWnd* parent = GetParent();
    QWidget* container = GetWidget() ? GetWidget()->parentWidget() : nullptr;
    if (!parent || !container) {
        return;
    }
    // The siblings in creation order; the group runs from the last WS_GROUP at or before this
    // button up to the next WS_GROUP.
    std::vector<CButton*> group;
    bool passedSelf = false;
    for (QObject* child : container->children()) {
        auto* w = dynamic_cast<CWnd*>(CWnd::FromWidget(qobject_cast<QWidget*>(child)));
        if (!w) {
            continue;
        }
        if (w->GetStyle() & WS_GROUP) {
            if (passedSelf && w != this) {
                break;
            }
            group.clear();
        }
        if (w == this) {
            passedSelf = true;
        }
        if (auto* b = dynamic_cast<CButton*>(w);
            b && (b->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            group.push_back(b);
        }
    }
    for (CButton* b : group) {
        if (b != this) {
            b->SetCheck(BST_UNCHECKED);
        }
    }
}

void CButton::SetCheck(int nCheck) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget())) {
        ApplyCheck(*button, nCheck);
    }
}

int CButton::GetCheck() const {
    const auto* button = qobject_cast<const QAbstractButton*>(GetWidget());
    return button ? CheckOf(*button) : BST_UNCHECKED;
}

UINT CButton::GetState() const {
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    UINT state = static_cast<UINT>(GetCheck());
    if (button && button->isDown()) {
        state |= 0x0004;
    }
    if (button && button->hasFocus()) {
        state |= 0x0008;
    }
    return state;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL) {
    m_dwStyle = (m_dwStyle & 0xFFFF0000) | nStyle;
    if (auto* kind = dynamic_cast<ButtonKind*>(GetWidget())) {
        kind->SetType(nStyle & BS_TYPEMASK);
    }
    if (GetWidget()) {
        GetWidget()->update();
    }
    if (auto* push = qobject_cast<QPushButton*>(GetWidget())) {
        push->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    }
}

BOOL CButton::GetIdealSize(SIZE* size) const {
    const QWidget* widget = GetWidget();
    if (!widget || !size) {
        return FALSE;
    }
    const QSize hint = widget->sizeHint();
    size->cx = hint.width();
    size->cy = hint.height();
    return TRUE;
}

void CButton::SetWindowText(LPCSTR lpszString) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget())) {
        button->setText(ToQString(lpszString));
        LeaveMnemonicToDialog(button);
    } else if (auto* box = qobject_cast<QGroupBox*>(GetWidget())) {
        box->setTitle(ToQString(lpszString));
    }
}

void CButton::GetWindowText(CString& rString) const {
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget())) {
        rString = FromQString(button->text());
    } else if (auto* box = qobject_cast<QGroupBox*>(GetWidget())) {
        rString = FromQString(box->title());
    } else {
        rString.Empty();
    }
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_SETCHECK:
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_GETCHECK:
        return GetCheck();
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (GetStyle() & BS_NOTIFY) {
            NotifyParent(message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
        }
        return CWnd::DefWindowProc(message, wParam, lParam);
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
