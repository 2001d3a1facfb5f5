// The environment settings dialog: the print options follow the bitmap check, the undo count
// is held to 0..16 (the arrows to 1..16), the folder chooser fills the folder, the keys go to the
// profile with "PrintDirect" inverted, and the command makes the layout view take them up.
#include "app/EnvEtcPage.h"

#include "AppFixture.h"
#include "platform/base/CodePage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "resources/EnvEtcDialogTemplate.h"
#include "resources/ShellIds.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"
#include "view/VexaroView.h"

#include <cstdlib>
#include <string>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace {

// Each test drives a live dialog through its child controls. The recorder is declared before the
// dialog, so it is built first and destroyed last, and is there for as long as the dialog can
// report something.
class EnvEtcDialog : public ::testing::Test {
protected:
    // The members are set before Create because the controls take their first contents from them:
    // an undo count of 5 here shows up as the text "5". A failed ASSERT_TRUE leaves only this
    // helper, not the test that called it.
    void Open(int bitmap, int resolution) {
        dialog.m_bPrintAsBitmap = bitmap;
        dialog.m_nPrintResolution = resolution;
        dialog.m_nUndo = 5;
        ASSERT_TRUE(dialog.Create(IDD_ENV_ETC));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // No event loop runs between tests, so deletions Qt has put off until later are delivered
        // here by hand; the null receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CString Text(int id) {
        CString s;
        dialog.GetDlgItemText(id, s);
        return s;
    }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    void Click(int id) {
        // The cast is unchecked, so the id must belong to a control whose widget is a button.
        // click() runs the handlers before it returns, which is why the tests can read the
        // dialog's members on the next line.
        static_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetWidget())->click();
    }

    MessageRecorder messages;
    CEnvEtcPage dialog;
};

TEST_F(EnvEtcDialog, TheResolutionIsOfferedOnlyWhilePrintingAsABitmap) {
    Open(0, 1);
    EXPECT_FALSE(Enabled(IDC_ENV_PRINT_NORMAL));
    EXPECT_FALSE(Enabled(IDC_ENV_PRINT_FINE));
    EXPECT_EQ(cp932::ToUtf8(Text(IDC_ENV_PRINT_INFO).c_str()),
              "[ビットマップにして印刷する]にチェックが入っていない場合は､指定できません");

    Click(IDC_ENV_PRINT_AS_BITMAP);
    // The member follows the click at once, without OK being pressed.
    EXPECT_EQ(dialog.m_bPrintAsBitmap, 1);
    EXPECT_TRUE(Enabled(IDC_ENV_PRINT_NORMAL));
    EXPECT_TRUE(Enabled(IDC_ENV_PRINT_FINE));
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with". The text belongs to resolution 1, given to Open above; it changes when the
    // click below sets resolution 0.
    EXPECT_EQ(cp932::ToUtf8(Text(IDC_ENV_PRINT_INFO).c_str()).rfind("使用するメモリ", 0), 0u);
    Click(IDC_ENV_PRINT_NORMAL);
    EXPECT_EQ(dialog.m_nPrintResolution, 0);
    EXPECT_EQ(cp932::ToUtf8(Text(IDC_ENV_PRINT_INFO).c_str()),
              "標準的なパフォーマンスで印刷します");
}

TEST_F(EnvEtcDialog, UndoCountIsHeldToZeroToSixteenAndTheArrowsStopAtOne) {
    Open(1, 0);
    EXPECT_EQ(Text(IDC_ENV_UNDO), CString("5"));
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_ENV_UNDO_SPIN));
    ASSERT_NE(spin, nullptr);
    dialog.SetDlgItemText(IDC_ENV_UNDO, "1");
    // A step down from 1 stays at 1, although 0 can be typed and accepted, as the end of this test
    // shows.
    spin->Step(false);
    EXPECT_EQ(Text(IDC_ENV_UNDO), CString("1"));

    // These are the nearest values outside each end: 17 is one above 16 and -1 is one below 0. The
    // list of messages is emptied on each turn so that the count of one belongs to this value
    // alone, and the dialog has to stay open for the next try.
    for (const char* refused : {"17", "-1"}) {
        messages.texts.clear();
        dialog.SetDlgItemText(IDC_ENV_UNDO, refused);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(messages.texts.size(), 1u) << refused;
        EXPECT_TRUE(dialog.IsWindowVisible()) << refused;
    }
    messages.texts.clear();
    dialog.SetDlgItemText(IDC_ENV_UNDO, "0");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(dialog.m_nUndo, 0);
}

