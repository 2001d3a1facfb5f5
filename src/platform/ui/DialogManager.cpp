#include "platform/ui/DialogManager.h"

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

namespace {

// A dialog inside another (a page of a sheet): its controls are the outer dialog's.
bool IsChildDialog(const CWnd* w) {
    return dynamic_cast<const CDialog*>(w) != nullptr && (w->GetStyle() & WS_CHILD) != 0;
}

void CollectControls(const QWidget* container, std::vector<CWnd*>& out) {
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) {
            continue;
        }
        CWnd* w = CWnd::FromWidget(child);
        if (!w) {
            CollectControls(child, out); // a container of Qt's own between the windows
        } else if (IsChildDialog(w)) {
            CollectControls(child, out);
        } else {
            // A control holding pages (a sheet's tab control) comes after them.
            CollectControls(child, out);
            out.push_back(w);
        }
    }
}

DWORD ButtonType(const CWnd* w) {
    return dynamic_cast<const CButton*>(w) ? (w->GetStyle() & BS_TYPEMASK) : ~0u;
}

bool IsRadio(const CWnd* w) {
    const DWORD type = ButtonType(w);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsPushButton(const CWnd* w) {
    const DWORD type = ButtonType(w);
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Buttons take no arrows of their own: in a group the arrows move among them.
bool MovesWithArrows(const CWnd* w) {
    const DWORD type = ButtonType(w);
    return type != ~0u && type != BS_GROUPBOX;
}

bool CanFocus(const CWnd* w) {
    const QWidget* widget = w->GetWidget();
    return widget && widget->isVisible() && widget->isEnabled();
}

bool IsTabStop(const CWnd* w) {
    return (w->GetStyle() & WS_TABSTOP) && CanFocus(w);
}

// The index range [first, last] of the group the control at index belongs to.
std::pair<size_t, size_t> GroupOf(const std::vector<CWnd*>& controls, size_t index) {
    size_t first = index;
    while (first > 0 && !(controls[first]->GetStyle() & WS_GROUP)) {
        --first;
    }
    size_t last = index;
    while (last + 1 < controls.size() && !(controls[last + 1]->GetStyle() & WS_GROUP)) {
        ++last;
    }
    return {first, last};
}

// A radio group is entered at its checked button.
CWnd* CheckedInGroup(const std::vector<CWnd*>& controls, size_t index) {
    const auto [first, last] = GroupOf(controls, index);
    for (size_t i = first; i <= last; ++i) {
        auto* button = dynamic_cast<CButton*>(controls[i]);
        if (button && IsRadio(button) && CanFocus(button) && button->GetCheck() == BST_CHECKED) {
            return button;
        }
    }
    return controls[index];
}

// A focus the keyboard moved is marked (a dotted frame on a button), as Qt marks it only when
// its own Tab handling moved it.
void FocusControl(CWnd* w, Qt::FocusReason reason) {
    if (QWidget* widget = w->GetWidget()) {
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        widget->setFocus(reason);
    }
}

void ClickButton(CWnd* w) {
    if (auto* button = qobject_cast<QAbstractButton*>(w->GetWidget())) {
        button->click();
    }
}

// Where the focus goes from the control at index with Tab (forward) or Shift+Tab.
CWnd* NextTabStop(const std::vector<CWnd*>& controls, size_t index, bool forward) {
    const size_t n = controls.size();
    size_t start = index;
    if (!forward && !(controls[index]->GetStyle() & WS_TABSTOP)) {
        // Inside a group away from its tab stop: back means the group before.
        start = GroupOf(controls, index).first;
    }
    for (size_t step = 1; step <= n; ++step) {
        const size_t i = forward ? (start + step) % n : (start + n - step % n) % n;
        if (IsTabStop(controls[i])) {
            return IsRadio(controls[i]) ? CheckedInGroup(controls, i) : controls[i];
        }
    }
    return nullptr;
}

// The next or previous button of the group, round its ends.
CWnd* NextInGroup(const std::vector<CWnd*>& controls, size_t index, bool forward) {
    const auto [first, last] = GroupOf(controls, index);
    const size_t size = last - first + 1;
    for (size_t step = 1; step < size; ++step) {
        const size_t offset = index - first;
        const size_t i = first + (forward ? (offset + step) % size : (offset + size - step) % size);
        if (MovesWithArrows(controls[i]) && CanFocus(controls[i])) {
            return controls[i];
        }
    }
    return nullptr;
}

// The dialog's own default button before one of a page's; IDOK where none is marked.
CWnd* DefaultButton(const CWnd* dialog, const std::vector<CWnd*>& controls) {
    const auto find = [&controls](auto&& match) {
        const auto it = std::find_if(controls.begin(), controls.end(), match);
        return it == controls.end() ? nullptr : *it;
    };
    if (CWnd* own = find([dialog](CWnd* w) {
            return ButtonType(w) == BS_DEFPUSHBUTTON && w->GetParent() == dialog;
        })) {
        return own;
    }
    if (CWnd* any = find([](CWnd* w) { return ButtonType(w) == BS_DEFPUSHBUTTON; })) {
        return any;
    }
    return find([](CWnd* w) { return w->GetDlgCtrlID() == IDOK; });
}

// The index of the control that holds the window the key went to.
std::optional<size_t> IndexOf(const std::vector<CWnd*>& controls, CWnd* target) {
    for (CWnd* w = target; w; w = w->GetParent()) {
        const auto it = std::find(controls.begin(), controls.end(), w);
        if (it != controls.end()) {
            return static_cast<size_t>(it - controls.begin());
        }
    }
    return std::nullopt;
}

// Labels and group boxes name the control after them with their letter.
bool IsLabel(const CWnd* w) {
    const auto* label = dynamic_cast<const CStatic*>(w);
    return (label && label->IsText()) || ButtonType(w) == BS_GROUPBOX;
}

// The letter a label's or a button's text marks with "&", upper case, or 0; "&&" is a plain "&".
char MnemonicOf(const CWnd* w) {
    if (!IsLabel(w) && !dynamic_cast<const CButton*>(w)) {
        return 0;
    }
    CString text;
    w->GetWindowText(text);
    for (const char* p = text.c_str(); *p; ++p) {
        if (*p == '&' && p[1] == '&') {
            ++p;
        } else if (*p == '&') {
            const auto letter = static_cast<unsigned char>(p[1]);
            return std::isalnum(letter) ? static_cast<char>(std::toupper(letter)) : 0;
        }
    }
    return 0;
}

bool TakesFocus(const CWnd* w) {
    return CanFocus(w) && w->GetWidget()->focusPolicy() != Qt::NoFocus;
}

// Where a control's letter leads, and whether it is that control's own letter.
struct MnemonicHit {
    CWnd* control;
    bool own;
};

// A label's letter leads to the next tab stop after it, any other control's to itself.
std::optional<MnemonicHit> MnemonicHitOf(const std::vector<CWnd*>& controls, size_t index) {
    if (IsLabel(controls[index])) {
        CWnd* next = NextTabStop(controls, index, true);
        return next ? std::optional<MnemonicHit>({next, false}) : std::nullopt;
    }
    return TakesFocus(controls[index]) ? std::optional<MnemonicHit>({controls[index], true})
                                       : std::nullopt;
}

// The controls a letter leads to, in order from the one after the focus round the dialog. A
// hidden or disabled label or button names nothing.
std::vector<MnemonicHit> MnemonicTargets(const std::vector<CWnd*>& controls,
                                         std::optional<size_t> focus, char letter) {
    std::vector<MnemonicHit> targets;
    const size_t n = controls.size();
    const size_t start = focus ? *focus + 1 : 0;
    for (size_t step = 0; step < n; ++step) {
        const size_t i = (start + step) % n;
        if (!CanFocus(controls[i]) || MnemonicOf(controls[i]) != letter) {
            continue;
        }
        const std::optional<MnemonicHit> hit = MnemonicHitOf(controls, i);
        if (hit && std::none_of(targets.begin(), targets.end(), [&hit](const MnemonicHit& t) {
                return t.control == hit->control;
            })) {
            targets.push_back(*hit);
        }
    }
    return targets;
}

// A letter alone is a mnemonic where the focus takes no characters of its own.
bool TakesCharacters(const CWnd* focus) {
    return focus && !dynamic_cast<const CButton*>(focus) &&
           !dynamic_cast<const CSliderCtrl*>(focus) && !dynamic_cast<const CScrollBar*>(focus);
}

bool IsLetterKey(UINT key) {
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

// The letter a key press names as a mnemonic: Alt and the letter, or the letter alone where the
// focus takes no characters; 0 for any other key.
char MnemonicKey(UINT key, bool alt, bool control, const CWnd* focus) {
    if (!IsLetterKey(key) || control || (!alt && TakesCharacters(focus))) {
        return 0;
    }
    return static_cast<char>(key);
}

// A button's own letter, when no other control shares it, acts on the button: a push button is
// pressed, a check box or a radio button gets the focus and is clicked. Any other letter only
// moves the focus: a label's to the control it leads to, a shared one to the next of those that
// share it at each press.
void PressMnemonic(const std::vector<MnemonicHit>& targets) {
    const MnemonicHit& target = targets.front();
    const bool press = targets.size() == 1 && target.own;
    if (!press || !IsPushButton(target.control)) {
        FocusControl(target.control, Qt::ShortcutFocusReason);
    }
    if (press) {
        ClickButton(target.control);
    }
}

// The up-down control whose arrows the Up and Down keys of its key field work (UDS_ARROWKEYS).
CSpinButtonCtrl* ArrowKeysSpinOf(const std::vector<CWnd*>& controls, const CWnd* field) {
    for (CWnd* w : controls) {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(w);
        if (spin && spin->GetKeyField() == field && (spin->GetStyle() & UDS_ARROWKEYS) &&
            spin->IsWindowEnabled()) {
            return spin;
        }
    }
    return nullptr;
}

// Qt looks for a shortcut before a key reaches its window. A key that is one of a dialog's
// letters is the dialog manager's, so it is claimed for the window first, and no shortcut of
// Qt's (a group box's title has one) acts on it.
class MnemonicKeysClaim : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const UINT vk = VirtualKeyFromQtKey(key->key());
        if (!IsLetterKey(vk) || (key->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        // The walk stops at a dialog: one not ours (a file dialog, a message box) opened over
        // ours has letters of its own, and the letters of the dialog behind it are not typed there.
        CWnd* wnd = nullptr;
        for (auto* w = qobject_cast<QWidget*>(watched); w && !wnd;
             w = qobject_cast<QDialog*>(w) ? nullptr : w->parentWidget()) {
            wnd = CWnd::FromWidget(w);
        }
        CWnd* dialog = AfxDialogOf(wnd);
        if (!dialog) {
            return false;
        }
        const std::vector<CWnd*> controls = AfxDialogControls(dialog);
        const std::optional<size_t> index = IndexOf(controls, wnd);
        const char letter = MnemonicKey(vk, key->modifiers() & Qt::AltModifier, false,
                                        index ? controls[*index] : nullptr);
        if (letter && !MnemonicTargets(controls, index, letter).empty()) {
            event->accept();
        }
        return false;
    }
};

void InstallMnemonicKeysClaim() {
    QCoreApplication* app = QCoreApplication::instance();
    // Owned by the application, which takes the filter away when it ends.
    app->installEventFilter(new MnemonicKeysClaim(app));
}

// A dialog of ours put into a window that is not ours (a file dialog's strip) serves its letters;
// that window keeps its other keys.
bool InForeignWindow(const QWidget* widget) {
    return widget && CWnd::FromWidget(widget->window()) == nullptr;
}

// The outermost dialog of ours that holds the widget inside a window not ours, or null.
CDialog* EmbeddedDialogOf(const QWidget* widget) {
    CDialog* outer = nullptr;
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(w))) {
            outer = dialog;
        }
    }
    return outer;
}

