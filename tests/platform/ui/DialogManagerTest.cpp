// The dialog manager's keys and the windows around a modal dialog: the first tab stop has the
// focus, Tab enters a radio group at its checked button without checking it, the arrows move
// and check within the group, Return presses the default button (or the focused push button),
// Escape cancels; a captioned window gets a title bar and a close box; the window holding the
// mouse capture loses it when a modal dialog starts; a message box belongs to the modal
// dialog that is up.
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

namespace {

// The three alignment buttons must stay consecutive with kLeft first and kRight last, since the
// tests check and query them as a range.
enum : int {
    kDialogId = 9431,
    kNameEdit = 1001,
    kPrintCheck = 1002,
    kLeft = 1003,
    kCentre = 1004,
    kRight = 1005,
    kBrowse = 1006,
    kLabel = 1007,
};

// Leaves out WS_GROUP and WS_TABSTOP, which the first button of the group adds for itself.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_VISIBLE;
// The order of the items is the order of Tab: edit, check box, radio group, browse, OK, cancel.
// The label stands first so that the opening focus has something to skip, and WS_GROUP on the
// browse button ends the radio group before it. Moving an item changes the steps the tests expect.
const DialogItemTemplate kItems[] = {
    {kLabel, "STATIC", "名前", SS_LEFT | WS_VISIBLE, 7, 9, 30, 8},
    {kNameEdit, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 40, 7, 80, 14},
    {kPrintCheck, "BUTTON", "印刷する", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 7, 26, 80, 10},
    {IDC_STATIC, "BUTTON", "揃え", BS_GROUPBOX | WS_VISIBLE, 7, 38, 120, 24},
    {kLeft, "BUTTON", "左", kRadio | WS_GROUP | WS_TABSTOP, 12, 48, 30, 10},
    {kCentre, "BUTTON", "中央", kRadio, 44, 48, 30, 10},
    {kRight, "BUTTON", "右", kRadio, 76, 48, 30, 10},
    {kBrowse, "BUTTON", "参照", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 7, 68, 50, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 70, 68, 50, 14},
    {IDCANCEL, "BUTTON", "キャンセル", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 124, 68, 50, 14},
};
const DialogTemplate kDialog = {kDialogId,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "文字の設定",
                                "ＭＳ Ｐゴシック",
                                9,
                                0,
                                0,
                                180,
                                88,
                                kItems};

// Records the commands instead of ending, so that one dialog sees every key.
class KeysDialog : public CDialog {
public:
    KeysDialog() : CDialog(kDialogId) {}
    // Holds the commands in the order they came; the tests compare the whole list, so an extra
    // command fails them as well as a missing one.
    std::vector<std::string> log;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The middle button is checked because it is not the one with WS_TABSTOP: Tab landing on
        // it shows that the checked button decides, not the style.
        CheckRadioButton(kLeft, kRight, kCentre);
        // TRUE leaves the opening focus to the dialog manager, which one of the tests relies on.
        return TRUE;
    }

protected:
    // The base class is not called, as it would end the dialog and later keys would have no window
    // to go to.
    void OnOK() override { log.push_back("OK"); }
    void OnCancel() override { log.push_back("Cancel"); }
    afx_msg void OnBrowse() { log.push_back("Browse"); }
    afx_msg void OnAlign() { log.push_back("Align"); }
    DECLARE_MESSAGE_MAP()
};

// kCentre has no entry, so checking it adds nothing to the log.
BEGIN_MESSAGE_MAP(KeysDialog, CDialog)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kRight, OnAlign)
ON_BN_CLICKED(kLeft, OnAlign)
END_MESSAGE_MAP()

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDialogTemplate(kDialog);
        // A fatal failure here makes GoogleTest skip the test's body, which uses the window
        // without checking it.
        ASSERT_TRUE(m_dialog.Create(kDialogId));
        m_dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        // Qt deletes objects given to deleteLater from an event loop, and none runs between these
        // tests, so their deletion is carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Asks the dialog's window for its focus child and not the application, so the answer doesn't
    // depend on the desktop having made the window active.
    QWidget* Focus() const { return m_dialog.GetWidget()->focusWidget(); }
    QWidget* Item(int id) const { return m_dialog.GetDlgItem(id)->GetWidget(); }
    // The key as the desktop delivers it: to the control with the focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Kept for both events: the press may move the focus, and the release still goes to the
        // control that got the press.
        QWidget* target = Focus();
        // Leaves Press alone, not the test that called it.
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(target, &release);
    }
    // Returns the number of the checked button, or 0 if none in the range is checked.
    int Checked() const { return m_dialog.GetCheckedRadioButton(kLeft, kRight); }

    KeysDialog m_dialog;
};

TEST_F(DialogManagerTest, FirstTabStopHasTheFocusAsTheDialogOpens) {
    EXPECT_EQ(Focus(), Item(kNameEdit)) << "the label before it takes no focus";
}

TEST_F(DialogManagerTest, TabEntersTheRadioGroupAtItsCheckedButtonAndChecksNone) {
    // Six presses make the full round back to the edit, and three more show that the second round
    // enters the group at the same button.
    const struct {
        int key;
        int focus;
    } steps[] = {
        {Qt::Key_Tab, kPrintCheck}, {Qt::Key_Tab, kCentre},  {Qt::Key_Tab, kBrowse},
        {Qt::Key_Tab, IDOK},        {Qt::Key_Tab, IDCANCEL}, {Qt::Key_Tab, kNameEdit},
        {Qt::Key_Tab, kPrintCheck}, {Qt::Key_Tab, kCentre},  {Qt::Key_Tab, kBrowse},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focus(), Item(step.focus)) << "focus after Tab should be " << step.focus;
        EXPECT_EQ(Checked(), kCentre) << "Tab checks no radio button";
    }
    // No press of Tab may count as a click on the browse button, OK or cancel either.
    EXPECT_TRUE(m_dialog.log.empty());
}

