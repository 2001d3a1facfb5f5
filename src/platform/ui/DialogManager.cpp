#include "platform/ui/DialogManager.h"

#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

#include <algorithm>
#include <optional>

#include <QtWidgets/QAbstractButton>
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

void FocusControl(CWnd* w, Qt::FocusReason reason) {
    if (QWidget* widget = w->GetWidget()) {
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

bool WantsReturn(const CWnd* w) {
    return dynamic_cast<const CEdit*>(w) != nullptr &&
           (w->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN);
}

} // namespace

QPointer<QWidget>& AfxFocusRequest() {
    static QPointer<QWidget> request;
    return request;
}

CWnd* AfxDialogOf(CWnd* pWnd) {
    CWnd* top = pWnd ? pWnd->GetTopLevelParent() : nullptr;
    if (!top || !top->GetWidget() || !top->GetWidget()->isWindow()) {
        return nullptr; // inside a window that is not the system's (a file dialog's strip)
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
    if (!pDialog || !pMsg || pMsg->message != WM_KEYDOWN || GetKeyState(VK_MENU) < 0) {
        return FALSE;
    }
    const UINT key = static_cast<UINT>(pMsg->wParam);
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
