// Shift, Ctrl and Alt as GetKeyState reports them: a modifier key's own press or release counts
// while its message is handled and in every message handled after it (a mouse move posted by the
// key's handler), although the desktop's event carries the keys as they were before the key.
// Keys queued together are each seen with the keys of their own moment, so Ctrl+Shift+Tab typed
// faster than it is handled still has Ctrl and Shift on its Tab. Keys pressed or let go while
// another program has the focus count from the moment the program is in front again.
#include "platform/ui/HeldKeys.h"

#include "platform/ui/MessageMap.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QApplicationStateChangeEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

constexpr UINT kPostedAfterKey = WM_USER + 7;

// The held keys as letters: S Shift, C Ctrl, A Alt.
std::string Held(Qt::KeyboardModifiers keys) {
    std::string s;
    s += keys & Qt::ShiftModifier ? "S" : "";
    s += keys & Qt::ControlModifier ? "C" : "";
    s += keys & Qt::AltModifier ? "A" : "";
    return s;
}

std::string HeldNow() {
    std::string s;
    s += GetKeyState(VK_SHIFT) < 0 ? "S" : "";
    s += GetKeyState(VK_CONTROL) < 0 ? "C" : "";
    s += GetKeyState(VK_MENU) < 0 ? "A" : "";
    return s;
}

// Notes the held keys in each key message and in a message its handler posts, as the view's
// mouse-move re-post after Shift or Ctrl is.
class KeyWatcher : public CWnd {
public:
    std::vector<std::string> inKey;
    std::vector<std::string> afterKey;

    afx_msg void OnKeyDown(UINT, UINT, UINT) { Note(); }
    afx_msg void OnKeyUp(UINT, UINT, UINT) { Note(); }
    afx_msg LRESULT OnPostedAfterKey(WPARAM, LPARAM) {
        afterKey.push_back(HeldNow());
        return 0;
    }
    DECLARE_MESSAGE_MAP()

private:
    void Note() {
        inKey.push_back(HeldNow());
        PostMessage(kPostedAfterKey);
    }
};
BEGIN_MESSAGE_MAP(KeyWatcher, CWnd)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_MESSAGE(kPostedAfterKey, OnPostedAfterKey)
END_MESSAGE_MAP()

// A key as the desktop delivers it: the event carries the modifiers held before the key.
struct DesktopKey {
    const char* name;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers before;
    const char* held;
};

// A window of another program as the program's input goes: the window system has the keys typed
// into it (offscreen, they are Qt's own record of the desktop's last input), but the program's
// handling never sees them.
class OtherProgramWindow : public QObject {
public:
    OtherProgramWindow() { QCoreApplication::instance()->installEventFilter(this); }
    ~OtherProgramWindow() override { QCoreApplication::instance()->removeEventFilter(this); }
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    // A key from the desktop, after which the window system holds heldAfter.
    void Type(QEvent::Type type, int key, Qt::KeyboardModifiers heldAfter) {
        QKeyEvent event(type, key, heldAfter);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(this, &event);
    }

protected:
    // Installed after the program's record, so asked before it: the window's events end here.
    bool eventFilter(QObject* receiver, QEvent*) override { return receiver == this; }
};

// The program losing the focus to another program or getting it back, as Qt tells it.
void SetProgramActive(bool active) {
    QApplicationStateChangeEvent event(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(QApplication::instance(), &event);
}

class HeldKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(watcher.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 60, 60), nullptr, 1));
    }
    void TearDown() override {
        // The keys of the next test start from none held.
        Deliver({"clear", QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, ""});
        QCoreApplication::sendPostedEvents();
        watcher.DestroyWindow();
    }
    // Straight from the desktop, as its own event, not sent by the program.
    void Deliver(const DesktopKey& k) {
        QKeyEvent event(k.type, k.key, k.before);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(watcher.GetWidget(), &event);
    }

    KeyWatcher watcher;
};

