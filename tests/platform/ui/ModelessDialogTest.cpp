// A modeless dialog shown before long work (a wait dialog) is on the screen once UpdateWindow
// returns, and none of the program's posted messages ran while the layer waited for it.
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

// Builds a captioned popup with one text control from tables in memory, then checks when its
// posted messages run. A message is queued before UpdateWindow, and the dialog's counter is read
// twice: 0 once UpdateWindow is back, 1 after the event loop has turned.
const DialogItemTemplate kWaitItems[] = {
    {1274, "STATIC", "", SS_CENTER | WS_VISIBLE, 7, 12, 160, 10},
};
// Without WS_VISIBLE the dialog stays hidden after Create, so the test has to call ShowWindow
// itself. Create finds the template by its number, 9407, hence the registration first.
const DialogTemplate kWait = {9407,
                              WS_POPUP | WS_CAPTION | WS_BORDER,
                              "しばらくおまちください",
                              "ＭＳ Ｐゴシック",
                              9,
                              0,
                              0,
                              174,
                              34,
                              kWaitItems};

class WaitDialog : public CDialog {
public:
    int posted = 0;
    afx_msg LRESULT OnPosted(WPARAM, LPARAM) {
        ++posted;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(WaitDialog, CDialog)
ON_MESSAGE(WM_USER + 1, OnPosted)
END_MESSAGE_MAP()

TEST(ModelessDialog, ShownAndPaintedAtOnceWithoutRunningPostedMessages) {
    RegisterDialogTemplate(kWait);
    WaitDialog dlg;
    ASSERT_TRUE(dlg.Create(9407));
    dlg.SetDlgItemText(1274, "loading");
    dlg.ShowWindow(SW_SHOW);
    // Queued before UpdateWindow, so that it is already waiting while the window is brought up;
    // posted later, the count of 0 would prove nothing.
    dlg.PostMessage(WM_USER + 1);
    dlg.UpdateWindow();
    ASSERT_NE(dlg.GetWidget()->windowHandle(), nullptr);
    EXPECT_TRUE(dlg.GetWidget()->windowHandle()->isExposed());
    EXPECT_EQ(dlg.posted, 0) << "the work that showed the dialog is still running";
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.posted, 1) << "held, not lost";
    dlg.DestroyWindow();
}

} // namespace
