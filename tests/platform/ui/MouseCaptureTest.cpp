// A drag belongs to the window holding the mouse: hidden, disabled or destroyed, alone or with
// a window it is in, the window lets go of the mouse and hears that it lost it.
#include "platform/ui/MessageMap.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace {

class DraggingWnd : public CWnd {
public:
    std::string log;

protected:
    afx_msg void OnCaptureChanged(CWnd* pWnd) {
        log += pWnd == nullptr ? "lost;" : "taken;";
        CWnd::OnCaptureChanged(pWnd);
    }
    afx_msg void OnDestroy() {
        log += "destroyed;";
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DraggingWnd, CWnd)
ON_WM_CAPTURECHANGED()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// A shown top-level window, a child panel in it and the dragging window in the panel.
struct Windows {
    Windows() {
        top.Create(nullptr, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr,
                   0);
        panel.Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &top, 1);
        dragging.Create(nullptr, "dragging", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &panel,
                        2);
    }
    ~Windows() {
        top.DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CWnd top;
    CWnd panel;
    DraggingWnd dragging;
};

TEST(MouseCapture, AWindowHiddenDisabledOrDestroyedLetsGoOfTheMouseAndHearsIt) {
    const struct {
        const char* what;
        std::function<void(Windows&)> act;
        const char* heard;
    } cases[] = {
        {"hidden", [](Windows& w) { w.dragging.ShowWindow(SW_HIDE); }, "lost;"},
        {"its panel hidden", [](Windows& w) { w.panel.ShowWindow(SW_HIDE); }, "lost;"},
        {"disabled", [](Windows& w) { w.dragging.EnableWindow(FALSE); }, "lost;"},
        {"its panel disabled", [](Windows& w) { w.panel.EnableWindow(FALSE); }, "lost;"},
        {"destroyed", [](Windows& w) { w.dragging.DestroyWindow(); }, "lost;destroyed;"},
        {"its panel destroyed", [](Windows& w) { w.panel.DestroyWindow(); }, "lost;destroyed;"},
        {"its panel's widget deleted", [](Windows& w) { delete w.panel.GetWidget(); }, "lost;"},
    };
    for (const auto& c : cases) {
        Windows w;
        QWidget* widget = w.dragging.GetWidget();
        w.dragging.SetCapture();
        ASSERT_EQ(GetCapture(), &w.dragging) << c.what;
        ASSERT_EQ(QWidget::mouseGrabber(), widget) << c.what;
        c.act(w);
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.what;
        EXPECT_EQ(w.dragging.log, c.heard) << c.what;
        ReleaseCapture();
    }
}

// Shown, enabled and alive, the window keeps the mouse; another window taking it tells it who.
TEST(MouseCapture, AWindowKeepsTheMouseUntilItLetsGoOrAnotherTakesIt) {
    Windows w;
    w.dragging.SetCapture();
    w.dragging.ShowWindow(SW_SHOW);
    w.dragging.EnableWindow(TRUE);
    w.panel.ShowWindow(SW_SHOW);
    w.top.EnableWindow(TRUE);
    EXPECT_EQ(GetCapture(), &w.dragging);
    EXPECT_EQ(w.dragging.log, "");
    w.panel.SetCapture();
    EXPECT_EQ(w.dragging.log, "taken;");
    ReleaseCapture();
}

} // namespace
