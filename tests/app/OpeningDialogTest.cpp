// The opening dialog as it comes up at start-up: the backdrop in its frame, the three picture
// buttons placed on it, Tab between them, and Enter sending the one that has the focus.
#include "AppFixture.h"
#include "platform/ui/ResourceTables.h"

#include <functional>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

namespace {

CRect ClientRectOf(CWnd& dialog, UINT id) {
    CRect rect;
    CWnd* control = dialog.GetDlgItem(static_cast<int>(id));
    if (control) {
        control->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
    }
    return rect;
}

// The key as the desktop delivers it: to the control with the focus.
void Press(CWnd& dialog, int key) {
    QWidget* target = dialog.GetWidget()->focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

class OpeningDialogTest : public AppFixture {
protected:
    // Runs start-up's first message; act is run once on the opening dialog when it is up.
    // A dialog that act left up is ended as Escape would.
    void WithOpening(const std::function<void(COpeningDlg&)>& act) {
        bool done = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            auto* dialog =
                dynamic_cast<COpeningDlg*>(CWnd::FromWidget(QApplication::activeModalWidget()));
            if (!dialog || done) {
                return;
            }
            done = true;
            // The desktop gives the dialog that comes up the keyboard.
            dialog->GetWidget()->activateWindow();
            QCoreApplication::processEvents();
            act(*dialog);
            if (QApplication::activeModalWidget() == dialog->GetWidget()) {
                dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
            }
        });
        timer.start();
        MSG msg{};
        m_app->PreTranslateMessage(&msg);
        QCoreApplication::sendPostedEvents();
        timer.stop();
        EXPECT_TRUE(done) << "the opening dialog came up";
    }
};

} // namespace

TEST_F(OpeningDialogTest, TheButtonsStandOnTheBackdropAtTheirPlaces) {
    ASSERT_TRUE(Start());
    WithOpening([](COpeningDlg& dialog) {
        CBitmap backdrop;
        BITMAP size{};
        ASSERT_TRUE(AfxLoadBitmapResource(backdrop, FindBitmapResource(IDB_OPENING_BACKGROUND)));
        ASSERT_TRUE(backdrop.GetBitmap(&size));
        const CRect frame = ClientRectOf(dialog, IDC_OPEN_FRAME);
        EXPECT_EQ(frame.Width(), size.bmWidth + 2) << "a pixel to spare on each side";
        EXPECT_EQ(frame.Height(), size.bmHeight + 2);
        CRect client;
        dialog.GetClientRect(&client);
        EXPECT_TRUE(client.PtInRect(frame.BottomRight() - CSize(1, 1)))
            << "the dialog grew with the frame";

        const struct {
            UINT id;
            int x;
        } buttons[] = {{IDC_OPEN_NEW, 22}, {IDC_OPEN_FILE, 160}, {IDC_OPEN_EXIT, 298}};
        for (const auto& b : buttons) {
            const CRect expected(frame.left + 1 + b.x, frame.top + 1 + 109,
                                 frame.left + 1 + b.x + 130, frame.top + 1 + 109 + 110);
            EXPECT_EQ(ClientRectOf(dialog, b.id), expected) << b.id;
            EXPECT_TRUE(dialog.GetDlgItem(static_cast<int>(b.id))->IsWindowVisible()) << b.id;
        }
        // Tab goes from button to button and comes round again.
        dialog.GetDlgItem(IDC_OPEN_NEW)->SetFocus();
        for (UINT next : {IDC_OPEN_FILE, IDC_OPEN_EXIT, IDC_OPEN_NEW}) {
            Press(dialog, Qt::Key_Tab);
            EXPECT_EQ(dialog.GetWidget()->focusWidget(), dialog.GetDlgItem(next)->GetWidget())
                << next;
        }
    });
}

TEST_F(OpeningDialogTest, EnterSendsTheFocusedButton) {
    // 新規作成: the paper choice (answered OK) makes the new design.
    ASSERT_TRUE(Start());
    const int papers = m_paperDialogs;
    WithOpening([](COpeningDlg& dialog) {
        dialog.GetDlgItem(IDC_OPEN_NEW)->SetFocus();
        Press(dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.m_nCommand, 0u);
    });
    EXPECT_EQ(m_paperDialogs, papers + 1) << "Enter on 新規作成 asked for the paper";
    EXPECT_NE(m_app->m_pMainWnd, nullptr);

    // 終了: the run ends.
    ASSERT_TRUE(Start());
    WithOpening([](COpeningDlg& dialog) {
        dialog.GetDlgItem(IDC_OPEN_EXIT)->SetFocus();
        Press(dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.m_nCommand, static_cast<UINT>(ID_APP_EXIT));
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_app->m_pMainWnd, nullptr) << "Enter on 終了 closed the main window";
}

TEST_F(OpeningDialogTest, ThePrinterIsMeasuredOnceTheDialogIsAnswered) {
    // Asking the print system holds up the first paint: the window shows with the dialog first,
    // and a dialog left without a design still leaves the printer known for what follows.
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->Sheets().printer.known, 0) << "measured before the window showed";
    int knownWhileShown = -1;
    WithOpening([&](COpeningDlg&) { knownWhileShown = m_app->Sheets().printer.known; });
    EXPECT_EQ(knownWhileShown, 0) << "measured before the dialog showed";
    EXPECT_EQ(m_app->Sheets().printer.known, 1) << "not measured once the dialog was answered";
}
