// What a click does to a check box's or radio button's state, by its kind, as on the desktop:
// the plain kinds keep the state their program gave them and only tell it of the click, an
// automatic three-state box steps unchecked, checked, indeterminate and round again. A click is
// the pointer on the box or on the text, Space on the focused button, or its letter with Alt;
// each tells the dialog once.
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ResourceTables.h"
#include "support/PointerClick.h"
#include "support/ShownDialogTest.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace {

enum : int {
    kDialogId = 9517,
    kNote = 1001,
    kPlainCheck = 1002,
    kAutoCheck = 1003,
    kPlainThree = 1004,
    kAutoThree = 1005,
    kPlainRadio = 1006,
    kAutoRadio = 1007,
};

constexpr DWORD kButton = WS_TABSTOP | WS_VISIBLE;
const DialogItemTemplate kItems[] = {
    {kNote, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 7, 7, 80, 14},
    {kPlainCheck, "BUTTON", "控えを残す(&A)", BS_CHECKBOX | kButton, 7, 26, 100, 10},
    {kAutoCheck, "BUTTON", "印刷する(&B)", BS_AUTOCHECKBOX | kButton, 7, 40, 100, 10},
    {kPlainThree, "BUTTON", "セルを塗る(&C)", BS_3STATE | kButton, 7, 54, 100, 10},
    {kAutoThree, "BUTTON", "影を付ける(&D)", BS_AUTO3STATE | kButton, 7, 68, 100, 10},
    {kPlainRadio, "BUTTON", "縦(&E)", BS_RADIOBUTTON | WS_GROUP | kButton, 7, 82, 100, 10},
    {kAutoRadio, "BUTTON", "横(&F)", BS_AUTORADIOBUTTON | WS_GROUP | kButton, 7, 96, 100, 10},
};
constexpr DWORD kPopup = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
const DialogTemplate kDialog = {kDialogId, kPopup, "ボタン", "ＭＳ Ｐゴシック", 9, 0, 0,
                                120,       114,    kItems};

// Keeps what its buttons tell it and sets no state itself.
class ToldDialog : public CDialog {
public:
    ToldDialog() : CDialog(kDialogId) {}
    std::vector<std::pair<int, UINT>> told; // control id, notification

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        told.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

class ButtonClicksTest : public ShownDialogTest<ToldDialog> {
protected:
    ButtonClicksTest() : ShownDialogTest(kDialog) {}
    QAbstractButton& Widget(int id) const {
        return *qobject_cast<QAbstractButton*>(m_dialog.GetDlgItem(id)->GetWidget());
    }
    // A key pressed and let go where the focus is, Alt held around it where asked.
    void Press(int key, bool alt) {
        QWidget* target = m_dialog.GetWidget()->focusWidget();
        ASSERT_NE(target, nullptr);
        const Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;
        const auto send = [target](QEvent::Type type, int k, Qt::KeyboardModifiers m) {
            QKeyEvent event(type, k, m);
            QCoreApplication::sendEvent(target, &event);
        };
        if (alt) {
            send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        }
        send(QEvent::KeyPress, key, modifiers);
        send(QEvent::KeyRelease, key, modifiers);
        if (alt) {
            send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        }
    }
};

TEST_F(ButtonClicksTest, EachKindStepsAsTheDesktopsFromEachState) {
    const struct {
        int id;
        int letterKey;
        std::vector<std::pair<int, int>> steps; // state before the click, state after
    } kinds[] = {
        {kPlainCheck, Qt::Key_A, {{0, 0}, {1, 1}}},
        {kAutoCheck, Qt::Key_B, {{0, 1}, {1, 0}}},
        {kPlainThree, Qt::Key_C, {{0, 0}, {1, 1}, {2, 2}}},
        {kAutoThree, Qt::Key_D, {{0, 1}, {1, 2}, {2, 0}}},
        {kPlainRadio, Qt::Key_E, {{0, 0}, {1, 1}}},
        {kAutoRadio, Qt::Key_F, {{0, 1}, {1, 1}}},
    };
    const std::pair<const char*, std::function<void(int, int)>> ways[] = {
        {"the pointer on the box",
         [this](int id, int) {
             ClickWidgetAt(Widget(id), PointOnButton(Widget(id), ButtonPart::Box));
         }},
        {"the pointer on the text",
         [this](int id, int) {
             ClickWidgetAt(Widget(id), PointOnButton(Widget(id), ButtonPart::Text));
         }},
        {"Space",
         [this](int id, int) {
             Widget(id).setFocus();
             Press(Qt::Key_Space, false);
         }},
        {"its letter with Alt from a field",
         [this](int, int letterKey) {
             m_dialog.GetDlgItem(kNote)->GetWidget()->setFocus();
             Press(letterKey, true);
         }},
    };
    for (const auto& kind : kinds) {
        auto* button = static_cast<CButton*>(m_dialog.GetDlgItem(kind.id));
        for (const auto& [before, after] : kind.steps) {
            for (const auto& [way, click] : ways) {
                const std::string what =
                    std::to_string(kind.id) + " from " + std::to_string(before) + " by " + way;
                button->SetCheck(before);
                m_dialog.told.clear();
                click(kind.id, kind.letterKey);
                EXPECT_EQ(button->GetCheck(), after) << what;
                EXPECT_EQ(button->SendMessage(BM_GETCHECK), after) << what;
                EXPECT_EQ(std::count(m_dialog.told.begin(), m_dialog.told.end(),
                                     std::pair{kind.id, static_cast<UINT>(BN_CLICKED)}),
                          1)
                    << what;
            }
        }
    }
}

} // namespace
