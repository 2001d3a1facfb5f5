// One dialog template made into its dialog without the dialog's own code (a page inside a
// sheet, as the program shows its pages), for tests that go over every template: the controls
// tell what they would tell their dialog and nothing acts on it.
#pragma once

#include "platform/base/CodePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/Static.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// What the controls told their dialog.
struct Told {
    std::vector<std::pair<UINT, UINT>> commands; // control id, notification
    std::vector<UINT> notifications;             // WM_NOTIFY codes

    int Count(UINT id, UINT code) const {
        return static_cast<int>(std::count(commands.begin(), commands.end(), std::pair{id, code}));
    }
};

// A dialog or page that keeps what it is told and does nothing with it, so that no button ends
// it or opens anything.
template <class Base>
class Recording : public Base {
public:
    Recording(UINT id, Told& told) : Base(id), m_told(told) {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        m_told.commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
        m_told.notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        *pResult = 0;
        return TRUE;
    }

private:
    Told& m_told;
};

inline std::string Name(const DialogTemplate& t) {
    return std::to_string(t.id) + " " + (t.caption ? t.caption : "");
}

inline std::string Describe(const CWnd* w) {
    CString text;
    w->GetWindowText(text);
    return std::string(w->GetRuntimeClass()->m_lpszClassName) + " " +
           std::to_string(w->GetDlgCtrlID()) + " \"" + cp932::ToUtf8(text.c_str()) + "\"";
}

// One template shown: a window of its own, or a page in a sheet.
class Shown {
public:
    explicit Shown(const DialogTemplate& t) {
        if (t.style & WS_CHILD) {
            auto page = std::make_unique<Recording<CPropertyPage>>(t.id, told);
            m_sheet = std::make_unique<CPropertySheet>(SJ("ページ"));
            m_sheet->AddPage(page.get());
            m_created = m_sheet->Create();
            m_sheet->ShowWindow(SW_SHOW);
            m_window = std::move(page);
        } else {
            auto dialog = std::make_unique<Recording<CDialog>>(t.id, told);
            m_created = dialog->Create(t.id);
            dialog->ShowWindow(SW_SHOW);
            m_window = std::move(dialog);
        }
        if (m_created) {
            Top()->activateWindow();
            QApplication::setActiveWindow(Top());
            QCoreApplication::processEvents();
        }
    }
    ~Shown() {
        if (m_sheet) {
            m_sheet->DestroyWindow();
        }
        m_window->DestroyWindow();
        m_sheet.reset();
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool Created() const { return m_created; }
    QWidget* Top() const { return m_window->GetWidget()->window(); }
    CWnd* Window() const { return m_window.get(); }
    // The template's controls, in its order.
    std::vector<CWnd*> Controls() const {
        std::vector<CWnd*> own;
        for (CWnd* w : AfxDialogControls(m_window.get())) {
            if (w->GetParent() == m_window.get()) {
                own.push_back(w);
            }
        }
        return own;
    }
    QWidget* Focus() const { return Top()->focusWidget(); }
    // The control the focus is in, or null.
    CWnd* FocusControl() const {
        for (QWidget* w = Focus(); w; w = w->parentWidget()) {
            if (CWnd* wnd = CWnd::FromWidget(w)) {
                return wnd;
            }
        }
        return nullptr;
    }
    // A key as the desktop delivers it: to the widget with the focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QWidget* target = Focus() ? Focus() : Top();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(target, &release);
    }

    Told told;

private:
    std::unique_ptr<CPropertySheet> m_sheet;
    std::unique_ptr<CWnd> m_window;
    bool m_created = false;
};

// Shown and taking the pointer.
inline bool Usable(const CWnd* w, const QWidget* top) {
    const QWidget* widget = w->GetWidget();
    return widget && widget->isVisibleTo(top) && widget->isEnabled();
}

// A text that takes no click of its own: a static text that tells none, or a group box.
inline bool IsLabel(const CWnd* w) {
    const auto* label = dynamic_cast<const CStatic*>(w);
    const auto* button = dynamic_cast<const CButton*>(w);
    return (label && !(w->GetStyle() & SS_NOTIFY)) ||
           (button && (w->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX);
}
