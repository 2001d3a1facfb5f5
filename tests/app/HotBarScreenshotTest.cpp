// Run by hand under a display (xvfb-run with QT_QPA_PLATFORM=xcb and VX_SCREENSHOT_DIR naming a
// folder): the main window with its quick-command bar, wide enough for one row of buttons and
// too narrow for it, and with Caps Lock on (pressed through xdotool), is photographed there.
// Skipped otherwise.
#include "AppFixture.h"

#include <cstdlib>
#include <string>

#include <QtWidgets/QWidget>

TEST_F(AppFixture, HotBarInAWideAndANarrowWindow) {
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    if (!dir || !*dir) {
        GTEST_SKIP() << "VX_SCREENSHOT_DIR names the folder for the pictures";
    }
    ASSERT_TRUE(Start());
    RunFirstMessage();
    QWidget* window = Frame()->GetWidget();
    const struct {
        int width;
        const char* name;
    } shots[] = {{1200, "hot-bar-wide.png"}, {760, "hot-bar-narrow.png"}};
    for (const auto& shot : shots) {
        window->resize(shot.width, 600);
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(
            window->grab().save(QString::fromStdString(std::string(dir) + "/" + shot.name)));
    }
    // With Caps Lock on, the status bar shows CAP.
    if (std::system("xdotool key Caps_Lock") == 0) {
        Frame()->OnIdleUpdateCmdUI();
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            window->grab().save(QString::fromStdString(std::string(dir) + "/caps-lock.png")));
        EXPECT_EQ(std::system("xdotool key Caps_Lock"), 0);
    }
}
