#include "platform/ui/HeldKeys.h"

#include <atomic>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtGui/QApplicationStateChangeEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>

namespace {

constexpr Qt::KeyboardModifiers kRecordedKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// Read by GetKeyState, which a worker thread may call too.
std::atomic<Qt::KeyboardModifiers::Int> g_held{0};

Qt::KeyboardModifiers ModifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

// Sees every event of the application before its receiver does.
class HeldKeysRecord : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto before = Qt::KeyboardModifiers::fromInt(g_held.load());
        const Qt::KeyboardModifiers after = HeldModifiersAfter(*event, before);
        if (after != before) {
            g_held.store(after.toInt());
        }
        return false;
    }
};

void InstallHeldKeysRecord() {
    g_held.store(0);
    QCoreApplication* app = QCoreApplication::instance();
    // Owned by the application, which takes the filter away when it ends.
    app->installEventFilter(new HeldKeysRecord(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallHeldKeysRecord)

Qt::KeyboardModifiers HeldModifiersAfter(const QEvent& event, Qt::KeyboardModifiers before) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        // A shortcut's override comes first with the key press's own keys: a command a shortcut
        // runs sees the keys of the press.
        const auto& key = static_cast<const QKeyEvent&>(event);
        const Qt::KeyboardModifiers own = ModifierOfKey(key.key());
        const Qt::KeyboardModifiers others = key.modifiers() & kRecordedKeys & ~own;
        return event.type() == QEvent::KeyRelease ? others : others | own;
    }
    case QEvent::ApplicationStateChange:
        // Keys pressed or let go while another program had the focus never reached the
        // program: back in front, it asks the window system which are held now.
        if (static_cast<const QApplicationStateChangeEvent&>(event).applicationState() ==
            Qt::ApplicationActive) {
            return QGuiApplication::queryKeyboardModifiers() & kRecordedKeys;
        }
        return before;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        // Only the desktop's own: a move that Qt makes up when a window appears under the
        // pointer carries the display's keys, without the key just pressed.
        if (event.spontaneous()) {
            return static_cast<const QInputEvent&>(event).modifiers() & kRecordedKeys;
        }
        return before;
    default:
        return before;
    }
}

Qt::KeyboardModifiers AfxHeldModifiers() {
    return Qt::KeyboardModifiers::fromInt(g_held.load());
}
