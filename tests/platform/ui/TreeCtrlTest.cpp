// The tree control: children filled when an item expands, expansion and selection changes
// that the parent may refuse, the cause of a selection change (mouse, keyboard, program, the
// first selection on focus), deletion notices with the item data, sorted insertion and images.
#include "platform/ui/TreeCtrl.h"

#include "platform/gdi/CBitmap.h"
#include "platform/ui/ImageList.h"

#include <gtest/gtest.h>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>

namespace {

// A parent window owns the tree, answers its notices and writes them to a log, which the tests
// compare as one string to check both the notices and their order. Its members locked, doomed,
// guard and refuse are set by a test just before an action and decide how the handlers answer. The
// fixture builds a small tree with one unfilled group, then the tests drive it both through the
// control's calls and through the underlying QTreeWidget, which stands for the user. The log is
// cleared between steps, so an expected string covers only the latest action.
enum : UINT { kTree = 1001 };

// Fills an item's children when it expands with its placeholder child (which shows the button
// before), refuses to let a locked item expand, deletes a doomed item while it is asked, and,
// while its guard is armed, refuses one selection change that neither the mouse nor the
// keyboard made; refuses every selection change while told to.
class TreeParent : public CWnd {
public:
    CTreeCtrl tree;
    HTREEITEM locked = nullptr;
    HTREEITEM doomed = nullptr;
    bool guard = false;
    bool refuse = false;
    std::string log;

