// The pointer as the desktop delivers it, and the ways the mouse is taken from the window that
// holds it in the middle of a drag: another window takes it, a command is given, the window is
// hidden or disabled (and comes back), a modal window opens. After each the window can take the
// mouse again.
#pragma once

#include "platform/ui/ModalRun.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

// The pointer at a point of window's client area: to the widget holding the mouse while one
// does, as the desktop sends it there, else to the widget under the point.
inline void PointerAt(CWnd& window, QEvent::Type type, CPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QWidget* widget = window.GetWidget();
    const QPoint local(at.x, at.y);
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QWidget* target = QWidget::mouseGrabber();
    if (target == nullptr) {
        target = widget->childAt(local);
    }
    if (target == nullptr) {
        target = widget;
    }
    QMouseEvent e(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

inline void PressAt(CWnd& window, CPoint at) {
    PointerAt(window, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

inline void MoveTo(CWnd& window, CPoint at) {
    PointerAt(window, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

// A move with no button held, as after the mouse was taken and the button let go.
inline void HoverAt(CWnd& window, CPoint at) {
    PointerAt(window, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

inline void ReleaseAt(CWnd& window, CPoint at) {
    PointerAt(window, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

struct MouseTaking {
    const char* what;
    // holder is the window that took the mouse for the drag.
    std::function<void(CWnd& holder)> take;
};

inline std::vector<MouseTaking> WaysToTakeTheMouse() {
    return {
        {"another window takes the mouse",
         [](CWnd&) {
             CWnd other;
             other.Create(nullptr, "other", WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), nullptr, 0);
             other.SetCapture();
             ReleaseCapture();
             other.DestroyWindow();
         }},
        {"a command",
         [](CWnd& holder) {
             // One no window answers: every command ends the drag before it runs.
             constexpr UINT kNoCommand = 0x7FF7;
             holder.GetTopLevelParent()->SendMessage(WM_COMMAND, kNoCommand, 0);
         }},
        {"hidden",
         [](CWnd& holder) {
             QWidget* widget = holder.GetWidget();
             if (widget->isWindow()) {
                 // A modal window hidden by the program would end; the desktop minimises it.
                 QHideEvent hide;
                 QCoreApplication::sendEvent(widget, &hide);
                 QShowEvent show;
                 QCoreApplication::sendEvent(widget, &show);
                 return;
             }
             holder.ShowWindow(SW_HIDE);
             holder.ShowWindow(SW_SHOW);
         }},
        {"disabled",
         [](CWnd& holder) {
             holder.EnableWindow(FALSE);
             holder.EnableWindow(TRUE);
         }},
        {"a modal window",
         [](CWnd&) {
             QDialog box;
             QTimer::singleShot(0, &box, &QDialog::reject);
             AfxRunModal(box);
         }},
    };
}