TEST_F(DialogManagerTest, ArrowsMoveAndCheckWithinTheGroupAndWrapRound) {
    // From the edit, the first Tab reaches the check box and the second the checked middle button.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Item(kCentre));
    // Starting at the middle: Down goes to the right button, Right wraps to the left one, Up wraps
    // back to the right one, and Left returns to the middle. Both directions thus cross an end of
    // the group.
    const struct {
        int key;
        int checked;
    } steps[] = {
        {Qt::Key_Down, kRight},
        {Qt::Key_Right, kLeft},
        {Qt::Key_Up, kRight},
        {Qt::Key_Left, kCentre},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focus(), Item(step.checked));
        EXPECT_EQ(Checked(), step.checked);
    }
    // Four arrows but three entries: right, left and right are logged, while the last step checks
    // kCentre, which the message map leaves out.
    EXPECT_EQ(m_dialog.log, (std::vector<std::string>{"Align", "Align", "Align"}))
        << "a button checked by an arrow tells its parent as a click does";
}

TEST_F(DialogManagerTest, ReturnPressesTheDefaultButtonOrTheFocusedPushButtonAndEscapeCancels) {
    Press(Qt::Key_Return); // in the edit
    Press(Qt::Key_Tab);
    Press(Qt::Key_Enter); // on the check box
    EXPECT_EQ(m_dialog.IsDlgButtonChecked(kPrintCheck), 0u) << "Return is not a click there";
    // Two presses lead from the check box through the radio group to the browse button.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Item(kBrowse));
    Press(Qt::Key_Return); // a push button presses itself
    Press(Qt::Key_Escape);
    // One entry for each key that acts: Return in the edit and Enter on the check box both give
    // OK, Return on the browse button gives its own command, and Escape gives Cancel.
    EXPECT_EQ(m_dialog.log, (std::vector<std::string>{"OK", "OK", "Browse", "Cancel"}));
}

TEST_F(DialogManagerTest, DisabledDefaultButtonIsNotPressed) {
    // The focus stays in the edit, from where Return would otherwise give OK. The empty log also
    // shows that no other button is pressed in its place.
    m_dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);
    Press(Qt::Key_Return);
    EXPECT_TRUE(m_dialog.log.empty());
}

TEST(DialogWindows, CaptionBringsTitleBarAndSystemMenuTheCloseBox) {
    CWnd owner;
    ASSERT_TRUE(
        owner.Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    // The minimise and maximise boxes come only with the styles that name them.
    const struct {
        DWORD style;
        bool frameless;
        bool closeBox;
        bool minimiseBox;
        bool maximiseBox;
    } cases[] = {
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, false, true, false, false},
        {WS_POPUP | WS_CAPTION, false, false, false, false},
        {WS_POPUP | WS_BORDER, true, false, false, false},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, false, true, true, false},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, false, true, false, true},
    };
    for (const auto& c : cases) {
        CWnd popup;
        ASSERT_TRUE(popup.Create(nullptr, "p", c.style, CRect(0, 0, 50, 50), &owner, 0));
        const Qt::WindowFlags flags = popup.GetWidget()->windowFlags();
        // In Win32, WS_CAPTION contains the bit of WS_BORDER, so the case with WS_BORDER alone
        // shows that one shared bit is not taken for a caption. The style is printed to tell which
        // case failed.
        EXPECT_EQ(flags.testFlag(Qt::FramelessWindowHint), c.frameless) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), !c.frameless) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimiseBox) << c.style;
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximiseBox) << c.style;
        popup.DestroyWindow();
    }
    owner.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// DoModal does not return until the dialog ends, so the checks are queued beforehand and run
// inside its event loop. The outer timer reads the capture and opens a message box, the inner one
// closes that box from within the box's own loop, and EndDialog then lets DoModal return.
TEST(DialogWindows, ModalDialogTakesTheCaptureAndItsMessageBoxesComeBackToIt) {
    RegisterDialogTemplate(kDialog);
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            CRect(0, 0, 200, 100), nullptr, 0));
    view.SetCapture();
    ASSERT_EQ(GetCapture(), &view);
    CDialog dialog(kDialogId, &view);
    // Starts as the view, so that the null expected later can come only from the timer having run
    // and read it.
    CWnd* captureWhileModal = &view;
    QWidget* boxOwner = nullptr;
    QTimer::singleShot(0, [&]() {
        captureWhileModal = GetCapture();
        // Queued before the message box opens, because the call that shows the box blocks until
        // somebody closes it.
        QTimer::singleShot(0, [&]() {
            // The cast gives null if the topmost modal window is something other than a message
            // box; boxOwner then stays null and the expectation below fails.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Read before the box is closed, while it surely still exists.
                boxOwner = box->parentWidget();
                box->done(0);
            }
        });
        // A box asked for with the main window as owner, as the system's code does.
        AfxShowMessageBox(&view, "文字がありません。", "title", MB_OK);
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(captureWhileModal, nullptr) << "the view lost the capture as the dialog started";
    EXPECT_NE(boxOwner, nullptr);
    // The view was passed as the owner, so a parent that is neither null nor the view shows that
    // the owner was replaced.
    EXPECT_NE(boxOwner, view.GetWidget()) << "the box belongs to the dialog that was up";
    view.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