bool WantsReturn(const CWnd* w) {
    return dynamic_cast<const CEdit*>(w) != nullptr &&
           (w->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallMnemonicKeysClaim)

QPointer<QWidget>& AfxFocusRequest() {
    static QPointer<QWidget> request;
    return request;
}

CWnd* AfxDialogOf(CWnd* pWnd) {
    if (!pWnd || !pWnd->GetWidget()) {
        return nullptr;
    }
    if (InForeignWindow(pWnd->GetWidget())) {
        return EmbeddedDialogOf(pWnd->GetWidget());
    }
    CWnd* top = pWnd->GetTopLevelParent();
    if (!top->GetWidget() || !top->GetWidget()->isWindow()) {
        return nullptr;
    }
    const bool dialog = dynamic_cast<CDialog*>(top) != nullptr && !(top->GetStyle() & WS_CHILD);
    return dialog || dynamic_cast<CPropertySheet*>(top) != nullptr ? top : nullptr;
}

std::vector<CWnd*> AfxDialogControls(const CWnd* pDialog) {
    std::vector<CWnd*> controls;
    if (pDialog && pDialog->GetWidget()) {
        CollectControls(pDialog->GetWidget(), controls);
    }
    return controls;
}

CWnd* AfxFirstTabStop(const CWnd* pDialog) {
    const std::vector<CWnd*> controls = AfxDialogControls(pDialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        // Not yet shown: the controls that will be count.
        const QWidget* widget = controls[i]->GetWidget();
        if ((controls[i]->GetStyle() & WS_TABSTOP) && widget && widget->isEnabled() &&
            widget->isVisibleTo(pDialog->GetWidget())) {
            return IsRadio(controls[i]) ? CheckedInGroup(controls, i) : controls[i];
        }
    }
    return nullptr;
}

BOOL AfxIsDialogMessage(CWnd* pDialog, MSG* pMsg) {
    if (!pDialog || !pMsg || pMsg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const UINT key = static_cast<UINT>(pMsg->wParam);
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (IsLetterKey(key)) {
        const std::vector<CWnd*> controls = AfxDialogControls(pDialog);
        const std::optional<size_t> index = IndexOf(controls, CWnd::FromHandle(pMsg->hwnd));
        const char letter =
            MnemonicKey(key, alt, GetKeyState(VK_CONTROL) < 0, index ? controls[*index] : nullptr);
        const std::vector<MnemonicHit> targets =
            letter ? MnemonicTargets(controls, index, letter) : std::vector<MnemonicHit>{};
        if (targets.empty()) {
            return FALSE;
        }
        PressMnemonic(targets);
        return TRUE;
    }
    if (alt || InForeignWindow(pDialog->GetWidget())) {
        return FALSE;
    }
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE && key != VK_LEFT &&
        key != VK_RIGHT && key != VK_UP && key != VK_DOWN) {
        return FALSE;
    }
    if (key == VK_ESCAPE) {
        CWnd* cancel = pDialog->GetDlgItem(IDCANCEL);
        if (cancel && !cancel->IsWindowEnabled()) {
            MessageBeep(0);
            return TRUE;
        }
        pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(cancel ? cancel->GetSafeHwnd() : nullptr));
        return TRUE;
    }
    const std::vector<CWnd*> controls = AfxDialogControls(pDialog);
    const std::optional<size_t> index = IndexOf(controls, CWnd::FromHandle(pMsg->hwnd));
    CWnd* focus = index ? controls[*index] : nullptr;
    switch (key) {
    case VK_TAB: {
        const bool forward = GetKeyState(VK_SHIFT) >= 0;
        if (GetKeyState(VK_CONTROL) < 0) {
            // A sheet turns its pages; the focus does not walk the controls first.
            auto* sheet = dynamic_cast<CPropertySheet*>(pDialog);
            if (!sheet) {
                return FALSE;
            }
            sheet->TurnPage(forward);
            return TRUE;
        }
        CWnd* next = index ? NextTabStop(controls, *index, forward) : AfxFirstTabStop(pDialog);
        if (next) {
            FocusControl(next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (focus && WantsReturn(focus)) {
            return FALSE;
        }
        if (focus && IsPushButton(focus)) {
            ClickButton(focus);
            return TRUE;
        }
        CWnd* button = DefaultButton(pDialog, controls);
        if (!button) {
            pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else if (button->IsWindowEnabled()) {
            ClickButton(button);
        } else {
            MessageBeep(0);
        }
        return TRUE;
    }
    default: {
        if (CSpinButtonCtrl* spin = (key == VK_UP || key == VK_DOWN) && focus
                                        ? ArrowKeysSpinOf(controls, focus)
                                        : nullptr) {
            spin->Step(key == VK_UP);
            return TRUE;
        }
        if (!focus || !MovesWithArrows(focus)) {
            return FALSE;
        }
        CWnd* next = NextInGroup(controls, *index, key == VK_RIGHT || key == VK_DOWN);
        if (next) {
            FocusControl(next, Qt::OtherFocusReason);
            if (ButtonType(next) == BS_AUTORADIOBUTTON) {
                ClickButton(next);
            }
        }
        return TRUE;
    }
    }
}
