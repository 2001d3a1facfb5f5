#include "platform/ui/WndBridge.h"

#include "platform/ui/DialogManager.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QWidget>

namespace {

QPointer<QWidget> g_mouseWidget;
bool g_holdMessages = false;

bool IsMouseInput(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

LPARAM PointParam(QPoint p) {
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(p.x())),
                      static_cast<WORD>(static_cast<SHORT>(p.y())));
}

} // namespace

QEvent::Type PostedMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QWidget* WndBridge::CurrentMouseWidget() {
    return g_mouseWidget;
}

UINT AfxMouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        flags |= MK_MBUTTON;
    }
    if (modifiers & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

bool WndBridge::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool input) {
    if (!m_wnd) {
        return false;
    }
    MSG msg{m_wnd->m_hWnd, message, wParam, lParam, GetTickCount(), {0, 0}};
    if (input && AfxPreTranslateMessage(&msg)) {
        return true;
    }
    // The dialog manager has the keys the program did not take, as a dialog's message loop
    // gives them to it before the control.
    if (input && message == WM_KEYDOWN && m_wnd && AfxIsDialogMessage(AfxDialogOf(m_wnd), &msg)) {
        return true;
    }
    if (!m_wnd) {
        return true;
    }
    m_wnd->m_bQtDefault = false;
    m_wnd->WindowProc(message, wParam, lParam);
    // The window may be gone: its widget is deleted later, so this bridge still exists.
    return !m_wnd || !m_wnd->m_bQtDefault;
}

bool WndBridge::MouseButton(QMouseEvent* e, UINT downMsg) {
    // downMsg is the button's WM_xBUTTONDOWN; +1 is up, +2 double click.
    UINT message = downMsg;
    if (e->type() == QEvent::MouseButtonRelease) {
        message += 1;
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        message += 2;
    }
    g_mouseWidget = m_widget;
    const UINT flags = AfxMouseKeyFlags(e->buttons(), e->modifiers());
    return Dispatch(message, flags,
                    PointParam(AfxClipCursorPoint(m_widget, e->position().toPoint())), true);
}

bool WndBridge::HiddenOnShownWindow() const {
    return !m_widget->isVisible() && m_widget->window()->isVisible();
}

