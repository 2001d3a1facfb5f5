// Every dialog template of the program, made into its dialog (a page inside a sheet, as the
// program shows its pages) and used as a user does: each control takes a click at its centre,
// nothing lies over a control and takes its clicks, a label's or a button's "&" letter with Alt
// reaches its control, Up and Down step an up-down control's buddy, and every tab stop shows
// the focus when Tab reaches it.
#include "platform/base/CodePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/TreeCtrl.h"
#include "support/EveryDialogTemplate.h"
#include "support/PointerClick.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

namespace {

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

std::string Name(const DialogTemplate& t) {
    return std::to_string(t.id) + " " + (t.caption ? t.caption : "");
}

std::string Describe(const CWnd* w) {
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

bool Usable(const CWnd* w, const QWidget* top) {
    const QWidget* widget = w->GetWidget();
    return widget && widget->isVisibleTo(top) && widget->isEnabled();
}

bool IsLabel(const CWnd* w) {
    const auto* label = dynamic_cast<const CStatic*>(w);
    const auto* button = dynamic_cast<const CButton*>(w);
    return (label && !(w->GetStyle() & SS_NOTIFY)) ||
           (button && (w->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX);
}

bool IsPushButton(const CWnd* w) {
    const DWORD type = w->GetStyle() & BS_TYPEMASK;
    return dynamic_cast<const CButton*>(w) &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW);
}

// The "&" letter of a text, upper case, or 0.
char Letter(const CWnd* w) {
    if (!dynamic_cast<const CStatic*>(w) && !dynamic_cast<const CButton*>(w)) {
        return 0;
    }
    CString text;
    w->GetWindowText(text);
    const std::string s = text.c_str();
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '&' && s[i + 1] == '&') {
            ++i;
        } else if (s[i] == '&') {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
        }
    }
    return 0;
}

int KeyOf(char letter) {
    return letter >= 'A' && letter <= 'Z' ? Qt::Key_A + (letter - 'A') : Qt::Key_0 + (letter - '0');
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string list = std::to_string(faults.size()) + " faults:";
    for (const std::string& fault : faults) {
        list += "\n  " + fault;
    }
    return list;
}

class EveryDialogTemplateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_templates = EveryDialogTemplate(); }
    static std::vector<const DialogTemplate*> s_templates;
};
std::vector<const DialogTemplate*> EveryDialogTemplateTest::s_templates;

TEST_F(EveryDialogTemplateTest, TheTableHoldsTheProgramsDialogs) {
    // The sheets' pages, the dialogs of the menus and the bars' templates all count.
    EXPECT_GT(s_templates.size(), 80u);
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        EXPECT_TRUE(shown.Created()) << Name(*t);
    }
}

TEST_F(EveryDialogTemplateTest, EachControlTakesAClickAtItsCentre) {
    std::vector<std::string> faults;
    int clicked = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        QWidget* top = shown.Top();
        for (CWnd* w : shown.Controls()) {
            if (!Usable(w, top) || IsLabel(w)) {
                continue;
            }
            QWidget* widget = w->GetWidget();
            const QPoint centre = widget->mapTo(top, widget->rect().center());
            QWidget* hit = top->childAt(centre);
            if (hit != widget && !widget->isAncestorOf(hit)) {
                CWnd* over = nullptr;
                for (QWidget* h = hit; h && !over; h = h->parentWidget()) {
                    over = CWnd::FromWidget(h);
                }
                // Some pages hold controls for several settings in one place and show those
                // of one setting at a time; what takes no click of its own must never cover.
                if (!over || IsLabel(over) || !Usable(over, top)) {
                    faults.push_back(Name(*t) + ": " + Describe(w) + " lies under " +
                                     (over ? Describe(over) : std::string("another widget")));
                }
                continue;
            }
            shown.told.commands.clear();
            ClickWidgetAt(*hit, hit->mapFrom(top, centre));
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                combo->hidePopup();
            }
            ++clicked;
            const auto id = static_cast<UINT>(w->GetDlgCtrlID());
            auto* button = dynamic_cast<CButton*>(w);
            if (button && shown.told.Count(id, BN_CLICKED) != 1) {
                faults.push_back(Name(*t) + ": " + Describe(w) + " was not clicked once");
            }
            if (button && (w->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
                button->GetCheck() != BST_CHECKED) {
                faults.push_back(Name(*t) + ": " + Describe(w) + " is not checked");
            }
            if (dynamic_cast<CStatic*>(w) && shown.told.Count(id, STN_CLICKED) != 1) {
                faults.push_back(Name(*t) + ": " + Describe(w) + " did not tell its click");
            }
        }
    }
    EXPECT_GT(clicked, 500);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Where a control's letter leads: a label's to the first control after it that takes the focus.
