// The "&" letters of a dialog's labels and buttons: the letter alone acts where the focus takes
// no characters and is typed where it does; two labels sharing a letter take turns; a label's or
// a group box's letter moves the focus to the next tab stop and presses nothing, a button's own
// presses it, a disabled label's names nothing; a label shows its letter underlined and draws
// the rest of its text as a label without a letter does.
#include "platform/base/CodePage.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"
#include "support/ShownDialogTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

enum : int {
    kDialogId = 9441,
    kNameLabel = 1001,
    kNameEdit = 1002,
    kNoteLabel = 1003,
    kNoteEdit = 1004,
    kPrintCheck = 1005,
    kBrowse = 1006,
    kMarkedLabel = 1007,
    kPlainLabel = 1008,
};

constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
const DialogItemTemplate kItems[] = {
    {kNameLabel, "STATIC", "名前(&N)", SS_LEFT | WS_VISIBLE, 7, 9, 40, 8},
    {kNameEdit, "EDIT", "", kEdit, 50, 7, 80, 14},
    {kNoteLabel, "STATIC", "備考(&N)", SS_LEFT | WS_VISIBLE, 7, 27, 40, 8},
    {kNoteEdit, "EDIT", "", kEdit, 50, 25, 80, 14},
    {kPrintCheck, "BUTTON", "印刷する(&P)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 44, 80,
     10},
    {kBrowse, "BUTTON", "参照(&B)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 58, 50, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 70, 58, 50, 14},
    {kMarkedLabel, "STATIC", "ｺｰﾄﾞ(&C)", SS_LEFT | WS_VISIBLE, 7, 78, 50, 8},
    {kPlainLabel, "STATIC", "ｺｰﾄﾞ(C)", SS_LEFT | WS_VISIBLE, 70, 78, 50, 8},
};
const DialogTemplate kDialog = {kDialogId,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "文字の設定",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                140,
                                92,
                                kItems};

class LettersDialog : public CDialog {
public:
    LettersDialog() : CDialog(kDialogId) {}
    std::vector<std::string> log;

protected:
    void OnOK() override { log.push_back("OK"); }
    afx_msg void OnBrowse() { log.push_back("Browse"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LettersDialog, CDialog)
ON_BN_CLICKED(kBrowse, OnBrowse)
END_MESSAGE_MAP()

class DialogMnemonicsTest : public ShownDialogTest<LettersDialog> {
protected:
    DialogMnemonicsTest() : ShownDialogTest(kDialog) {}
    QWidget* Focus() const { return m_dialog.GetWidget()->focusWidget(); }
    QWidget* Item(int id) const { return m_dialog.GetDlgItem(id)->GetWidget(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString& text = {}) {
        QWidget* target = Focus();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(target, &release);
    }
    CString Text(int id) const {
        CString text;
        m_dialog.GetDlgItemText(id, text);
        return text;
    }
};

TEST_F(DialogMnemonicsTest, TwoLabelsSharingALetterTakeTurns) {
    Item(IDOK)->setFocus();
    for (int id : {kNameEdit, kNoteEdit, kNameEdit}) {
        Press(Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(Focus(), Item(id));
    }
    EXPECT_EQ(Text(kNameEdit), CString(""));
}

TEST_F(DialogMnemonicsTest, TheLetterAloneActsOnlyWhereTheFocusTakesNoCharacters) {
    // On a button: the letter presses the check box's letter, then the push button's.
    Item(IDOK)->setFocus();
    Press(Qt::Key_P, Qt::NoModifier, "p");
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kPrintCheck), BST_CHECKED);
    EXPECT_EQ(Focus(), Item(kPrintCheck));
    Press(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(m_dialog.log, std::vector<std::string>{"Browse"});

    // In a field: the letters are typed, the focus stays.
    Item(kNameEdit)->setFocus();
    Press(Qt::Key_B, Qt::NoModifier, "b");
    Press(Qt::Key_P, Qt::NoModifier, "p");
    EXPECT_EQ(Focus(), Item(kNameEdit));
    EXPECT_EQ(Text(kNameEdit), CString("bp"));
    EXPECT_EQ(m_dialog.log, std::vector<std::string>{"Browse"});
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kPrintCheck), BST_CHECKED);

    // Alt and a letter no control has: nothing happens.
    Press(Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(Focus(), Item(kNameEdit));
    EXPECT_EQ(Text(kNameEdit), CString("bp"));
}

TEST_F(DialogMnemonicsTest, ALabelUnderlinesItsLetterAndDrawsTheRestAsBefore) {
    const QImage marked = Item(kMarkedLabel)->grab().toImage();
    const QImage plain = Item(kPlainLabel)->grab().toImage();
    const int baseline = Item(kMarkedLabel)->fontMetrics().ascent();
    int below = 0;
    int above = 0;
    for (int y = 0; y < std::min(marked.height(), plain.height()); ++y) {
        for (int x = 0; x < std::min(marked.width(), plain.width()); ++x) {
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ++(y >= baseline ? below : above);
            }
        }
    }
    EXPECT_GT(below, 2);
    EXPECT_EQ(above, 0);
}

enum : int {
    kSettingsId = 9442,
    kColourLabel = 2001,
    kColour = 2002,
    kFrameCheck = 2003,
    kLineLabel = 2004,
    kLineCheck = 2005,
    kDirection = 2006,
    kUpright = 2007,
    kLying = 2008,
    kAdd = 2009,
    kWidthLabel = 2010,
    kWidth = 2011,
    kHeight = 2012,
    kStart = 2013,
};

constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
const DialogItemTemplate kSettingsItems[] = {
    {kColourLabel, "STATIC", "面色(&C)", SS_LEFT | WS_VISIBLE | WS_GROUP, 7, 9, 40, 8},
    {kColour, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 50, 7, 32, 14},
    {kFrameCheck, "BUTTON", "枠(&F)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 90, 9, 40, 10},
    {kLineLabel, "STATIC", "線(&L)", SS_LEFT | WS_VISIBLE, 7, 27, 40, 8},
    {kLineCheck, "BUTTON", "太線", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 50, 27, 40, 10},
    {kDirection, "BUTTON", "向き(&D)", BS_GROUPBOX | WS_VISIBLE, 7, 42, 126, 24},
    {kUpright, "BUTTON", "縦(&V)", kRadio | WS_GROUP | WS_TABSTOP, 12, 52, 40, 10},
    {kLying, "BUTTON", "横(&Y)", kRadio, 60, 52, 40, 10},
    {kAdd, "BUTTON", "追加(&A)", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP, 7, 72, 50, 14},
    {kWidthLabel, "STATIC", "幅(&W)", SS_LEFT | WS_VISIBLE | WS_DISABLED, 7, 92, 40, 8},
    {kWidth, "EDIT", "", kEdit | WS_DISABLED, 50, 90, 40, 14},
    {kHeight, "EDIT", "", kEdit, 94, 90, 40, 14},
    {kStart, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 110, 50, 14},
};
const DialogTemplate kSettings = {kSettingsId,
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "背景の詳細設定",
                                  "ＭＳ Ｐゴシック",
                                  9,
                                  0,
                                  0,
                                  140,
                                  130,
                                  kSettingsItems};

// A dialog that keeps the buttons it is told were clicked and does nothing with them.
class ClicksDialog : public CDialog {
public:
    ClicksDialog() : CDialog(kSettingsId) {}
    std::vector<int> clicked;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (HIWORD(wParam) == BN_CLICKED) {
            clicked.push_back(LOWORD(wParam));
        }
        return TRUE;
    }
};

TEST(DialogMnemonicsRules, ALabelsLetterMovesTheFocusAndOnlyAButtonsOwnPressesIt) {
    RegisterDialogTemplate(kSettings);
    const struct {
        int key;
        int focus;                // 0: the focus stays on OK
        std::vector<int> clicked; // the buttons pressed
    } cases[] = {
        {Qt::Key_C, kColour, {}},                // a label before a colour button
        {Qt::Key_L, kLineCheck, {}},             // a label before a check box
        {Qt::Key_D, kLying, {}},                 // a group box: its radio group's checked button
        {Qt::Key_F, kFrameCheck, {kFrameCheck}}, // a check box's own letter
        {Qt::Key_V, kUpright, {kUpright}},       // a radio button's own letter
        {Qt::Key_A, 0, {kAdd}},                  // a push button's own letter
        {Qt::Key_W, 0, {}},                      // a disabled label
    };
    for (const auto& c : cases) {
        ClicksDialog dialog;
        ASSERT_TRUE(dialog.Create(kSettingsId));
        dialog.CheckRadioButton(kUpright, kLying, kLying);
        dialog.ShowWindow(SW_SHOW);
        QApplication::setActiveWindow(dialog.GetWidget());
        QWidget* start = dialog.GetDlgItem(kStart)->GetWidget();
        start->setFocus();

        QKeyEvent press(QEvent::KeyPress, c.key, Qt::AltModifier);
        QCoreApplication::sendEvent(start, &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::AltModifier);
        QCoreApplication::sendEvent(dialog.GetWidget()->focusWidget(), &release);

        const QWidget* expected = c.focus ? dialog.GetDlgItem(c.focus)->GetWidget() : start;
        EXPECT_EQ(dialog.GetWidget()->focusWidget(), expected) << char(c.key);
        EXPECT_EQ(dialog.clicked, c.clicked) << char(c.key);
        dialog.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
