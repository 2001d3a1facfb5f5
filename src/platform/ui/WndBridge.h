// The Qt side of a window: watches its widget's events and turns them into window messages,
// runs its timers and delivers its posted messages. Internal to the layer.
#pragma once

#include "platform/ui/UiDefs.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPoint>

class CWnd;
class QMouseEvent;

// A message posted with PostMessage, delivered through the Qt event queue.
class PostedMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    PostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

class WndBridge : public QObject {
public:
    // Not a child of the widget: it must outlive the widget's children to hear of its end.
    WndBridge(CWnd* wnd, QWidget* widget) : m_wnd(wnd), m_widget(widget) {}
    void Forget() { m_wnd = nullptr; }
    // The widget whose mouse event is being handled, for SetCursor.
    static QWidget* CurrentMouseWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // Sends the message; true when a handler took it without asking for the default.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool input);
    bool MouseButton(QMouseEvent* e, UINT downMsg);
    // The widget is hidden, alone or with a window it is in, while its top-level window shows.
    bool HiddenOnShownWindow() const;

    CWnd* m_wnd;
    QWidget* m_widget;
};

// Makes GetKeyState report these keys (null: the live ones again), for a drop's message.
void AfxSetDropKeyState(const Qt::KeyboardModifiers* modifiers);

// While held, posted messages wait and timers and the idle pass skip their turn: the event
// loop may run then for the desktop's sake (a window shown just now) without running any of
// the program's code.
void AfxHoldWindowMessages(bool hold);
bool AfxWindowMessagesHeld();

// Takes the desktop's pointer grab that the window holding the mouse could not have before it
// was on the screen; called as the window paints.
void AfxGrabPendingMouse(const CWnd* painted);

// A mouse position in the widget kept inside the rectangle ClipCursor set.
QPoint AfxClipCursorPoint(const QWidget* widget, QPoint local);

// The key flags of a mouse message for the live buttons and modifiers.
UINT AfxMouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
