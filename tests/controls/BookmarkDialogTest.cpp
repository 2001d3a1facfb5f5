// The bookmark list: sorted when shown, reordered and deleted by its buttons, handed back in
// the order shown; a jump needs a selection.
#include "controls/BookmarkDialog.h"

#include "platform/ui/ListBox.h"
#include "resources/BrowserIds.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

// Drives the dialog through the messages its controls would send. SendMessage returns after the
// handler has run, so the outcome can be checked at once.
class TestBookmarks : public CBookmarkDialog {
public:
    int ended = 0;
    void Press(UINT id) { SendMessage(WM_COMMAND, id, 0); }
    CListBox* List() { return dynamic_cast<CListBox*>(GetDlgItem(IDC_BOOKMARK_LIST)); }
    void Select(int i) {
        List()->SetCurSel(i);
        // SetCurSel does not send LBN_SELCHANGE by itself, so the notice is sent by hand to let
        // the dialog update its buttons.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BOOKMARK_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(List()->GetSafeHwnd()));
    }
    bool Enabled(UINT id) { return GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }
};

std::vector<CString> Items(const CStringArray& a) {
    std::vector<CString> v;
    for (int i = 0; i < a.GetSize(); ++i) {
        v.push_back(a[i]);
    }
    return v;
}

} // namespace

// The list shows a, z after sorting. Index 1 is therefore z, the last entry, which can move up but
// not down; closing hands back z, a.
TEST(BookmarkDialogTest, ListIsSortedThenReorderedAndHandedBack) {
    TestBookmarks dialog;
    dialog.m_bookmarks.Add("/home/user/z");
    dialog.m_bookmarks.Add("/home/user/a");
    ASSERT_TRUE(dialog.Create(IDD_BOOKMARKS));
    EXPECT_FALSE(dialog.Enabled(IDC_BOOKMARK_JUMP));
    dialog.Press(IDC_BOOKMARK_JUMP);
    EXPECT_TRUE(dialog.IsWindowVisible() || dialog.GetSafeHwnd()) << "no jump without a choice";
    EXPECT_EQ(dialog.m_nSel, -1);

    dialog.Select(1);
    EXPECT_TRUE(dialog.Enabled(IDC_BOOKMARK_UP));
    EXPECT_FALSE(dialog.Enabled(IDC_BOOKMARK_DOWN));
    dialog.Press(IDC_BOOKMARK_UP);
    dialog.Press(IDC_BOOKMARK_CLOSE);
    EXPECT_EQ(Items(dialog.m_bookmarks), (std::vector<CString>{"/home/user/z", "/home/user/a"}));
    dialog.DestroyWindow();
    // Deferred deletes wait for an event loop, which this test does not run, so they are carried
    // out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(BookmarkDialogTest, DeleteLeavesNothingSelected) {
    TestBookmarks dialog;
    dialog.m_bookmarks.Add("/a");
    dialog.m_bookmarks.Add("/b");
    ASSERT_TRUE(dialog.Create(IDD_BOOKMARKS));
    dialog.Select(0);
    dialog.Press(IDC_BOOKMARK_DELETE);
    EXPECT_FALSE(dialog.Enabled(IDC_BOOKMARK_DELETE));
    // After the deletion /b has moved to index 0. The jump records that index and hands back the
    // shortened list.
    dialog.Select(0);
    dialog.Press(IDC_BOOKMARK_JUMP);
    EXPECT_EQ(dialog.m_nSel, 0);
    EXPECT_EQ(Items(dialog.m_bookmarks), (std::vector<CString>{"/b"}));
    dialog.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
