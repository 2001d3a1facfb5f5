// Alt and a character never types, as on the desktop: in a dialog's fields and in the fields of
// a frame's bars a letter that no control and no menu names is refused, and a menu's letter
// still opens its menu from a bar's field.
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ResourceTables.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QWidget>

// Qt's own way in for a key from the window system: shortcuts first, then the focused widget.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false,
                                    ushort count = 1);

namespace {

enum : int {
    kDialogId = 9451,
    kNameLabel = 1001,
    kName = 1002,
    kNote = 1003,
    kSize = 1004,
    kKind = 1005,
    kBarId = 9452,
    kMenuId = 9453,
    kBarSize = 1101,
    kOpenCmd = 41101,
};

// N is the only letter these items name, so none of the keys tried below belongs to a control. The
// fields cover a single-line edit, a multi-line edit, a combo box that can be typed in and one
// that only picks from its list.
const DialogItemTemplate kItems[] = {
    {kNameLabel, "STATIC", "名前(&N)", SS_LEFT | WS_VISIBLE, 7, 9, 40, 8},
    {kName, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 50, 7, 80, 14},
    {kNote, "EDIT", "",
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 50, 25,
     80, 28},
    {kSize, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 50, 58, 40, 60},
    {kKind, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 50, 76, 60,
     60},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 7, 96, 50, 14},
};
const DialogTemplate kDialog = {kDialogId,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "文字の設定",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                140,
                                116,
                                kItems};

const DialogItemTemplate kBarItems[] = {
    {kBarSize, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 4, 2, 40, 60},
};
const DialogTemplate kBar = {kBarId, WS_CHILD, nullptr, "ＭＳ Ｐゴシック", 9, 0,
                             0,      60,       16,      kBarItems};
// F opens the popup and O names the command inside it. Q, the other letter the bar test types,
// names neither.
const MenuResource kMenuItems[] = {
    {MF_POPUP, 0, "ファイル(&F)"},
    {MF_STRING, kOpenCmd, "開く(&O)"},
    {MFR_END, 0, nullptr},
};

// A key as the window system gives it while the window is active: the key, its modifiers and
// the character it types (X11 gives Alt and a letter the letter).
void Type(QWidget* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // A widget has no window handle until its native window exists, so the window must be shown
    // before Type is called.
    QWindow* handle = window->windowHandle();
    // A failed assertion leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(handle, nullptr);
    qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, text);
    qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers, text);
}

CString TextOf(const CWnd* w) {
    CString text;
    w->GetWindowText(text);
    return text;
}

TEST(AltCharacterKeysTest, AltAndACharacterNoControlNamesTypesNothingIntoADialogsField) {
    RegisterDialogTemplate(kDialog);
    const struct {
        int field;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } cases[] = {
        {kName, Qt::Key_W, Qt::AltModifier, "w"},
        {kName, Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier, "W"},
        {kName, Qt::Key_7, Qt::AltModifier, "7"},
        {kName, Qt::Key_Minus, Qt::AltModifier, "-"},
        {kNote, Qt::Key_C, Qt::AltModifier, "c"},
        {kSize, Qt::Key_Q, Qt::AltModifier, "q"},
        // A list that picks an item by its first letter picks none.
        {kKind, Qt::Key_Z, Qt::AltModifier, "z"},
    };
    for (const auto& c : cases) {
        // Each case gets a dialog of its own, so text or focus changed by one key cannot carry
        // over to the next case.
        CDialog dialog(kDialogId);
        ASSERT_TRUE(dialog.Create(kDialogId));
        // The second item begins with z to give the list something to jump to. If Alt+Z reached
        // the list as a plain z, the selection would move from abc to zeta and the text comparison
        // below would fail.
        for (const char* item : {"abc", "zeta"}) {
            static_cast<CComboBox*>(dialog.GetDlgItem(kKind))->AddString(item);
            static_cast<CComboBox*>(dialog.GetDlgItem(kSize))->AddString(item);
        }
        static_cast<CComboBox*>(dialog.GetDlgItem(kKind))->SetCurSel(0);
        dialog.SetDlgItemText(kName, "Abc");
        dialog.SetDlgItemText(kNote, "Abc");
        dialog.SetDlgItemText(kSize, "24");
        dialog.ShowWindow(SW_SHOW);
        // Keyboard focus and window shortcuts work only in the active window, so this comes after
        // showing the dialog and before setting the focus.
        QApplication::setActiveWindow(dialog.GetWidget());
        CWnd* field = dialog.GetDlgItem(c.field);
        field->GetWidget()->setFocus();
        // Read once everything is set up, this is the typed text of an edit or a combo box and the
        // picked item of the list, so one comparison serves all the fields.
        const CString before = TextOf(field);

        Type(dialog.GetWidget(), c.key, c.modifiers, c.text);
        EXPECT_EQ(TextOf(field), before) << c.field << " " << c.text;
        // The key must not move the focus either, as a letter that names a control would.
        EXPECT_EQ(CWnd::GetFocus(), field) << c.field << " " << c.text;

        dialog.DestroyWindow();
        // No event loop runs in this test, so deletions that Qt has deferred are carried out here,
        // before the next case builds its dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(AltCharacterKeysTest, InABarsFieldAMenusLetterOpensItsMenuAndNoOtherLetterTypes) {
    RegisterDialogTemplate(kBar);
    RegisterMenuResource(kMenuId, kMenuItems);
    CWinApp app("Alt keys");
    // Made with new and ended through DestroyWindow below, with no delete in the test.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(
        frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, 0));
    app.m_pMainWnd = frame;
    CMenu menu;
    menu.LoadMenu(kMenuId);
    frame->SetMenu(&menu);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, kBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP, 123));
    frame->ShowWindow(SW_SHOW);
    QApplication::setActiveWindow(frame->GetWidget());
    CWnd* size = bar.GetDlgItem(kBarSize);
    size->SetWindowText("24");
    size->GetWidget()->setFocus();

    // The frame's window gets the key, not the field, so the menu bar's shortcuts are tried before
    // the focused combo box. Q matches none and must still leave 24 as it is.
    Type(frame->GetWidget(), Qt::Key_Q, Qt::AltModifier, "q");
    EXPECT_EQ(TextOf(size), CString("24"));

    // The popup is the first entry of the menu table, so it is the menu bar's action 0.
    QMenu* file = qobject_cast<QMainWindow*>(frame->GetWidget())->menuBar()->actions()[0]->menu();
    Type(frame->GetWidget(), Qt::Key_F, Qt::AltModifier, "f");
    EXPECT_TRUE(file->isVisible());
    // An open popup takes the keyboard and mouse input, so it is closed before the windows are
    // taken down.
    file->hide();
    EXPECT_EQ(TextOf(size), CString("24"));

    // The bar goes before the frame that holds it, and the menu, a local object, is taken off the
    // frame while both exist. The application's pointer is cleared once its window is destroyed,
    // and deferred deletions run last, while the application object is still alive.
    bar.DestroyWindow();
    frame->SetMenu(nullptr);
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