TEST_F(HeldKeysTest, AModifierKeyCountsInItsOwnMessageAndAfter) {
    const DesktopKey keys[] = {
        {"Shift pressed", QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, "S"},
        {"Shift released", QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, ""},
        {"Ctrl pressed", QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, "C"},
        {"Shift pressed with Ctrl held", QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier,
         "SC"},
        {"Ctrl released with Shift held", QEvent::KeyRelease, Qt::Key_Control,
         Qt::ShiftModifier | Qt::ControlModifier, "S"},
        {"Shift released last", QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, ""},
        {"Alt pressed", QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, "A"},
        {"Alt released", QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier, ""},
        {"a letter with Shift", QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "S"},
    };
    for (const DesktopKey& k : keys) {
        SCOPED_TRACE(k.name);
        watcher.inKey.clear();
        watcher.afterKey.clear();
        Deliver(k);
        ASSERT_EQ(watcher.inKey.size(), 1u);
        EXPECT_EQ(watcher.inKey[0], k.held) << "while its own message is handled";
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(watcher.afterKey.size(), 1u);
        EXPECT_EQ(watcher.afterKey[0], k.held) << "in the message posted from its handler";
    }
}

// Every key of Ctrl+Shift+Tab is waiting before the first is handled: the Tab still has both.
TEST_F(HeldKeysTest, KeysWaitingInTheQueueEachHaveTheirOwnMoment) {
    const struct {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers before;
    } typed[] = {
        {QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier},
        {QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier},
        {QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {QEvent::KeyRelease, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier},
        {QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier},
    };
    for (const auto& t : typed) {
        QCoreApplication::postEvent(watcher.GetWidget(), new QKeyEvent(t.type, t.key, t.before));
    }
    QCoreApplication::sendPostedEvents(watcher.GetWidget());
    const std::vector<std::string> expected = {"C", "SC", "SC", "SC", "C", ""};
    EXPECT_EQ(watcher.inKey, expected);
}

// Keys pressed or let go while another program has the focus: the program sees none of them,
// and in front again it holds the keys the window system holds.
TEST_F(HeldKeysTest, BackInFrontTheKeysAreThoseTheWindowSystemHolds) {
    const struct {
        const char* name;
        DesktopKey inProgram;
        QEvent::Type typeThere;
        int keyThere;
        Qt::KeyboardModifiers heldThere;
        const char* heldBack;
    } cases[] = {
        {"Shift pressed here, let go there",
         {"Shift", QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, "S"},
         QEvent::KeyRelease,
         Qt::Key_Shift,
         Qt::NoModifier,
         ""},
        {"Ctrl pressed there and held on return",
         {"a letter", QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, ""},
         QEvent::KeyPress,
         Qt::Key_Control,
         Qt::ControlModifier,
         "C"},
        {"Shift held throughout",
         {"Shift", QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, "S"},
         QEvent::KeyPress,
         Qt::Key_A,
         Qt::ShiftModifier,
         "S"},
    };
    OtherProgramWindow other;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(c.inProgram);
        SetProgramActive(false);
        other.Type(c.typeThere, c.keyThere, c.heldThere);
        EXPECT_EQ(HeldNow(), c.inProgram.held) << "while the other program has the focus";
        SetProgramActive(true);
        EXPECT_EQ(HeldNow(), c.heldBack) << "in front again";
    }
}

// A mouse event from the desktop tells every key held (a key let go over another window
// included); one that Qt makes up itself carries the display's keys and is not taken.
TEST(HeldModifiersAfter, MouseEventsFromTheDesktopSetTheKeysAndOthersLeaveThem) {
    const QPointF at(5, 5);
    const struct {
        const char* name;
        bool fromDesktop;
        Qt::KeyboardModifiers carried;
        const char* held;
    } cases[] = {
        {"desktop move without keys", true, Qt::NoModifier, ""},
        {"desktop move with Ctrl", true, Qt::ControlModifier, "C"},
        {"made-up move without keys", false, Qt::NoModifier, "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, c.carried);
        if (c.fromDesktop) {
            QSpontaneKeyEvent::setSpontaneous(&move);
        }
        EXPECT_EQ(Held(HeldModifiersAfter(move, Qt::ShiftModifier)), c.held);
    }
    QEvent paint(QEvent::Paint);
    EXPECT_EQ(Held(HeldModifiersAfter(paint, Qt::ShiftModifier)), "S");
}

} // namespace