CWnd* Target(const std::vector<CWnd*>& controls, size_t index, const QWidget* top) {
    if (!IsLabel(controls[index])) {
        return Usable(controls[index], top) ? controls[index] : nullptr;
    }
    for (size_t i = index + 1; i < controls.size(); ++i) {
        const CWnd* w = controls[i];
        if (Usable(w, top) && !IsLabel(w) && w->GetWidget()->focusPolicy() != Qt::NoFocus) {
            return controls[i];
        }
    }
    return nullptr;
}

TEST_F(EveryDialogTemplateTest, AltAndALettersReachItsControl) {
    std::vector<std::string> faults;
    int letters = 0;
    int shared = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        const std::vector<CWnd*> controls = shown.Controls();
        std::map<char, std::vector<CWnd*>> targets;
        for (size_t i = 0; i < controls.size(); ++i) {
            const char letter = Letter(controls[i]);
            CWnd* target = letter && controls[i]->GetWidget()->isVisibleTo(shown.Top())
                               ? Target(controls, i, shown.Top())
                               : nullptr;
            if (target) {
                targets[letter].push_back(target);
            }
        }
        for (const auto& [letter, reached] : targets) {
            const std::string what = Name(*t) + ": Alt+" + letter + " ";
            shown.told.commands.clear();
            if (reached.size() > 1) {
                // Each press moves to the next control with the letter, and presses none.
                ++shared;
                for (size_t press = 0; press < reached.size(); ++press) {
                    shown.Press(KeyOf(letter), Qt::AltModifier);
                    if (shown.FocusControl() != reached[press] &&
                        std::find(reached.begin(), reached.end(), shown.FocusControl()) ==
                            reached.end()) {
                        faults.push_back(what + "left the controls that share it");
                    }
                }
                std::vector<CWnd*> visited;
                for (size_t press = 0; press < reached.size(); ++press) {
                    shown.Press(KeyOf(letter), Qt::AltModifier);
                    visited.push_back(shown.FocusControl());
                }
                for (CWnd* w : reached) {
                    if (std::find(visited.begin(), visited.end(), w) == visited.end()) {
                        faults.push_back(what + "never reached " + Describe(w));
                    }
                }
                for (CWnd* w : reached) {
                    if (IsPushButton(w) &&
                        shown.told.Count(static_cast<UINT>(w->GetDlgCtrlID()), BN_CLICKED) != 0) {
                        faults.push_back(what + "pressed " + Describe(w));
                    }
                }
                continue;
            }
            ++letters;
            CWnd* w = reached.front();
            const auto id = static_cast<UINT>(w->GetDlgCtrlID());
            shown.Press(KeyOf(letter), Qt::AltModifier);
            if (dynamic_cast<CButton*>(w) && shown.told.Count(id, BN_CLICKED) != 1) {
                faults.push_back(what + "did not press " + Describe(w) + " once");
            }
            if (!IsPushButton(w) && shown.FocusControl() != w) {
                faults.push_back(what + "did not focus " + Describe(w));
            }
        }
    }
    EXPECT_GT(letters, 50);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

TEST_F(EveryDialogTemplateTest, UpAndDownStepASpinsBuddyWithinItsRange) {
    std::vector<std::string> faults;
    int spins = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        for (CWnd* w : shown.Controls()) {
            auto* spin = dynamic_cast<CSpinButtonCtrl*>(w);
            CWnd* buddy = spin ? spin->GetBuddy() : nullptr;
            if (!buddy || !Usable(buddy, shown.Top()) || !spin->IsWindowEnabled()) {
                continue;
            }
            ++spins;
            const bool arrows = (spin->GetStyle() & UDS_ARROWKEYS) != 0;
            const std::string what = Name(*t) + ": " + Describe(spin) + " ";
            spin->SetRange32(0, 3);
            spin->SetPos(1);
            buddy->GetWidget()->setFocus();
            shown.told.notifications.clear();
            shown.Press(Qt::Key_Up);
            if (spin->GetPos() != (arrows ? 2 : 1)) {
                faults.push_back(what + "Up went to " + std::to_string(spin->GetPos()));
            }
            if (arrows && std::count(shown.told.notifications.begin(),
                                     shown.told.notifications.end(), UDN_DELTAPOS) != 1) {
                faults.push_back(what + "Up asked its dialog no UDN_DELTAPOS");
            }
            if (!arrows) {
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                shown.Press(Qt::Key_Up);
            }
            if (spin->GetPos() != 3) {
                faults.push_back(what +
                                 "Up passed the upper end: " + std::to_string(spin->GetPos()));
            }
            for (int i = 0; i < 5; ++i) {
                shown.Press(Qt::Key_Down);
            }
            CString text;
            buddy->GetWindowText(text);
            if (spin->GetPos() != 0 ||
                ((spin->GetStyle() & UDS_SETBUDDYINT) && text != CString("0"))) {
                faults.push_back(what + "Down passed the lower end: " +
                                 std::to_string(spin->GetPos()) + " \"" + text.c_str() + "\"");
            }
        }
    }
    EXPECT_GT(spins, 20);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