    afx_msg void OnExpanding(NMHDR* hdr, LRESULT* result) {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        HTREEITEM item = nm->itemNew.hItem;
        log += "expanding;";
        if (item == doomed) {
            // The item's handle is dead after this call, so the handler answers with a refusal and
            // returns before anything below can use it.
            tree.DeleteItem(item);
            *result = 1;
            return;
        }
        *result = item == locked;
        // The children are filled only when the first child has an empty text. Once "a" and "b"
        // are in place, a later expansion finds "a" there and leaves them alone; a collapse is
        // skipped by its action. The refusal above is set before this test, so a locked item can
        // be neither expanded nor collapsed.
        HTREEITEM placeholder = tree.GetChildItem(item);
        if (*result || nm->action != TVE_EXPAND || !placeholder ||
            !tree.GetItemText(placeholder).IsEmpty()) {
            return;
        }
        // The first child is fetched anew on every turn because the previous one has just been
        // deleted. Each deletion sends its own notice, which is where "delete =0;" in the expected
        // logs comes from.
        while (HTREEITEM child = tree.GetChildItem(item)) {
            tree.DeleteItem(child);
        }
        tree.InsertItem("b", item);
        // "b" goes in first and "a" is then put before it, so finding "a" as the first child also
        // proves that TVI_FIRST works for children.
        tree.InsertItem("a", item, TVI_FIRST);
    }
    afx_msg void OnExpanded(NMHDR*, LRESULT*) { log += "expanded;"; }
    afx_msg void OnSelChanging(NMHDR* hdr, LRESULT* result) {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        // The number logged is the cause of the change: 0 for unknown, which includes the program,
        // 1 for the mouse and 2 for the keyboard.
        log += "changing" + std::to_string(nm->action) + ";";
        *result = refuse || (guard && nm->action == TVC_UNKNOWN);
        // The guard is spent by the first change asked about, whatever its cause and answer, so a
        // mouse click disarms it even though the click is let through.
        guard = false;
    }
    afx_msg void OnSelChanged(NMHDR* hdr, LRESULT*) {
        log += "changed " +
               std::string(tree.GetItemText(reinterpret_cast<NMTREEVIEW*>(hdr)->itemNew.hItem)) +
               ";";
    }
    // The text is read through the handle in the notice, so the item must still exist while its
    // deletion is being reported.
    afx_msg void OnDeleteItem(NMHDR* hdr, LRESULT*) {
        const auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
        log += "delete " + std::string(tree.GetItemText(nm->itemOld.hItem)) + "=" +
               std::to_string(nm->itemOld.lParam) + ";";
    }
    afx_msg void OnSetFocus(NMHDR*, LRESULT*) { log += "focus;"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TreeParent, CWnd)
ON_NOTIFY(TVN_ITEMEXPANDING, kTree, OnExpanding)
ON_NOTIFY(TVN_ITEMEXPANDED, kTree, OnExpanded)
ON_NOTIFY(TVN_SELCHANGING, kTree, OnSelChanging)
ON_NOTIFY(TVN_SELCHANGED, kTree, OnSelChanged)
ON_NOTIFY(TVN_DELETEITEM, kTree, OnDeleteItem)
ON_NOTIFY(NM_SETFOCUS, kTree, OnSetFocus)
END_MESSAGE_MAP()

class TreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
        ASSERT_TRUE(parent.tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                                       CRect(0, 0, 200, 200), &parent, kTree));
        // The root items end up as first, group, album, because the last one inserted is put at
        // the front. With the group's placeholder that makes four items.
        group = parent.tree.InsertItem("group");
        // The empty text marks this child as a placeholder: OnExpanding replaces it the first time
        // the group opens.
        parent.tree.InsertItem("", group);
        album = parent.tree.InsertItem("album");
        first = parent.tree.InsertItem("first", TVI_ROOT, TVI_FIRST);
    }
    void TearDown() override { parent.DestroyWindow(); }
    QTreeWidget* Widget() { return qobject_cast<QTreeWidget*>(parent.tree.GetWidget()); }
    // The tests rely on a tree handle being the address of the QTreeWidgetItem behind it; if the
    // control used another kind of handle, this cast would break.
    QTreeWidgetItem* Q(HTREEITEM h) { return reinterpret_cast<QTreeWidgetItem*>(h); }
    void Click(HTREEITEM h) {
        RECT r;
        ASSERT_TRUE(parent.tree.GetItemRect(h, &r, TRUE));
        // The item's rectangle is in the control's coordinates, but the events go to the viewport,
        // so the viewport's offset is taken off the middle point.
        const QPoint at =
            QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) - Widget()->viewport()->pos();
        QMouseEvent press(QEvent::MouseButtonPress, at, Widget()->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget()->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Widget()->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget()->viewport(), &release);
    }

    TreeParent parent;
    HTREEITEM group = nullptr;
    HTREEITEM album = nullptr;
    HTREEITEM first = nullptr;
};

TEST_F(TreeCtrlTest, NavigationSortedInsertionAndItemFields) {
    CTreeCtrl& tree = parent.tree;
    EXPECT_EQ(tree.GetRootItem(), first);
    EXPECT_EQ(tree.GetNextSiblingItem(first), group);
    EXPECT_EQ(tree.GetNextSiblingItem(group), album);
    EXPECT_EQ(tree.GetNextSiblingItem(album), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(group), first);
    EXPECT_EQ(tree.GetParentItem(tree.GetChildItem(group)), group);
    EXPECT_TRUE(tree.ItemHasChildren(group));
    EXPECT_FALSE(tree.ItemHasChildren(album));
    // This only declares that the item has children; none is inserted, so the count checked below
    // stays at 4.
    TVITEM lazy{TVIF_CHILDREN, album, 0, 0, nullptr, 0, 0, 0, 1, 0};
    tree.SetItem(&lazy);
    EXPECT_TRUE(tree.ItemHasChildren(album)) << "the button shows before the children exist";
    EXPECT_EQ(tree.GetCount(), 4u);

    // Sorted insertion ignores ASCII case and keeps the order among equals.
    HTREEITEM parentItem = tree.InsertItem("sorted");
    // "Docs" and "docs" are equal when case is ignored, so the one inserted first must stay first.
    for (const char* name : {"Docs", "apps", "zeta", "Bin", "docs"}) {
        tree.InsertItem(name, parentItem, TVI_SORT);
    }
    std::string order;
    for (HTREEITEM h = tree.GetChildItem(parentItem); h; h = tree.GetNextSiblingItem(h)) {
        order += std::string(tree.GetItemText(h)) + ",";
    }
    EXPECT_EQ(order, "apps,Bin,Docs,docs,zeta,");

    tree.SetItemData(album, 77);
    tree.SetItemImage(album, 9, 10);
    char text[4];
    TVITEM get{TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
               album,
               0,
               0,
               text,
               sizeof text,
               0,
               0,
               0,
               0};
    ASSERT_TRUE(tree.GetItem(&get));
    EXPECT_STREQ(text, "alb") << "the text is cut to the buffer";
    EXPECT_EQ(get.lParam, 77);
    EXPECT_EQ(get.iImage, 9);
    EXPECT_EQ(get.iSelectedImage, 10);
    EXPECT_EQ(parent.log, "");
}

