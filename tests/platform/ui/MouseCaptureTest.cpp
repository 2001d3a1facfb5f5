// A drag belongs to the window holding the mouse: hidden, disabled or destroyed, alone or with
// a window it is in, the window lets go of the mouse and hears that it lost it. The pointer's
// confinement ends with the drag of the window that set it, a menu that opens takes the mouse,
// and a window hidden in the middle of a press hears no more of it.
#include "platform/ui/Menu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

class DraggingWnd : public CWnd {
public:
    std::string log;
    int moves = 0;
    CPoint lastMove{-1, -1};

protected:
    afx_msg void OnLButtonDown(UINT, CPoint) {
        log += "down;";
        SetCapture();
    }
    afx_msg void OnLButtonUp(UINT, CPoint) { log += "up;"; }
    afx_msg void OnMouseMove(UINT, CPoint point) {
        ++moves;
        lastMove = point;
    }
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
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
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
    DraggingWnd top;
    CWnd panel;
    DraggingWnd dragging;
};

// The mouse as the desktop hands it to the top-level window: Qt picks the widget it goes to.
void SendToWindow(CWnd& top, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::MouseButtons buttons) {
    QWindow* window = top.GetWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    QMouseEvent e(type, at, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
}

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

// A drag that confines the pointer frees it however it loses the mouse: a mouse move over
// another window afterwards arrives where the pointer is, not clamped into the drag's strip.
TEST(MouseCapture, AConfinementEndsWhenTheWindowThatSetItLosesTheMouse) {
    const struct {
        const char* what;
        std::function<void(Windows&)> act;
    } cases[] = {
        {"let go", [](Windows&) { ReleaseCapture(); }},
        {"taken by another window", [](Windows& w) { w.panel.SetCapture(); }},
        {"hidden", [](Windows& w) { w.dragging.ShowWindow(SW_HIDE); }},
        {"disabled", [](Windows& w) { w.dragging.EnableWindow(FALSE); }},
        {"destroyed", [](Windows& w) { w.dragging.DestroyWindow(); }},
        {"its panel's widget deleted", [](Windows& w) { delete w.panel.GetWidget(); }},
        {"a command or a modal window", [](Windows&) { AfxCancelModes(); }},
    };
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint far(250, 150);
    for (const auto& c : cases) {
        Windows w;
        w.dragging.SetCapture();
        CRect strip(10, 10, 60, 20);
        w.dragging.ClientToScreen(&strip);
        ASSERT_TRUE(ClipCursor(&strip)) << c.what;
        SendToWindow(w.top, QEvent::MouseMove, far, Qt::NoButton, Qt::NoButton);
        ASSERT_NE(w.top.lastMove, CPoint(far.x(), far.y())) << c.what << ": not confined";
        c.act(w);
        RECT clip;
        ASSERT_TRUE(GetClipCursor(&clip));
        EXPECT_EQ(CRect(clip),
                  CRect(screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1))
            << c.what;
        ReleaseCapture();
        SendToWindow(w.top, QEvent::MouseMove, far, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(w.top.lastMove, CPoint(far.x(), far.y())) << c.what;
        ClipCursor(nullptr);
    }
}

// A menu takes the mouse as it opens, as a modal window does: the window whose drag it was has
// lost the mouse, and its confinement, by the time the menu shows.
TEST(MouseCapture, AMenuThatOpensTakesTheMouseBeforeItShows) {
    Windows w;
    w.dragging.SetCapture();
    CRect strip(10, 10, 60, 20);
    w.dragging.ClientToScreen(&strip);
    ASSERT_TRUE(ClipCursor(&strip));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 1, "item"));
    std::string heard;
    CWnd* holder = &w.dragging;
    bool shown = false;
    QTimer::singleShot(0, [&]() {
        QWidget* popup = QApplication::activePopupWidget();
        shown = popup != nullptr;
        heard = w.dragging.log;
        holder = GetCapture();
        if (popup != nullptr) {
            popup->close();
        }
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &w.top), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(heard, "lost;");
    EXPECT_EQ(holder, nullptr);
    RECT clip;
    ASSERT_TRUE(GetClipCursor(&clip));
    EXPECT_NE(CRect(clip), strip);
}

// A window swapped for another in the middle of a press, alone or with the window it is in (a
// view hidden by a command, the view beside it shown), hears nothing more of that press: no moves
// to show as its own, no release. The next press goes to the window shown instead.
TEST(MouseCapture, AWindowHiddenInTheMiddleOfAPressHearsNoMoreOfIt) {
    const struct {
        const char* what;
        std::function<void(Windows&)> hide;
    } cases[] = {
        {"hidden", [](Windows& w) { w.dragging.ShowWindow(SW_HIDE); }},
        {"its panel hidden", [](Windows& w) { w.panel.ShowWindow(SW_HIDE); }},
    };
    for (const auto& c : cases) {
        Windows w;
        DraggingWnd instead;
        ASSERT_TRUE(instead.Create(nullptr, "instead", WS_CHILD, CRect(0, 0, 100, 50), &w.top, 3));
        SendToWindow(w.top, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton,
                     Qt::LeftButton);
        SendToWindow(w.top, QEvent::MouseMove, QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        ASSERT_EQ(w.dragging.log, "down;") << c.what;
        ASSERT_EQ(w.dragging.moves, 1) << c.what;
        c.hide(w);
        instead.ShowWindow(SW_SHOW);
        SendToWindow(w.top, QEvent::MouseMove, QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
        SendToWindow(w.top, QEvent::MouseButtonRelease, QPoint(40, 25), Qt::LeftButton,
                     Qt::NoButton);
        EXPECT_EQ(w.dragging.moves, 1) << c.what;
        EXPECT_EQ(w.dragging.log, "down;lost;") << c.what;
        SendToWindow(w.top, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton,
                     Qt::LeftButton);
        SendToWindow(w.top, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton,
                     Qt::NoButton);
        EXPECT_EQ(instead.log, "down;up;") << c.what;
        ReleaseCapture();
        instead.DestroyWindow();
    }
}

} // namespace