TEST_F(EveryDialogTemplateTest, EveryTabStopShowsTheFocus) {
    std::vector<std::string> faults;
    int stops = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        std::vector<CWnd*> seen;
        for (size_t press = 0; press <= shown.Controls().size(); ++press) {
            shown.Press(Qt::Key_Tab);
            CWnd* w = shown.FocusControl();
            if (!w || std::find(seen.begin(), seen.end(), w) != seen.end()) {
                break;
            }
            seen.push_back(w);
            if (dynamic_cast<CListCtrl*>(w) || dynamic_cast<CTreeCtrl*>(w)) {
                continue; // empty, as here, they show none; the test below gives them an entry
            }
            ++stops;
            QWidget* widget = w->GetWidget();
            const QImage focused = widget->grab().toImage();
            QWidget* focus = shown.Focus();
            focus->clearFocus();
            const QImage unfocused = widget->grab().toImage();
            focus->setFocus(Qt::TabFocusReason);
            if (focused == unfocused) {
                faults.push_back(Name(*t) + ": " + Describe(w) + " shows no focus");
            }
        }
    }
    EXPECT_GT(stops, 300);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The focus in a list, a tree or a scroll bar shows as on the desktop: a list box marks its
// first row even while empty, a list or a tree marks its entry once it has one (the dialogs fill
// theirs as they open), a scroll bar marks its thumb.
TEST_F(EveryDialogTemplateTest, EveryListTreeAndScrollBarShowsTheFocus) {
    std::vector<std::string> faults;
    std::vector<std::string> unjudged;
    int looks = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        const std::vector<CWnd*> controls = shown.Controls();
        for (CWnd* w : controls) {
            if (!Usable(w, shown.Top()) || !(w->GetStyle() & WS_TABSTOP)) {
                continue;
            }
            auto* listBox = dynamic_cast<CListBox*>(w);
            auto* listCtrl = dynamic_cast<CListCtrl*>(w);
            auto* tree = dynamic_cast<CTreeCtrl*>(w);
            // Each control as it is, then with an entry where it takes entries.
            std::vector<std::pair<const char*, std::function<void()>>> looksOf;
            if (listBox && (w->GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
                looksOf = {{"empty", [] {}}};
                unjudged.push_back(Name(*t) + ": " + Describe(w) +
                                   " with entries: its dialog draws them, the focus among them");
            } else if (listBox) {
                looksOf = {{"empty", [] {}},
                           {"with an entry", [listBox] { listBox->AddString(SJ("項目")); }}};
            } else if (listCtrl) {
                looksOf = {{"with an entry", [listCtrl] { listCtrl->InsertItem(0, SJ("項目")); }}};
            } else if (tree) {
                looksOf = {{"with an entry", [tree] { tree->InsertItem(SJ("項目")); }}};
            } else if (dynamic_cast<CScrollBar*>(w)) {
                looksOf = {{"", [] {}}};
            }
            for (const auto& [what, fill] : looksOf) {
                ++looks;
                fill();
                // Tab brings the focus to the control from elsewhere, and takes it on.
                if (shown.FocusControl() == w) {
                    shown.Press(Qt::Key_Tab);
                }
                for (size_t press = 0; press < controls.size() && shown.FocusControl() != w;
                     ++press) {
                    shown.Press(Qt::Key_Tab);
                }
                QWidget* widget = w->GetWidget();
                const QImage focused = widget->grab().toImage();
                shown.Press(Qt::Key_Tab);
                if (widget->hasFocus()) {
                    widget->clearFocus();
                }
                if (widget->grab().toImage() == focused) {
                    faults.push_back(Name(*t) + ": " + Describe(w) + " " + what +
                                     " shows no focus");
                }
            }
        }
    }
    for (const std::string& what : unjudged) {
        std::cout << "Not judged here: " << what << "\n";
    }
    EXPECT_GT(looks, 25);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

} // namespace
