// Help mode of a frame window (Shift+F1). While it runs the pointer is the help cursor and the
// program's windows take no clicks or keys of their own: a click on the frame asks the help
// for the topic of what it hit, a command chosen from the menu for that command's topic, and
// Escape, a click with another button or a click outside the frame leaves the mode with none.
#include "platform/ui/ControlBar.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace {

// The topic of a point of the frame: a control of a bar is the command it sends, anything
// else the frame itself.
DWORD TopicOfWindow(const CFrameWnd* frame, QWidget* hit) {
    CWnd* wnd = nullptr;
    for (QWidget* w = hit; w && !wnd; w = w->parentWidget()) {
        wnd = CWnd::FromWidget(w);
    }
    for (CWnd* w = wnd; w && w != frame; w = w->GetParent()) {
        if (dynamic_cast<CControlBar*>(w->GetParent()) != nullptr) {
            const int id = w->GetDlgCtrlID();
            if (id > 0 && id < 0xFFFF) {
                return HID_BASE_COMMAND + static_cast<DWORD>(id);
            }
            break;
        }
    }
    return HID_BASE_RESOURCE + frame->m_nIDHelp;
}

// Takes the program's input while help mode runs and ends the loop with the topic asked for.
class HelpModeFilter : public QObject {
public:
    HelpModeFilter(CFrameWnd* frame, QEventLoop* loop, DWORD* topic)
        : m_frame(frame), m_loop(loop), m_topic(topic) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The window system's window hands the pointer's events on to the widget under it.
        if (!widget && event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        // The menus stay usable: the command chosen is the topic.
        if (widget && (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget))) {
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // The press comes first to the innermost window under the pointer.
            auto* e = static_cast<QMouseEvent*>(event);
            QWidget* frameWidget = m_frame->GetWidget();
            if (e->button() == Qt::LeftButton && frameWidget &&
                (widget == frameWidget || frameWidget->isAncestorOf(widget))) {
                *m_topic = TopicOfWindow(m_frame, widget);
            }
            m_loop->quit();
            return true;
        }
        case QEvent::ShortcutOverride:
            // Taken here, so that no accelerator runs and the key comes as a key press.
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                m_loop->quit();
            }
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    CFrameWnd* m_frame;
    QEventLoop* m_loop;
    DWORD* m_topic;
};

} // namespace

void CFrameWnd::OnContextHelp() {
    if (m_bHelpMode || !GetWidget()) {
        return;
    }
    m_bHelpMode = TRUE;
    m_dwHelpContext = 0;
    QEventLoop loop;
    DWORD topic = 0;
    HelpModeFilter filter(this, &loop, &topic);
    qApp->installEventFilter(&filter);
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    m_pHelpModeLoop = &loop;
    loop.exec();
    m_pHelpModeLoop = nullptr;
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(&filter);
    m_bHelpMode = FALSE;
    if (m_dwHelpContext != 0) {
        topic = m_dwHelpContext;
    }
    if (topic != 0) {
        WinHelp(topic, HELP_CONTEXT);
    }
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_bHelpMode && m_pHelpModeLoop) {
        const UINT nID = LOWORD(static_cast<DWORD>(wParam));
        m_dwHelpContext = HID_BASE_COMMAND + nID;
        m_pHelpModeLoop->quit();
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}