TEST_F(TreeCtrlTest, ExpandingFillsChildrenUnlessTheParentRefuses) {
    CTreeCtrl& tree = parent.tree;
    ASSERT_TRUE(tree.Expand(group, TVE_EXPAND));
    // Opening the group asks the parent, which deletes the placeholder (empty text, data 0) and
    // fills in the children, and only then is the expansion reported.
    EXPECT_EQ(parent.log, "expanding;delete =0;expanded;");
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(group)), CString("a"));
    EXPECT_TRUE(tree.GetItemState(group, TVIS_EXPANDED));
    EXPECT_EQ(tree.GetNextVisibleItem(group), tree.GetChildItem(group));
    EXPECT_FALSE(tree.Expand(first, TVE_EXPAND)) << "nothing to expand";

    // The user collapses it and opens it again, the program collapses and expands it again:
    // the parent hears of each.
    parent.log.clear();
    // Calling Qt's setExpanded bypasses the control's Expand and so takes the path of a user's
    // click on the button.
    Q(group)->setExpanded(false);
    Q(group)->setExpanded(true);
    EXPECT_EQ(parent.log, "expanding;expanded;expanding;expanded;");
    parent.log.clear();
    ASSERT_TRUE(tree.Expand(group, TVE_TOGGLE));
    ASSERT_TRUE(tree.Expand(group, TVE_EXPAND));
    EXPECT_EQ(parent.log, "expanding;expanded;expanding;expanded;");
    EXPECT_EQ(Q(group)->childCount(), 2);

    parent.locked = group;
    parent.log.clear();
    Q(group)->setExpanded(false);
    EXPECT_EQ(parent.log, "expanding;");
    EXPECT_TRUE(Q(group)->isExpanded()) << "refused: the item stays open";

    // Collapsing with a reset deletes the children.
    parent.locked = nullptr;
    parent.log.clear();
    ASSERT_TRUE(tree.Expand(group, TVE_COLLAPSE | TVE_COLLAPSERESET));
    // The children go only after the collapse has been reported, the last one first: "b", then
    // "a".
    EXPECT_EQ(parent.log, "expanding;expanded;delete b=0;delete a=0;");
    EXPECT_EQ(tree.GetChildItem(group), nullptr);

    // A parent that deletes the item it is asked about: the expansion fails, nothing dangles.
    TVITEM lazy{TVIF_CHILDREN, album, 0, 0, nullptr, 0, 0, 0, 1, 0};
    tree.SetItem(&lazy);
    parent.doomed = album;
    EXPECT_FALSE(tree.Expand(album, TVE_EXPAND));
    // Three root items were left once the group had lost its children; deleting album during its
    // own expansion leaves first and group.
    EXPECT_EQ(tree.GetCount(), 2u);
    HTREEITEM lost = tree.InsertItem("lost");
    tree.SetItem(&(lazy = TVITEM{TVIF_CHILDREN, lost, 0, 0, nullptr, 0, 0, 0, 1, 0}));
    parent.doomed = lost;
    // The item is deleted while Qt is still expanding it, so its handle must not be used
    // afterwards; only the count is checked.
    Q(lost)->setExpanded(true);
    EXPECT_EQ(tree.GetCount(), 2u) << "the user's expansion of a deleted item is dropped";
}

