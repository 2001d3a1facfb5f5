// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the main window with its text bar and edit bar, and the text bar's font list dropped
// down, are photographed there. Skipped otherwise.
#include "AppFixture.h"

#include <cstdlib>
#include <string>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

TEST_F(AppFixture, TextBarAndEditBarWithTheFontListDroppedDown) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    // An empty value is refused like an unset one, because the paths below are the folder plus a
    // slash and a file name, which would then point at the root directory.
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    QWidget* window = Frame()->GetWidget();
    window->resize(1280, 720);
    // Several passes are made because handling one event, such as the resize or the popup opening,
    // can post others for layout and painting.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    };
    settle();
    const std::string folder(dir);
    EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/text-and-edit-bars.png")));

    auto* names = qobject_cast<QComboBox*>(Frame()->GetTextBar().m_wndFontName.GetWidget());
    ASSERT_NE(names, nullptr);
    names->showPopup();
    settle();
    // The whole screen is grabbed here, as the dropped-down list is a window of its own that
    // window->grab() would leave out.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString(folder + "/font-list-dropped.png")));
    names->hidePopup();
}

TEST_F(AppFixture, TextBarWithTheColourPopupOpen) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    Frame()->GetWidget()->resize(1280, 720);
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    };
    settle();
    const std::string folder(dir);
    bool saved = false;
    QTimer timer;
    timer.setInterval(50);
    // The click sent below does not return while the popup is modal, so the timer must be running
    // first; it fires inside the popup's own event loop and waits until a modal window exists.
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        CWnd* popup = CWnd::FromWidget(QApplication::activeModalWidget());
        if (popup == nullptr) {
            return;
        }
        // Stopped before settling, since settle() processes events and could enter this handler
        // again.
        timer.stop();
        settle();
        saved = QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromStdString(folder + "/text-bar-colour-popup.png"));
        popup->SendMessage(WM_RBUTTONUP, 0, 0);
    });
    timer.start();
    CColorToolButton& button = Frame()->GetTextBar().m_btnFillColor;
    Frame()->SendMessage(WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(button.GetDlgCtrlID()), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button.m_hWnd));
    // This stays false if no popup appeared as well as if the picture could not be written.
    EXPECT_TRUE(saved);
}