bool WndBridge::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!m_wnd || (watched != m_widget && !(key && watched == m_widget->focusProxy()))) {
        return false;
    }
    // Qt hands the rest of a press to the widget it began on even once that is hidden (a view
    // swapped for another in its middle); a hidden window gets no mouse messages.
    if (IsMouseInput(event->type()) && HiddenOnShownWindow()) {
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        switch (e->button()) {
        case Qt::LeftButton:
            return MouseButton(e, WM_LBUTTONDOWN);
        case Qt::RightButton:
            return MouseButton(e, WM_RBUTTONDOWN);
        case Qt::MiddleButton:
            return MouseButton(e, WM_MBUTTONDOWN);
        default:
            return false;
        }
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        g_mouseWidget = m_widget;
        Dispatch(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_wnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE),
                 false);
        const UINT flags = AfxMouseKeyFlags(e->buttons(), e->modifiers());
        return Dispatch(WM_MOUSEMOVE, flags,
                        PointParam(AfxClipCursorPoint(m_widget, e->position().toPoint())), true);
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        const int delta = e->angleDelta().y();
        if (delta == 0) {
            return false;
        }
        const UINT flags = AfxMouseKeyFlags(e->buttons(), e->modifiers());
        // The wheel reports screen coordinates.
        const bool eaten =
            Dispatch(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(delta)),
                     PointParam(e->globalPosition().toPoint()), true);
        if (eaten) {
            e->accept();
        }
        return eaten;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        const UINT vk = VirtualKeyFromQtKey(e->key());
        const bool press = event->type() == QEvent::KeyPress;
        const LPARAM info = MAKELPARAM(1, press ? (e->isAutoRepeat() ? 0x4000 : 0) : 0xC000);
        bool eaten = false;
        if (vk != 0) {
            eaten = Dispatch(press ? WM_KEYDOWN : WM_KEYUP, vk, info, true);
        }
        // F1 that neither an accelerator nor the window took asks the window for help; a
        // control hands the request on to its dialog.
        if (!eaten && press && vk == VK_F1 && e->modifiers() == Qt::NoModifier && m_wnd) {
            HELPINFO help;
            help.iCtrlId = m_wnd->GetDlgCtrlID();
            help.hItemHandle = m_wnd->m_hWnd;
            GetCursorPos(&help.MousePos);
            m_wnd->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
            return true;
        }
        const bool character = !e->text().isEmpty() && e->text().at(0).isPrint();
        if (!eaten && press && character && (e->modifiers() & Qt::AltModifier)) {
            // Alt and a character never types: a menu's letter went to the menu bar and a
            // dialog's to its dialog manager before here, so this one names nothing.
            MessageBeep(0);
            return true;
        }
        if (!eaten && press && character) {
            // Characters arrive as code page 932 bytes, a double-byte character as two.
            const CString bytes = FromQString(e->text());
            bool allEaten = true;
            for (int i = 0; i < bytes.GetLength() && m_wnd; ++i) {
                allEaten &= Dispatch(WM_CHAR, static_cast<unsigned char>(bytes[i]), info, true);
            }
            eaten = allEaten;
        }
        return eaten;
    }
    case QEvent::Resize: {
        m_wnd->ApplyTrackLimits();
        // The client size: the widget without the window's scroll bars.
        RECT client;
        m_wnd->GetClientRect(&client);
        Dispatch(WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)),
                 false);
        return false;
    }
    case QEvent::Move: {
        // The client area's new top-left corner: on the screen for a top-level window, in the
        // parent's client area for a child.
        QPoint at = m_wnd->GetWidget()->pos();
        if (m_wnd->GetWidget()->isWindow()) {
            at = m_wnd->GetWidget()->mapToGlobal(QPoint(0, 0));
        }
        Dispatch(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())),
                 false);
        return false;
    }
    case QEvent::FocusIn:
        Dispatch(WM_SETFOCUS, 0, 0, false);
        return false;
    case QEvent::FocusOut:
        Dispatch(WM_KILLFOCUS, 0, 0, false);
        return false;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        const LPARAM pos = e->reason() == QContextMenuEvent::Keyboard ? static_cast<LPARAM>(-1)
                                                                      : PointParam(e->globalPos());
        return Dispatch(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_wnd), pos, true);
    }
    case QEvent::Close:
        // WM_CLOSE decides: its default destroys the window.
        event->ignore();
        Dispatch(WM_CLOSE, 0, 0, false);
        return true;
    case QEvent::Paint:
        AfxGrabPendingMouse(m_wnd);
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        // A drag ends with its window: hidden, alone or with a window it is in, it lets go of
        // the mouse.
        if (event->type() == QEvent::Hide && CWnd::GetCapture() == m_wnd) {
            ReleaseCapture();
        }
        if (m_wnd && !event->spontaneous()) {
            Dispatch(WM_SHOWWINDOW, event->type() == QEvent::Show, 0, false);
        }
        return false;
    case QEvent::EnabledChange:
        // Disabled, alone or with a window it is in, likewise.
        if (!m_widget->isEnabled() && CWnd::GetCapture() == m_wnd) {
            ReleaseCapture();
        }
        return false;
    case QEvent::Leave:
        // Only a window that asked hears of it, and once.
        if (m_wnd->m_bTrackLeave) {
            m_wnd->m_bTrackLeave = false;
            Dispatch(WM_MOUSELEAVE, 0, 0, false);
        }
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!(m_wnd->GetExStyle() & WS_EX_ACCEPTFILES) || !e->mimeData()->hasUrls()) {
            return false;
        }
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!(m_wnd->GetExStyle() & WS_EX_ACCEPTFILES) || !e->mimeData()->hasUrls()) {
            return false;
        }
        HDROP__ drop;
        for (const QUrl& url : e->mimeData()->urls()) {
            if (url.isLocalFile()) {
                drop.files.push_back(FromQString(url.toLocalFile()));
            }
        }
        const QPoint at = e->position().toPoint();
        drop.point = POINT{at.x(), at.y()};
        e->acceptProposedAction();
        if (drop.files.empty()) {
            return true;
        }
        const Qt::KeyboardModifiers keys = e->modifiers();
        AfxSetDropKeyState(&keys);
        Dispatch(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop), 0, false);
        AfxSetDropKeyState(nullptr);
        return true;
    }
    default:
        return false;
    }
}

void AfxHoldWindowMessages(bool hold) {
    g_holdMessages = hold;
}

bool AfxWindowMessagesHeld() {
    return g_holdMessages;
}

void WndBridge::timerEvent(QTimerEvent* event) {
    if (!m_wnd || g_holdMessages) {
        return;
    }
    for (const auto& [id, qtId] : m_wnd->m_timers) {
        if (qtId == event->timerId()) {
            Dispatch(WM_TIMER, id, 0, true);
            return;
        }
    }
}

void WndBridge::customEvent(QEvent* event) {
    if (event->type() == PostedMessageEvent::EventType()) {
        auto* e = static_cast<PostedMessageEvent*>(event);
        if (g_holdMessages) {
            QCoreApplication::postEvent(
                this, new PostedMessageEvent(e->m_message, e->m_wParam, e->m_lParam));
            return;
        }
        Dispatch(e->m_message, e->m_wParam, e->m_lParam, true);
    }
}
