// The large buttons of the system's dialogs: 88 by 32 pixels about the old centre.
#include "platform/ui/DialogButtons.h"

#include "platform/base/CRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogButtons, AButtonGrowsAboutItsCentre) {
    struct Case {
        const char* name;
        CRect before;
        CRect after;
    };
    const Case cases[] = {
        // An odd difference leaves the button a pixel short of 88 by 32.
        {"75 x 23", CRect(100, 200, 175, 223), CRect(94, 196, 181, 227)},
        {"76 x 24", CRect(100, 200, 176, 224), CRect(94, 196, 182, 228)},
        {"larger than 88 x 32 shrinks", CRect(10, 10, 110, 50), CRect(16, 14, 104, 46)},
    };
    for (const Case& c : cases) {
        CWnd dialog;
        ASSERT_TRUE(dialog.Create(nullptr, "", WS_POPUP, CRect(0, 0, 400, 400), nullptr, 0));
        CButton button;
        ASSERT_TRUE(
            button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, c.before, &dialog, IDOK));
        EXPECT_TRUE(ResizeDialogButton(&dialog, IDOK)) << c.name;
        CRect r;
        button.GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        EXPECT_EQ(r, c.after) << c.name;
        EXPECT_FALSE(ResizeDialogButton(&dialog, IDCANCEL)) << c.name;
    }
    EXPECT_FALSE(ResizeDialogButton(nullptr, IDOK));
}

} // namespace
