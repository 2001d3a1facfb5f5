// Files dropped on a window that accepts them reach its WM_DROPFILES handler with their
// names in code page 932 and the keys held at the drop; a window that does not accept files
// is left alone.
#include "platform/ui/DropFiles.h"

#include "platform/base/CodePage.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtWidgets/QWidget>

namespace {

class DropTarget : public CWnd {
public:
    // The handler appends here and never clears, so a test that drops twice must empty the list
    // between drops.
    std::vector<CString> files;
    bool shift = false;
    // Starts outside the window, so a handler that never ran can't pass for a drop at (5, 6).
    POINT point{-1, -1};
    afx_msg void OnDropFiles(HDROP hDropInfo) {
        // The index 0xFFFFFFFF asks for the number of names instead of a name.
        const UINT count = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char name[260];
            DragQueryFile(hDropInfo, i, name, sizeof(name));
            files.emplace_back(name);
        }
        DragQueryPoint(hDropInfo, &point);
        // The high bit of the key state means the key is down.
        shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Releases the drop handle, so it comes after the last query on it.
        DragFinish(hDropInfo);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DropTarget, CWnd)
ON_WM_DROPFILES()
END_MESSAGE_MAP()

bool Drop(QWidget* widget, const QList<QUrl>& urls, Qt::KeyboardModifiers keys) {
    // Both events only point at this data, so it has to outlive them.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(widget, &enter);
    // As in a real drag, a widget that refuses the enter event gets no drop.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(5, 6), Qt::CopyAction, &data, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

TEST(DropFiles, DroppedFilesReachTheHandlerWithTheShiftState) {
    DropTarget wnd;
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 1));
    // The third URL is not a local file, so three URLs yield two names.
    const QList<QUrl> urls = {QUrl::fromLocalFile("/tmp/写真.jpg"),
                              QUrl::fromLocalFile("/tmp/b.bmp"), QUrl("https://example.com/x")};
    EXPECT_FALSE(Drop(wnd.GetWidget(), urls, Qt::NoModifier)) << "files not accepted yet";
    EXPECT_TRUE(wnd.files.empty());

    wnd.DragAcceptFiles(TRUE);
    const struct {
        Qt::KeyboardModifiers keys;
        bool shift;
    } cases[] = {{Qt::NoModifier, false}, {Qt::ShiftModifier, true}};
    for (const auto& c : cases) {
        wnd.files.clear();
        ASSERT_TRUE(Drop(wnd.GetWidget(), urls, c.keys));
        ASSERT_EQ(wnd.files.size(), 2u) << "only local files are dropped";
        EXPECT_EQ(wnd.files[0], SJ("/tmp/写真.jpg"));
        EXPECT_EQ(wnd.files[1], CString("/tmp/b.bmp"));
        EXPECT_EQ(wnd.shift, c.shift);
        EXPECT_EQ(CPoint(wnd.point), CPoint(5, 6));
    }
    wnd.DestroyWindow();
}

TEST(DropFiles, QueryingPastTheEndOrIntoAShortBuffer) {
    HDROP__ drop{{CString("/a/long-name.png")}, {0, 0}};
    char small[6];
    // Without a buffer the result is the length needed, not counting the terminator: 16 for
    // "/a/long-name.png".
    EXPECT_EQ(DragQueryFile(&drop, 0, nullptr, 0), 16u);
    // Six bytes hold five characters and the terminator, and the result counts the five copied.
    EXPECT_EQ(DragQueryFile(&drop, 0, small, sizeof(small)), 5u);
    EXPECT_STREQ(small, "/a/lo");
    // Index 1 is just past the single name.
    EXPECT_EQ(DragQueryFile(&drop, 1, small, sizeof(small)), 0u);
    EXPECT_EQ(DragQueryFile(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

} // namespace
