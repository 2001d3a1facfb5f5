// The folder choice with its test answerer and its start folder, opening addresses and local
// files (at a section) in the desktop's programs (and refusing everything else), mouse-leave
// tracking and the pointer confined to a rectangle.
#include "platform/base/CodePage.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/Wnd.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace {

// Runs the folder dialog, the opening of addresses and documents, mouse-leave tracking and pointer
// confinement without a person at the screen. Answerers take the place of the dialog and the
// desktop; each setter hands back the one it replaced, and the tests put that back at the end
// because their lambdas refer to local variables. One test removes the answerer instead and lets a
// small script act as the desktop's opener. The pointer tests send Qt events straight to a window
// that records what its handlers receive.
TEST(FolderPicker, StartsAtTheNearestExistingFolderAndGivesTheChoice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither "gone" nor "deeper" exists, so the search has to climb two levels to reach the
    // temporary folder.
    const CString missing(QDir(dir.path()).filePath("gone/deeper").toUtf8().constData());
    CFolderPickerDialog dlg(missing);
    EXPECT_EQ(dlg.GetStartFolder(), CString(dir.path().toUtf8().constData()));
    EXPECT_EQ(CFolderPickerDialog().GetStartFolder(), CString());

    dlg.m_ofn.strTitle = SJ("ﾃﾞﾌｫﾙﾄのﾌｫﾙﾀﾞを選択してください");
    CString seenTitle;
    // The answerer is given the dialog itself, so it sees the title set through m_ofn after
    // construction.
    const auto old = CFolderPickerDialog::SetAnswerer([&](const CFolderPickerDialog& d) {
        seenTitle = d.m_ofn.strTitle;
        return CFolderPickerDialog::Answer{IDOK, CString("/srv/designs")};
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetFolderPath(), CString("/srv/designs"));
    EXPECT_EQ(seenTitle, SJ("ﾃﾞﾌｫﾙﾄのﾌｫﾙﾀﾞを選択してください"));
    CFolderPickerDialog::SetAnswerer([](const CFolderPickerDialog&) {
        // The path given along with IDCANCEL must be dropped: the dialog keeps the folder it
        // started with.
        return CFolderPickerDialog::Answer{IDCANCEL, CString("/ignored")};
    });
    CFolderPickerDialog kept("/home");
    EXPECT_EQ(kept.DoModal(), IDCANCEL);
    EXPECT_EQ(kept.GetFolderPath(), CString("/home"));
    CFolderPickerDialog::SetAnswerer(old);
}

TEST(ShellOpen, OnlyWebAddressesAndExistingLocalFilesReachTheDesktop) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString guide = QDir(dir.path()).filePath("ユーザーズガイド.pdf");
    QFile file(guide);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const CString guidePath = SJ(guide.toUtf8().constData());

    std::vector<std::string> opened;
    // Returning true plays a desktop that accepts the address; only what gets this far is
    // recorded.
    const auto old = AfxSetShellOpenAnswerer([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* operation;
        CString file;
        const char* parameters;
        bool accepted;
    };
    // A null operation counts as "open" and empty parameters as none. The refused rows cover other
    // schemes, an address without a host, a relative path, a missing file, a folder, real
    // parameters, another operation and an empty name.
    const Case cases[] = {
        {"open", CString("https://example.com/vexarin/"), nullptr, true},
        {nullptr, CString("HTTP://example.com"), "", true},
        {"open", guidePath, nullptr, true},
        {"open", CString("javascript:alert(1)"), nullptr, false},
        {"open", CString("file:///etc/passwd"), nullptr, false},
        {"open", CString("ftp://example.com/x"), nullptr, false},
        {"open", CString("https://"), nullptr, false},
        {"open", CString("guide.pdf"), nullptr, false},
        {"open", CString("/no/such/file.pdf"), nullptr, false},
        {"open", CString(dir.path().toUtf8().constData()), nullptr, false},
        {"open", CString("https://example.com"), "--new-window", false},
        {"runas", CString("https://example.com"), nullptr, false},
        {"open", CString(), nullptr, false},
    };
    for (const Case& c : cases) {
        // ShellExecute returns a number dressed as a handle; values above 32 mean success.
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecute(nullptr, c.operation, c.file, c.parameters, nullptr, SW_SHOWNORMAL));
        EXPECT_EQ(result > 32, c.accepted) << c.file.view();
    }
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(opened.size(), 3u) << "refused cases never reach the desktop";
    EXPECT_EQ(opened[0], "https://example.com/vexarin/");
    // The scheme given as HTTP arrives in lower case.
    EXPECT_EQ(opened[1], "http://example.com");
    EXPECT_EQ(opened[2].rfind("file:///", 0), 0u);
    EXPECT_NE(opened[2].find(".pdf"), std::string::npos);

    // A document at a section: the anchor is a plain name, or empty for the start.
    opened.clear();
    EXPECT_TRUE(AfxOpenDocumentAt(guidePath, "window"));
    EXPECT_TRUE(AfxOpenDocumentAt(guidePath, ""));
    for (const char* refused : {"a b", "x\"y", "../z", "#q"}) {
        EXPECT_FALSE(AfxOpenDocumentAt(guidePath, refused)) << refused;
    }
    EXPECT_FALSE(AfxOpenDocumentAt(CString(guidePath + "-gone"), "window"));
    EXPECT_FALSE(AfxOpenDocumentAt("guide.pdf", "window")) << "relative";
    ASSERT_EQ(opened.size(), 2u);
    // The file name is not ASCII, so the expected address is built in its percent-encoded form. An
    // empty anchor must add no "#" to it.
    const std::string url = QUrl::fromLocalFile(guide).toString(QUrl::FullyEncoded).toStdString();
    EXPECT_EQ(opened[0], url + "#window");
    EXPECT_EQ(opened[1], url);

    AfxSetShellOpenAnswerer([](const std::string&) { return false; });
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "https://example.com",
                                                     nullptr, nullptr, SW_SHOWNORMAL)),
              32)
        << "the desktop's refusal is a failure";
    AfxSetShellOpenAnswerer(old);
}

