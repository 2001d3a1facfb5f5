// The list control tells its parent of every change of an item's selection or check box, by
// the user or the program, with the old and new states; the parent may rebuild the list while
// it is told.
#include "platform/ui/ListCtrl.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <string>

#include <QtWidgets/QListWidget>

namespace {

// Used both to create the list and in the parent's message map; the two must agree for a notice to
// reach its handler.
enum : UINT { kList = 1698 };

// Writes each change as item:old>new; in decimal, in order of arrival, so one string comparison
// checks which notices came, how many and in what order.
class ListParent : public CWnd {
public:
    std::string log;
    afx_msg void OnChanged(NMHDR* hdr, LRESULT*) {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        log += std::to_string(nm->iItem) + ":" + std::to_string(nm->uOldState) + ">" +
               std::to_string(nm->uNewState) + ";";
    }
    afx_msg void OnDblClk(NMHDR* hdr, LRESULT*) {
        log += "dbl" + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem) + ";";
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ListParent, CWnd)
ON_NOTIFY(LVN_ITEMCHANGED, kList, OnChanged)
ON_NOTIFY(NM_DBLCLK, kList, OnDblClk)
END_MESSAGE_MAP()

constexpr UINT kUnchecked = 0x1000;
// The check box is a state image number held from bit 12 up: 1 for a cleared box gives 0x1000, 2
// for a ticked one gives 0x2000.
constexpr UINT kChecked = 0x2000;

TEST(ListCtrl, SelectionAndCheckBoxChangesReachTheParent) {
    ListParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_SMALLICON | LVS_SHOWSELALWAYS,
                            CRect(5, 5, 195, 195), &parent, kList));
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.InsertItem(0, SJ("直線")), 0);
    EXPECT_EQ(list.InsertItem(1, SJ("文字")), 1);
    // Inserting at 0 pushes the others down, so the first text is now item 1 and the second item
    // 2.
    EXPECT_EQ(list.InsertItem(0, "front"), 0);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), SJ("直線"));
    list.SetItemData(2, 42);
    EXPECT_EQ(list.GetItemData(2), 42u);
    EXPECT_EQ(parent.log, "") << "inserting tells nothing";
    EXPECT_FALSE(list.GetCheck(0));

    list.SetCheck(2, TRUE);
    EXPECT_EQ(parent.log, "2:" + std::to_string(kUnchecked) + ">" + std::to_string(kChecked) + ";");
    EXPECT_TRUE(list.GetCheck(2));
    parent.log.clear();
    list.SetCheck(2, TRUE);
    EXPECT_EQ(parent.log, "") << "no change, no message";

    // The old and new states carry the check box bits too, so selecting an unticked item reads
    // 4096>4098, not 0>2.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(parent.log, "1:" + std::to_string(kUnchecked) + ">" +
                              std::to_string(kUnchecked | LVIS_SELECTED) + ";");
    // The search starts after the given item: -1 begins at the top, and starting from 1 leaves out
    // item 1 itself.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);

    // The user ticks a box.
    parent.log.clear();
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    // Set on the Qt widget, past the control's own functions, so the notice has to come from the
    // widget's change.
    widget->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(parent.log, "0:" + std::to_string(kUnchecked) + ">" + std::to_string(kChecked) + ";");
    parent.log.clear();
    emit widget->itemDoubleClicked(widget->item(2));
    EXPECT_EQ(parent.log, "dbl2;");

    RECT r;
    ASSERT_TRUE(list.GetItemRect(1, &r, 0));
    EXPECT_EQ(list.HitTest(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2)), 1);
    EXPECT_TRUE(list.DeleteItem(0));
    // Item data moves with its item: set on item 2, it is found at 1 after item 0 is deleted.
    EXPECT_EQ(list.GetItemData(1), 42u);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    parent.DestroyWindow();
}

// Without check boxes a state here is only focus (1) plus selection (2), so 3 means both. Notices
// come in rising item order, whichever item the call named.
TEST(ListCtrl, AProgramChangeReportsEveryItemItTouched) {
    ListParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_SMALLICON | LVS_SINGLESEL,
                            CRect(5, 5, 195, 195), &parent, kList));
    for (const char* name : {"a", "b", "c", "d"}) {
        list.InsertItem(list.GetItemCount(), name);
    }
    const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
    const struct {
        const char* what;
        int item;
        UINT state;
        UINT mask;
        std::string log;
    } steps[] = {
        {"b chosen", 1, both, both, "1:0>3;"},
        {"d chosen: b loses the selection and the focus", 3, both, both, "1:3>0;3:0>3;"},
        {"the focus alone moves to a", 0, LVIS_FOCUSED, LVIS_FOCUSED, "0:0>1;3:3>2;"},
        {"c selected: d loses the selection", 2, LVIS_SELECTED, LVIS_SELECTED, "2:0>2;3:2>0;"},
        {"c again: nothing changes", 2, LVIS_SELECTED, LVIS_SELECTED, ""},
    };
    // Each step starts from the state the one before left, so their order matters. After the
    // third, a has the focus (1) and d only the selection (2), which is why selecting c then
    // reports d as 2>0 and leaves a alone.
    for (const auto& step : steps) {
        parent.log.clear();
        list.SetItemState(step.item, step.state, step.mask);
        EXPECT_EQ(parent.log, step.log) << step.what;
    }
    // Taking away the focused item moves the focus unseen; the next change tells of it too.
    ASSERT_TRUE(list.DeleteItem(0));
    parent.log.clear();
    // With a gone, b, c and d are items 0, 1 and 2. Selecting d reports b's focus (0>1), c losing
    // the selection (2>0) and d gaining it (0>2).
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(parent.log, "0:0>1;1:2>0;2:0>2;") << "b took the focus when a went";
    parent.DestroyWindow();
}

} // namespace