TEST_F(TreeCtrlTest, SelectionChangesCarryTheirCauseAndMayBeRefused) {
    CTreeCtrl& tree = parent.tree;
    ASSERT_TRUE(tree.SelectItem(album));
    EXPECT_EQ(parent.log, "changing0;changed album;");
    EXPECT_EQ(tree.GetSelectedItem(), album);
    EXPECT_TRUE(tree.GetItemState(album, TVIS_SELECTED));

    // Armed guard: a change the program makes is refused once.
    parent.guard = true;
    parent.log.clear();
    // The refusal must show in three places: the return value, the unchanged selection and a log
    // without a "changed" entry.
    EXPECT_FALSE(tree.SelectItem(first));
    EXPECT_EQ(tree.GetSelectedItem(), album);
    EXPECT_EQ(parent.log, "changing0;");

    // A click on an item: the cause is the mouse, and the guard lets it through.
    Widget()->doItemsLayout();
    parent.guard = true;
    parent.log.clear();
    Click(first);
    EXPECT_EQ(parent.log, "changing1;changed first;");
    EXPECT_EQ(tree.GetSelectedItem(), first);

    // The down key: the keyboard.
    parent.log.clear();
    // The group follows first and is collapsed, so one step down lands on it.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(Widget(), &down);
    EXPECT_EQ(parent.log, "changing2;changed group;");

    // A refused click leaves the old item selected on screen too.
    ASSERT_TRUE(tree.SelectItem(album));
    parent.refuse = true;
    parent.log.clear();
    Click(first);
    EXPECT_EQ(parent.log, "changing1;");
    EXPECT_EQ(tree.GetSelectedItem(), album);
    // Qt moves its own current item and selection on a click, so both are compared with the
    // control's answer; otherwise the screen could show one item while the control reports
    // another.
    EXPECT_EQ(Widget()->currentItem(), Q(album));
    EXPECT_EQ(Widget()->selectedItems().size(), 1);
    EXPECT_EQ(Widget()->selectedItems().value(0), Q(album));
    parent.refuse = false;

    // Selecting a child of a collapsed item opens its parent first.
    ASSERT_TRUE(tree.Expand(group, TVE_EXPAND));
    ASSERT_TRUE(tree.Expand(group, TVE_COLLAPSE));
    HTREEITEM child = tree.GetChildItem(group);
    parent.log.clear();
    ASSERT_TRUE(tree.SelectItem(child));
    EXPECT_TRUE(Q(group)->isExpanded());
    // The parent is asked about the selection before the group opens and told of it afterwards.
    EXPECT_EQ(parent.log, "changing0;expanding;expanded;changed a;");
}

TEST_F(TreeCtrlTest, DeletingTheSelectionMovesItAndTellsEveryItem) {
    CTreeCtrl& tree = parent.tree;
    tree.SetItemData(group, 5);
    tree.SetItemData(tree.GetChildItem(group), 6);
    ASSERT_TRUE(tree.SelectItem(group));
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(group));
    // The child is reported before its parent, and the selection moves only when both are gone.
    // The child's text is empty because the group was never opened; its data is the 6 set above.
    EXPECT_EQ(parent.log, "delete =6;delete group=5;changing0;changed album;");
    EXPECT_EQ(tree.GetSelectedItem(), album) << "the next sibling takes the selection";
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(album));
    EXPECT_EQ(tree.GetSelectedItem(), first) << "else the previous one";
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteAllItems());
    // The selected item goes with the rest, yet no selection notice is sent: with the tree being
    // emptied there is nothing to move to.
    EXPECT_EQ(parent.log, "delete first=0;");
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetCount(), 0u);
}

