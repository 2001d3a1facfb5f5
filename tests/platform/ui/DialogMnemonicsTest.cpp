// The "&" letters of a dialog's labels and buttons: the letter alone acts where the focus takes
// no characters and is typed where it does; two labels sharing a letter take turns; a label
// shows its letter underlined and is otherwise drawn as before.
#include "platform/base/CodePage.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"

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

class DialogMnemonicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kDialog);
        ASSERT_TRUE(m_dialog.Create(kDialogId));
        m_dialog.ShowWindow(SW_SHOW);
        QApplication::setActiveWindow(m_dialog.GetWidget());
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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

    LettersDialog m_dialog;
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

} // namespace
