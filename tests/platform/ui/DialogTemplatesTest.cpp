// Every dialog template of the program, made into its dialog (a page inside a sheet, as the
// program shows its pages) and used as a user does: each control takes a click at its centre,
// nothing lies over a control and takes its clicks, a label's "&" letter with Alt moves the focus
// to the next tab stop and presses nothing while a button's presses it (also from the name field
// of a file dialog that holds the template as its strip), Alt and a letter no control marks types
// nothing into a field, Up and Down in an up-down control's field step it as its arrows do, every
// tab stop shows the focus when Tab reaches it, and a three-state box steps as the desktop's at
// each click.
#include "platform/base/CodePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Cursors.h"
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
#include "support/ShownTemplate.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace {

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
    // Usable controls in one place: which of them shows is the dialog's own code's to say.
    std::vector<std::string> shared;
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
                } else {
                    shared.push_back(Name(*t) + ": " + Describe(w) + " under " + Describe(over));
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
    for (const std::string& what : shared) {
        std::cout << "Not judged here: " << what
                  << " (which shows is the dialog's own code's to say: the program test "
                     "ControlsSharingAPlace judges it through that code)\n";
    }
    EXPECT_GT(clicked, 500);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

bool IsRadio(const CWnd* w) {
    const DWORD type = w->GetStyle() & BS_TYPEMASK;
    return dynamic_cast<const CButton*>(w) &&
           (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// A text the desktop reads as a label for the letter: any static text, and a group box.
bool NamesTheNextTabStop(const CWnd* w) {
    return dynamic_cast<const CStatic*>(w) ||
           (dynamic_cast<const CButton*>(w) && (w->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX);
}

// Where a letter leads on the desktop.
struct Reach {
    CWnd* control;
    bool own; // the button's own letter, which presses it; a label's only moves the focus
};

// A label's or a group box's letter leads to the next tab stop after it, which for a radio group
// is its checked button; a button's letter leads to the button. Null where it leads to no
// control of the template.
CWnd* ReachedFrom(const std::vector<CWnd*>& controls, size_t index, const QWidget* top) {
    if (!NamesTheNextTabStop(controls[index])) {
        return controls[index];
    }
    for (size_t i = index + 1; i < controls.size(); ++i) {
        if (!Usable(controls[i], top) || !(controls[i]->GetStyle() & WS_TABSTOP)) {
            continue;
        }
        if (!IsRadio(controls[i])) {
            return controls[i];
        }
        for (size_t j = i; j < controls.size() && (j == i || !(controls[j]->GetStyle() & WS_GROUP));
             ++j) {
            auto* radio = dynamic_cast<CButton*>(controls[j]);
            if (radio && IsRadio(radio) && Usable(radio, top) && radio->GetCheck() == BST_CHECKED) {
                return radio;
            }
        }
        return controls[i];
    }
    return nullptr;
}

int ClicksTold(const Told& told) {
    return static_cast<int>(std::count_if(told.commands.begin(), told.commands.end(),
                                          [](const auto& c) { return c.second == BN_CLICKED; }));
}

TEST_F(EveryDialogTemplateTest, AltAndALettersReachItsControl) {
    std::vector<std::string> faults;
    int letters = 0;
    int labels = 0;
    int shared = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        const std::vector<CWnd*> controls = shown.Controls();
        std::map<char, std::vector<Reach>> targets;
        for (size_t i = 0; i < controls.size(); ++i) {
            const char letter = Letter(controls[i]);
            CWnd* target = letter && Usable(controls[i], shown.Top())
                               ? ReachedFrom(controls, i, shown.Top())
                               : nullptr;
            std::vector<Reach>& reached = targets[letter];
            if (target && std::none_of(reached.begin(), reached.end(),
                                       [target](const Reach& r) { return r.control == target; })) {
                reached.push_back({target, target == controls[i]});
            }
        }
        for (const auto& [letter, reached] : targets) {
            if (reached.empty()) {
                continue;
            }
            const std::string what = Name(*t) + ": Alt+" + letter + " ";
            shown.told.commands.clear();
            if (reached.size() > 1) {
                // Each press moves to the next control with the letter, and presses none.
                ++shared;
                for (size_t press = 0; press < reached.size(); ++press) {
                    shown.Press(KeyOf(letter), Qt::AltModifier);
                    if (std::none_of(reached.begin(), reached.end(), [&shown](const Reach& r) {
                            return r.control == shown.FocusControl();
                        })) {
                        faults.push_back(what + "left the controls that share it");
                    }
                }
                std::vector<CWnd*> visited;
                for (size_t press = 0; press < reached.size(); ++press) {
                    shown.Press(KeyOf(letter), Qt::AltModifier);
                    visited.push_back(shown.FocusControl());
                }
                for (const Reach& r : reached) {
                    if (std::find(visited.begin(), visited.end(), r.control) == visited.end()) {
                        faults.push_back(what + "never reached " + Describe(r.control));
                    }
                }
                if (ClicksTold(shown.told) != 0) {
                    faults.push_back(what + "pressed a button");
                }
                continue;
            }
            ++letters;
            const Reach& r = reached.front();
            const auto id = static_cast<UINT>(r.control->GetDlgCtrlID());
            shown.Press(KeyOf(letter), Qt::AltModifier);
            if (!r.own) {
                // A label's letter: the focus moves there and nothing is pressed.
                ++labels;
                if (shown.FocusControl() != r.control) {
                    faults.push_back(what + "did not focus " + Describe(r.control));
                }
                if (ClicksTold(shown.told) != 0) {
                    faults.push_back(what + "of a label pressed " + Describe(r.control));
                }
                continue;
            }
            if (shown.told.Count(id, BN_CLICKED) != 1) {
                faults.push_back(what + "did not press " + Describe(r.control) + " once");
            }
            if (!IsPushButton(r.control) && shown.FocusControl() != r.control) {
                faults.push_back(what + "did not focus " + Describe(r.control));
            }
        }
    }
    EXPECT_GT(letters, 50);
    EXPECT_GT(labels, 50);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The letters and digits no control of the shown window marks, its sheet's included.
std::string UnusedLetters(const Shown& shown) {
    std::string used;
    for (const QWidget* widget : shown.Top()->findChildren<QWidget*>()) {
        if (const CWnd* w = CWnd::FromWidget(widget)) {
            used += Letter(w);
        }
    }
    std::string unused;
    for (const char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        if (used.find(c) == std::string::npos) {
            unused += c;
        }
    }
    return unused;
}

TEST_F(EveryDialogTemplateTest, AltAndALetterNoControlUsesTypesNothing) {
    std::vector<std::string> faults;
    int fields = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        const std::string unused = UnusedLetters(shown);
        for (CWnd* w : shown.Controls()) {
            if (!Usable(w, shown.Top()) ||
                (!dynamic_cast<CEdit*>(w) && !dynamic_cast<CComboBox*>(w))) {
                continue;
            }
            ++fields;
            w->GetWidget()->setFocus();
            CString before;
            w->GetWindowText(before);
            for (const char letter : unused) {
                // As the desktop delivers it: the key, Alt, and the character the key types.
                const QString typed(QChar(std::tolower(static_cast<unsigned char>(letter))));
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QKeyEvent key(type, KeyOf(letter), Qt::AltModifier, typed);
                    QCoreApplication::sendEvent(shown.Focus(), &key);
                }
            }
            CString after;
            w->GetWindowText(after);
            if (after != before) {
                faults.push_back(Name(*t) + ": Alt and " + unused + " changed " + Describe(w) +
                                 " from \"" + cp932::ToUtf8(before.c_str()) + "\"");
            }
        }
    }
    EXPECT_GT(fields, 100);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The fields whose Up key steps a spin without a buddy, found by pressing Up in every edit.
std::vector<CWnd*> FieldsSteppingIt(const Shown& shown, CSpinButtonCtrl& spin) {
    std::vector<CWnd*> fields;
    for (CWnd* w : shown.Controls()) {
        if (!dynamic_cast<CEdit*>(w) || !Usable(w, shown.Top())) {
            continue;
        }
        spin.SetRange32(0, 3);
        spin.SetPos(1);
        w->GetWidget()->setFocus();
        shown.Press(Qt::Key_Up);
        if (spin.GetPos() != 1) {
            fields.push_back(w);
        }
    }
    return fields;
}

void ClickArrow(CSpinButtonCtrl& spin, bool up) {
    auto* arrow = spin.GetWidget()->findChild<QWidget*>(up ? "up" : "down");
    if (arrow) {
        ClickWidgetAt(*arrow, QPointF(arrow->width() / 2.0, arrow->height() / 2.0));
    }
}

// What a step left: the spin's position, its field's text and the dialog's UDN_DELTAPOS count.
std::string StepSeen(const Shown& shown, const CSpinButtonCtrl& spin, const CWnd& field) {
    CString text;
    field.GetWindowText(text);
    return "position " + std::to_string(spin.GetPos()) + ", \"" + text.c_str() + "\", " +
           std::to_string(std::count(shown.told.notifications.begin(),
                                     shown.told.notifications.end(), UDN_DELTAPOS)) +
           " UDN_DELTAPOS";
}

TEST_F(EveryDialogTemplateTest, UpAndDownInASpinsFieldStepItAsItsArrowsDoWithinItsRange) {
    std::vector<std::string> faults;
    // A spin without a buddy has its field written by its page: what the field shows after a
    // step is judged with the pages' own code (SpinFieldKeys in the program's tests).
    std::vector<std::string> pagesWrite;
    std::vector<std::string> noField;
    std::vector<std::string> unusable;
    int spins = 0;
    for (const DialogTemplate* t : s_templates) {
        Shown shown(*t);
        for (CWnd* w : shown.Controls()) {
            auto* spin = dynamic_cast<CSpinButtonCtrl*>(w);
            if (!spin || !spin->IsWindowEnabled()) {
                continue;
            }
            const bool arrows = (spin->GetStyle() & UDS_ARROWKEYS) != 0;
            const std::string what = Name(*t) + ": " + Describe(spin) + " ";
            CWnd* buddy = spin->GetBuddy();
            if (!buddy && !arrows) {
                noField.push_back(what);
                continue;
            }
            std::vector<CWnd*> fields =
                buddy ? std::vector<CWnd*>{buddy} : FieldsSteppingIt(shown, *spin);
            if (fields.size() != 1) {
                faults.push_back(what + "is stepped by the Up key of " +
                                 std::to_string(fields.size()) + " fields");
                continue;
            }
            if (!buddy) {
                pagesWrite.push_back(what + "from " + Describe(fields.front()));
            }
            CWnd* field = fields.front();
            if (!Usable(field, shown.Top())) {
                unusable.push_back(what + "from " + Describe(field));
                continue;
            }
            ++spins;
            // The key does what a click on the arrow does.
            for (const bool up : {true, false}) {
                const auto step = [&](const std::function<void()>& act) {
                    spin->SetRange32(0, 3);
                    spin->SetPos(1);
                    field->GetWidget()->setFocus();
                    shown.told.notifications.clear();
                    act();
                    return StepSeen(shown, *spin, *field);
                };
                const std::string clicked = step([&] { ClickArrow(*spin, up); });
                const std::string keyed =
                    step([&] { shown.Press(up ? Qt::Key_Up : Qt::Key_Down); });
                const std::string still = step([] {});
                if (arrows ? keyed != clicked : keyed != still) {
                    faults.push_back(what + (up ? "Up" : "Down") + " left " + keyed +
                                     "; its arrow " + clicked);
                }
            }
            spin->SetRange32(0, 3);
            spin->SetPos(1);
            field->GetWidget()->setFocus();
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
            field->GetWindowText(text);
            if (spin->GetPos() != 0 ||
                ((spin->GetStyle() & UDS_SETBUDDYINT) && text != CString("0"))) {
                faults.push_back(what + "Down passed the lower end: " +
                                 std::to_string(spin->GetPos()) + " \"" + text.c_str() + "\"");
            }
        }
    }
    const auto name = [](const char* what, const std::vector<std::string>& spins) {
        std::cout << spins.size() << " spins " << what;
        for (const std::string& spin : spins) {
            std::cout << "\n  " << spin;
        }
        std::cout << "\n";
    };
    name("without a buddy, stepped from the field their pages write (what the field shows is "
         "judged with the pages' own code):",
         pagesWrite);
    name("without a buddy or arrow keys, no field to step them:", noField);
    name("not tried, their field hidden or disabled in the template:", unusable);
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

// A child template without a caption may be a file dialog's strip, shown inside the file dialog,
// which is Qt's: a letter of the strip with Alt, typed in the file dialog's name field, reaches
// its control as in any dialog and types nothing. A push button's letter would press it, which
// only the strip's own dialog can answer: those are named, not pressed.
TEST_F(EveryDialogTemplateTest, AStripsLetterReachesItsControlFromTheFileDialogsNameField) {
    std::vector<std::string> faults;
    std::vector<std::string> unpressed;
    int letters = 0;
    TempDir dir;
    for (const DialogTemplate* t : s_templates) {
        if (!(t->style & WS_CHILD) || (t->style & WS_CAPTION)) {
            continue;
        }
        CFileDialog strip(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, "All (*.*)|*.*||");
        strip.m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
        strip.m_ofn.lpTemplateName = MAKEINTRESOURCE(t->id);
        strip.m_ofn.strInitialDir = dir.path().string().c_str();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!name) {
                faults.push_back(Name(*t) + ": no file dialog");
                return;
            }
            shown = true;
            std::vector<CWnd*> controls;
            for (CWnd* w : AfxDialogControls(&strip)) {
                if (w->GetParent() == &strip) {
                    controls.push_back(w);
                }
            }
            std::map<char, std::vector<CWnd*>> targets;
            for (size_t i = 0; i < controls.size(); ++i) {
                const char letter = Letter(controls[i]);
                CWnd* target = letter && controls[i]->GetWidget()->isVisibleTo(dialog)
                                   ? ReachedFrom(controls, i, dialog)
                                   : nullptr;
                if (target) {
                    targets[letter].push_back(target);
                }
            }
            for (const auto& [letter, reached] : targets) {
                const std::string what = Name(*t) + ": Alt+" + letter + " ";
                if (std::any_of(reached.begin(), reached.end(), IsPushButton)) {
                    unpressed.push_back(what + Describe(reached.front()));
                    continue;
                }
                ++letters;
                name->setText("page");
                name->setFocus();
                const auto send = [name](QEvent::Type type, int key, Qt::KeyboardModifiers m,
                                         const QString& text) {
                    QKeyEvent event(type, key, m, text);
                    QCoreApplication::sendEvent(name, &event);
                };
                const QString text(QChar(std::tolower(static_cast<unsigned char>(letter))));
                send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, {});
                send(QEvent::KeyPress, KeyOf(letter), Qt::AltModifier, text);
                send(QEvent::KeyRelease, KeyOf(letter), Qt::AltModifier, text);
                send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, {});
                CWnd* focus = nullptr;
                for (QWidget* w = dialog->focusWidget(); w && !focus; w = w->parentWidget()) {
                    focus = CWnd::FromWidget(w);
                }
                if (std::find(reached.begin(), reached.end(), focus) == reached.end()) {
                    faults.push_back(what + "did not reach " + Describe(reached.front()));
                }
                if (name->text() != "page") {
                    faults.push_back(what + "typed into the name: " + name->text().toStdString());
                }
            }
            dialog->reject();
        });
        EXPECT_EQ(strip.DoModal(), IDCANCEL) << Name(*t);
        EXPECT_TRUE(shown) << Name(*t);
    }
    for (const std::string& letter : unpressed) {
        std::cout << "a push button's letter not pressed in a file dialog: " << letter << "\n";
    }
    EXPECT_GT(letters, 0);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

