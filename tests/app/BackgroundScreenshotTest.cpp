// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT set to a PNG
// path): a picture opened from the file command becomes the page background of a new design,
// which is photographed. Skipped otherwise.
#include "AppFixture.h"

#include <cstdlib>

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

TEST_F(AppFixture, PictureOpenedAsBackgroundOnScreen) {
    const char* shot = std::getenv("VX_SCREENSHOT");
    if (!shot || !*shot) {
        GTEST_SKIP() << "VX_SCREENSHOT names the picture to take";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    const std::string picture = m_root / "sunset.png";
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(250, 120, 40));
    sky.setColorAt(1, QColor(40, 60, 160));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 230, 120));
    painter.drawEllipse(QPoint(160, 130), 40, 40);
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));
    m_app->OpenDocumentFile(CString(picture));
    EXPECT_TRUE(m_messages.empty());
    QEventLoop loop;
    QTimer::singleShot(1500, [&]() {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(shot));
        loop.quit();
    });
    loop.exec();
}