// Without a test's answer the desktop's opener (xdg-open on PATH) is run on the address and
// its exit status is the answer; the program keeps running its events while it waits.
TEST(ShellOpen, TheDesktopsOpenerAnswersWhetherThePageWasShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString opener = QDir(dir.path()).filePath("xdg-open");
    // With no answerer set, ShellExecute goes on to start the real opener.
    const auto old = AfxSetShellOpenAnswerer(nullptr);
    // PATH now holds only the temporary folder, so an opener installed on the machine cannot be
    // found. The script therefore names /bin/sh and /bin/sleep in full.
    ScopedEnv path("PATH", dir.path().toUtf8().constData());
    const struct {
        const char* exit;
        bool shown;
    } cases[] = {{"0", true}, {"3", false}};
    for (const auto& c : cases) {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\n/bin/sleep 0.2\nexit ") + c.exit + "\n");
        // Closing writes out the buffered text before the script is run.
        script.close();
        // A newly created file has no execute permission, and without it the opener could not be
        // started.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        bool ranMeanwhile = false;
        // A zero timer fires only when events are processed, so the flag turns true only if
        // ShellExecute handles events during the script's 0.2 seconds of sleep.
        QTimer::singleShot(0, [&ranMeanwhile] { ranMeanwhile = true; });
        const auto result = reinterpret_cast<INT_PTR>(
            ShellExecute(nullptr, "open", "https://example.com/", nullptr, nullptr, SW_SHOWNORMAL));
        EXPECT_EQ(result > 32, c.shown) << c.exit;
        EXPECT_TRUE(ranMeanwhile) << c.exit;
    }
    // With the script gone, PATH offers no opener at all, which must count as failure.
    QFile::remove(opener);
    EXPECT_LE(reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "https://example.com/",
                                                     nullptr, nullptr, SW_SHOWNORMAL)),
              32)
        << "no opener";
    AfxSetShellOpenAnswerer(old);
}

// Counts leaves and keeps the last position. The start value (-1, -1) differs from every position
// the tests expect, so a move that never arrived would show.
class Tracked : public CWnd {
public:
    int leaves = 0;
    CPoint lastMove{-1, -1};
    afx_msg void OnMouseLeave() { ++leaves; }
    afx_msg void OnMouseMove(UINT, CPoint point) { lastMove = point; }
    DECLARE_MESSAGE_MAP()
};
// The handlers are reached through these entries; without them both tests would see only the
// starting values.
BEGIN_MESSAGE_MAP(Tracked, CWnd)
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

TEST(Pointer, MouseLeaveIsToldOnceAfterTrackingIsAsked) {
    Tracked wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(wnd.GetWidget(), &leave);
    EXPECT_EQ(wnd.leaves, 0) << "not asked for";
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, wnd.m_hWnd, 0};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // One request is good for one leave: the second event finds nothing asked for, and the count
    // stays at 1.
    QCoreApplication::sendEvent(wnd.GetWidget(), &leave);
    QCoreApplication::sendEvent(wnd.GetWidget(), &leave);
    EXPECT_EQ(wnd.leaves, 1);
    // Tracking is asked for again so that there is something to cancel; were the cancel ignored,
    // the next leave would make the count 2.
    ASSERT_TRUE(_TrackMouseEvent(&tme));
    tme.dwFlags = TME_LEAVE | TME_CANCEL;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    QCoreApplication::sendEvent(wnd.GetWidget(), &leave);
    EXPECT_EQ(wnd.leaves, 1) << "cancelled";
    tme.hwndTrack = nullptr;
    EXPECT_FALSE(TrackMouseEvent(&tme));
    wnd.DestroyWindow();
}

TEST(Pointer, ConfinedPointerKeepsMousePositionsInsideTheRectangle) {
    Tracked wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    CRect clip(10, 20, 60, 80);
    // ClipCursor takes screen coordinates, while the rectangle was written in the window's own.
    wnd.ClientToScreen(&clip);
    ASSERT_TRUE(ClipCursor(&clip));
    RECT got;
    ASSERT_TRUE(GetClipCursor(&got));
    EXPECT_EQ(CRect(got), clip);
    // sendEvent returns after the handler has run, so lastMove already holds this event's
    // position.
    const auto move = [&](QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, wnd.GetWidget()->mapToGlobal(at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(wnd.GetWidget(), &e);
        return wnd.lastMove;
    };
    // The right edge 60 is exclusive, so x 150 becomes 59; the top edge 20 is inclusive, so y 5
    // becomes 20.
    EXPECT_EQ(move(QPoint(150, 5)), CPoint(59, 20)) << "right and bottom are outside";
    EXPECT_EQ(move(QPoint(30, 40)), CPoint(30, 40));
    // Null lifts the confinement, and the same point now arrives unchanged.
    ASSERT_TRUE(ClipCursor(nullptr));
    EXPECT_EQ(move(QPoint(150, 5)), CPoint(150, 5));
    // Left and right are both 5, so the rectangle has no width and could hold no pointer position.
    const CRect empty(5, 5, 5, 9);
    EXPECT_FALSE(ClipCursor(&empty));
    wnd.DestroyWindow();
}

} // namespace