bool IsThreeState(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_3STATE || type == BS_AUTO3STATE;
}

// A three-state box takes a click (the pointer on its box or on its text, or Space) from each
// of its states: a plain box keeps its state and only tells its dialog, which sets the state;
// an automatic box steps unchecked, checked, indeterminate and round again.
TEST_F(EveryDialogTemplateTest, AThreeStateBoxStepsAsTheDesktopsFromEachState) {
    const std::pair<const char*, std::function<void(Shown&, CWnd&)>> ways[] = {
        {"the pointer on the box",
         [](Shown&, CWnd& w) {
             auto& box = *qobject_cast<QAbstractButton*>(w.GetWidget());
             ClickWidgetAt(box, PointOnButton(box, ButtonPart::Box));
         }},
        {"the pointer on the text",
         [](Shown&, CWnd& w) {
             auto& box = *qobject_cast<QAbstractButton*>(w.GetWidget());
             ClickWidgetAt(box, PointOnButton(box, ButtonPart::Text));
         }},
        {"Space",
         [](Shown& shown, CWnd& w) {
             w.GetWidget()->setFocus();
             shown.Press(Qt::Key_Space);
         }},
    };
    std::vector<std::string> faults;
    std::map<DWORD, int> boxes;
    for (const DialogTemplate* t : s_templates) {
        if (std::none_of(t->items.begin(), t->items.end(), [](const DialogItemTemplate& item) {
                return std::string(item.className) == "BUTTON" && IsThreeState(item.style);
            })) {
            continue;
        }
        Shown shown(*t);
        for (CWnd* w : shown.Controls()) {
            auto* button = dynamic_cast<CButton*>(w);
            if (!button || !IsThreeState(w->GetStyle())) {
                continue;
            }
            const DWORD type = w->GetStyle() & BS_TYPEMASK;
            ++boxes[type];
            w->EnableWindow(TRUE); // the page's own rules may hold it until other settings
            const auto id = static_cast<UINT>(w->GetDlgCtrlID());
            for (int before = BST_UNCHECKED; before <= BST_INDETERMINATE; ++before) {
                const int after = type == BS_AUTO3STATE ? (before + 1) % 3 : before;
                for (const auto& [way, click] : ways) {
                    const std::string what = Name(*t) + ": " + Describe(w) + " from " +
                                             std::to_string(before) + " by " + way;
                    button->SetCheck(before);
                    shown.told.commands.clear();
                    click(shown, *w);
                    if (button->GetCheck() != after) {
                        faults.push_back(what + " is " + std::to_string(button->GetCheck()));
                    }
                    if (shown.told.Count(id, BN_CLICKED) != 1) {
                        faults.push_back(what + " was not told once");
                    }
                }
            }
        }
    }
    EXPECT_GT(boxes[BS_3STATE], 0);
    EXPECT_GT(boxes[BS_AUTO3STATE], 0);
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