// The page arms its guard after a rebuild and gives the tree the focus: the tree's own choice
// of its first item is refused, and the page's selection that follows goes through.
TEST_F(TreeCtrlTest, FocusWithoutSelectionPicksTheFirstItemAsTheProgramsChange) {
    CTreeCtrl& tree = parent.tree;
    // The choice made on focus carries cause 0, just what the guard refuses, and refusing it
    // spends the guard, so SelectItem below succeeds.
    parent.guard = true;
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Widget(), &focus);
    EXPECT_EQ(parent.log, "changing0;focus;");
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(Widget()->currentItem(), nullptr) << "Qt's own choice is undone as well";
    parent.log.clear();
    ASSERT_TRUE(tree.SelectItem(album));
    EXPECT_EQ(parent.log, "changing0;changed album;");

    parent.log.clear();
    QCoreApplication::sendEvent(Widget(), &focus);
    EXPECT_EQ(parent.log, "focus;") << "a tree with a selection keeps it";
}

TEST_F(TreeCtrlTest, ItemsShowTheirImageAndTheSelectedOne) {
    CTreeCtrl& tree = parent.tree;
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(8, 4, 1, 32, nullptr));
    // The strip is 8 by 4 pixels and holds two 4 by 4 images: the left one stays blue and the loop
    // paints columns 4 to 7 red.
    strip.Image()->fill(0xFF0000FF);
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) {
            strip.Image()->setPixel(x, y, 0xFFFF0000);
        }
    }
    // Add returns the index of the first image it took from the strip, and the count of 2 shows
    // that the strip was split.
    ASSERT_EQ(images.Add(&strip, CLR_NONE), 0);
    ASSERT_EQ(images.GetImageCount(), 2);
    tree.SetItemImage(album, 0, 1);
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    // The mask drops the alpha byte, so only red, green and blue are compared.
    const auto colour = [&](HTREEITEM h) {
        return Q(h)->icon(0).pixmap(4, 4).toImage().pixel(1, 1) & 0xFFFFFF;
    };
    EXPECT_EQ(colour(album), 0x0000FFu);
    tree.SelectItem(album);
    EXPECT_EQ(colour(album), 0xFF0000u);
    tree.SelectItem(first);
    EXPECT_EQ(colour(album), 0x0000FFu);
    // The list is a local that dies at the end of this test, while the tree lives until the
    // fixture is torn down, so it is detached first.
    tree.SetImageList(nullptr, TVSIL_NORMAL);
}

TEST_F(TreeCtrlTest, LongNamesAreShownWholeAndTheTreeScrollsSideways) {
    const CString name = "a_folder_name_much_longer_than_the_tree_is_wide_sample2010";
    HTREEITEM item = parent.tree.InsertItem(name);
    QTreeWidget* widget = Widget();
    widget->doItemsLayout();
    QCoreApplication::processEvents();
    const int textWidth =
        widget->fontMetrics().horizontalAdvance(QString::fromLatin1(name.c_str()));
    EXPECT_GE(widget->visualItemRect(Q(item)).width(), textWidth) << "the name is cut";
    EXPECT_GT(widget->horizontalScrollBar()->maximum(), 0) << "no way to see the name's end";

    // Making an item visible scrolls sideways to its start.
    widget->horizontalScrollBar()->setValue(widget->horizontalScrollBar()->maximum());
    // This makes sure the view really is scrolled to the right; otherwise the check after
    // EnsureVisible would pass without any scrolling.
    ASSERT_LT(widget->visualItemRect(Q(first)).left(), 0);
    EXPECT_TRUE(parent.tree.EnsureVisible(first));
    EXPECT_GE(widget->visualItemRect(Q(first)).left(), 0);
}

} // namespace
