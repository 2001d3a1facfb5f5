// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT set to a PNG
// path): a picture another program put on the clipboard is pasted into a new design as a photo
// part, fitted into the cell and selected, which is photographed. Skipped otherwise.
#include "AppFixture.h"
#include "ClipboardPicture.h"
#include "app/MainFrame.h"
#include "images/DibTestUtil.h"
#include "view/VexaroView.h"

#include <cstdlib>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

TEST_F(AppFixture, PastedPictureAsAPhotoOnScreen) {
    const char* shot = std::getenv("VX_SCREENSHOT");
    if (!shot || !*shot) {
        GTEST_SKIP() << "VX_SCREENSHOT names the picture to take";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    CVexaroView* view = Frame()->GetLayoutView();
    ASSERT_NE(view, nullptr);
    // Sky above a green field, 400 x 250.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 250; ++y) {
        for (int x = 0; x < 400; ++x) {
            pixels.push_back(y < 170 ? RGB(60 + y / 2, 120 + y / 3, 230)
                                     : RGB(40, 150 + (x % 40), 60));
        }
    }
    PutPictureOnClipboard(dibtest::Make24(400, 250, pixels));
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE_PARTS, 0);
    QEventLoop loop;
    QTimer::singleShot(1500, [&]() {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shot));
        loop.quit();
    });
    loop.exec();
    PutPictureOnClipboard(nullptr);
}
