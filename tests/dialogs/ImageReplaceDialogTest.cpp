// The image replace dialog: the fit it is given is the one checked, はい hands back the one
// chosen, いいえ leaves the caller's fit as it was.
#include "dialogs/ImageReplaceDialog.h"

#include "resources/ImageReplaceDialogTemplate.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Runs the dialog modelessly: a fit goes in through fitMode, the radio buttons are read or a
// button command is sent, and fitMode is looked at again. One dialog object serves a whole test,
// so each pass of a loop destroys its window before Open creates the next.
class ImageReplaceDialogTest : public ::testing::Test {
protected:
    void Open(int fit) {
        dialog.fitMode = fit;
        ASSERT_TRUE(dialog.Create(IDD_IMAGE_REPLACE));
        dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dialog.DestroyWindow();
        // Objects handed to deleteLater go only when their DeferredDelete events are delivered,
        // and no event loop runs here to do that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CImageReplaceDialog dialog;
};

TEST_F(ImageReplaceDialogTest, TheGivenFitIsChecked) {
    for (const int fit : {0, 1, 2}) {
        Open(fit);
        for (int button = 0; button < 3; ++button) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_IMAGE_REPLACE_FIT_HEIGHT + button),
                      button == fit ? 1u : 0u)
                << fit;
        }
        TearDown();
    }
}

TEST_F(ImageReplaceDialogTest, YesHandsBackTheChosenFitAndNoKeepsTheGivenOne) {
    const struct {
        int button;
        int fit;
    } cases[] = {{IDOK, 0}, {IDCANCEL, 2}};
    for (const auto& c : cases) {
        // Opens at 2 and then checks 0, so the outcomes differ: IDOK must give 0, IDCANCEL must
        // leave 2.
        Open(2);
        dialog.CheckRadioButton(IDC_IMAGE_REPLACE_FIT_HEIGHT, IDC_IMAGE_REPLACE_FIT_BOTH,
                                IDC_IMAGE_REPLACE_FIT_HEIGHT);
        dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(c.button), 0);
        EXPECT_FALSE(dialog.IsWindowVisible()) << c.button;
        EXPECT_EQ(dialog.fitMode, c.fit) << c.button;
        TearDown();
    }
}

} // namespace
