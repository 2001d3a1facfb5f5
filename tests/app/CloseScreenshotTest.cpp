// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT set to a PNG
// path): closing a changed design shows the real question, which is photographed and then
// cancelled. Skipped otherwise.
#include "AppFixture.h"
#include "document/VexaroDoc.h"

#include <cstdlib>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

TEST_F(AppFixture, CloseOfAChangedDesignOnScreen) {
    const char* shot = std::getenv("VX_SCREENSHOT");
    if (!shot || !*shot) {
        GTEST_SKIP() << "VX_SCREENSHOT names the picture to take";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    m_app->GetCurrentDocument()->SetModifiedFlag();
    AfxSetMessageBoxAnswerer(nullptr);
    bool asked = false;
    QTimer::singleShot(1500, [&]() {
        QWidget* box = QApplication::activeModalWidget();
        asked = box != nullptr;
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shot));
        if (box) {
            box->close();
        }
    });
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_TRUE(asked);
    EXPECT_NE(Frame(), nullptr);
}