TEST_F(EnvEtcDialog, BrowseShowsTheChosenFolderAndCancelKeepsTheTypedOne) {
    Open(1, 0);
    dialog.SetDlgItemText(IDC_ENV_DEFAULT_FOLDER, "/tmp/typed/");
    CString startedAt;
    // The answerer holds this variable by reference, so changing it between the clicks turns the
    // same chooser from cancelled to accepted.
    int answer = IDCANCEL;
    auto previous = CFolderPickerDialog::SetAnswerer([&](const CFolderPickerDialog& picker) {
        startedAt = picker.GetFolderPath();
        // The folder is handed back with IDCANCEL too, so the first click proves that the dialog
        // goes by the answer and not by whether a folder came with it.
        return CFolderPickerDialog::Answer{answer, CString("/home/user/デザイン"_sj)};
    });
    Click(IDC_ENV_BROWSE);
    EXPECT_EQ(Text(IDC_ENV_DEFAULT_FOLDER), CString("/tmp/typed/"));
    answer = IDOK;
    Click(IDC_ENV_BROWSE);
    EXPECT_EQ(Text(IDC_ENV_DEFAULT_FOLDER), CString("/home/user/デザイン"_sj));
    // The lambda refers to locals of this test and must not stay installed once they are gone.
    CFolderPickerDialog::SetAnswerer(previous);
}

TEST(EnvEtcProfile, DefaultsLoadAndEveryKeyIsWrittenWithPrintDirectInverted) {
    TempDir dir;
    // The profile starts without keys in an empty folder, so the values checked after Load are the
    // defaults.
    CProfile profile(dir / "Vexarin.ini");
    CEnvEtcPage page;
    page.Load(profile);
    EXPECT_EQ(page.m_bPrintCheck, 1);
    EXPECT_EQ(page.m_bCheckPolyStyle, 0) << "the polygon command's own default";
    EXPECT_EQ(page.m_nUndo, 1);
    EXPECT_EQ(page.m_nPrintResolution, 0);
    EXPECT_EQ(page.m_bPrintAsBitmap, 1) << "no PrintDirect key: printing through a bitmap";
    EXPECT_EQ(page.m_bSaveAlbum, 1);
    EXPECT_EQ(page.m_bTransparentIllust, 0);
    EXPECT_TRUE(page.m_strDefaultFolder.IsEmpty());

    for (const int bitmap : {0, 1}) {
        page.m_bPrintAsBitmap = bitmap;
        page.m_nUndo = 7;
        page.m_strDefaultFolder = "/data/designs";
        page.Save(profile);
        // Bitmap 0 is stored as PrintDirect 1, and bitmap 1 as PrintDirect 0. The fallback of -1
        // tells a key that was never written from one written as 0.
        EXPECT_EQ(profile.GetProfileInt("Config", "PrintDirect", -1), bitmap == 0 ? 1 : 0);
        EXPECT_EQ(profile.GetProfileInt("Config", "Undo", -1), 7);
        EXPECT_EQ(profile.GetProfileString("Config", "DefaultFolder", ""),
                  CString("/data/designs"));
        // A fresh page is loaded so that the value must come from the profile and not from members
        // left over from Save; 0 goes out as 1 and comes back as 0.
        CEnvEtcPage again;
        again.Load(profile);
        EXPECT_EQ(again.m_bPrintAsBitmap, bitmap);
    }
}

class EnvironmentCommand : public AppFixture {};

TEST_F(EnvironmentCommand, OkStoresTheValuesAndTheLayoutViewTakesThemUp) {
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    QTimer timer;
    timer.setInterval(5);
    // SendMessage below does not return until the modal dialog has closed, so the dialog has to be
    // answered from a timer that fires inside its loop. Ticks that find no CEnvEtcPage on top do
    // nothing and leave the timer running.
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        if (auto* dialog =
                dynamic_cast<CEnvEtcPage*>(CWnd::FromWidget(QApplication::activeModalWidget()))) {
            // Stopped before OK is sent, so that no later tick can answer the dialog a second
            // time.
            timer.stop();
            dialog->SetDlgItemText(IDC_ENV_UNDO, "9");
            dialog->CheckDlgButton(IDC_ENV_PRINT_CHECK, 0);
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
        }
    });
    timer.start();
    Frame()->SendMessage(WM_COMMAND, ID_ENVIRONMENT, 0);
    // The command has returned, so the dialog is closed and its values must have reached three
    // places: the profile, the frame and the layout view.
    EXPECT_EQ(GetUserProfile().GetProfileInt("Config", "Undo", -1), 9);
    EXPECT_EQ(GetUserProfile().GetProfileInt("Config", "PrintCheck", -1), 0);
    EXPECT_EQ(Frame()->m_bPrintCheck, FALSE);
    EXPECT_EQ(view->GetUndoDepth(), 9);
}

} // namespace

// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the dialog opened from the menu command is photographed there. Skipped otherwise.
TEST_F(EnvironmentCommand, DialogPicture) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    // Stays false if the dialog never appears or the picture cannot be written, so either one
    // fails the test.
    bool saved = false;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        CWnd* dialog = CWnd::FromWidget(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        timer.stop();
        // Several rounds, since handling one batch of events can post further layout and paint
        // events that the picture needs.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        saved = dialog->GetWidget()->grab().save(
            QString::fromStdString(std::string(dir) + "/environment-settings.png"));
        // Closes the dialog without storing anything and lets the SendMessage that opened it
        // return.
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    timer.start();
    Frame()->SendMessage(WM_COMMAND, ID_ENVIRONMENT, 0);
    EXPECT_TRUE(saved);
}
