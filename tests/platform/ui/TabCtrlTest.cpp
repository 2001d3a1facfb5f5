// The tab control asks its parent before a tab changes and tells it after; the parent may
// keep the current tab. Items keep their texts and data.
#include "platform/ui/TabCtrl.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <string>

#include <QtWidgets/QTabBar>

namespace {

// A parent window logs the notices of a tab control and can refuse a change through its refuse
// flag. The test inserts tabs, switches them through the Qt tab bar and through the control's own
// call, then reads and deletes items, clearing the log between steps so that each expected string
// covers one action.
enum : UINT { kTabs = 300 };

class TabParent : public CWnd {
public:
    bool refuse = false;
    std::string log;
    afx_msg void OnChanging(NMHDR*, LRESULT* result) {
        log += "changing;";
        *result = refuse ? TRUE : FALSE;
    }
    afx_msg void OnChanged(NMHDR*, LRESULT*) { log += "changed;"; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TabParent, CWnd)
ON_NOTIFY(TCN_SELCHANGING, kTabs, OnChanging)
ON_NOTIFY(TCN_SELCHANGE, kTabs, OnChanged)
END_MESSAGE_MAP()

TEST(TabCtrl, ChangingATabAsksTheParentWhichMayRefuse) {
    TabParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, 0, CRect(0, 0, 300, 100), nullptr, 1));
    CTabCtrl tabs;
    ASSERT_TRUE(
        tabs.Create(WS_CHILD | WS_VISIBLE | TCS_BOTTOM, CRect(0, 0, 300, 30), &parent, kTabs));
    CString first = SJ("ｼｰﾄ1");
    TCITEM item{TCIF_TEXT | TCIF_PARAM, 0, 0, first.GetBuffer(0), 0, -1, 11};
    EXPECT_EQ(tabs.InsertItem(0, &item), 0);
    EXPECT_EQ(tabs.InsertItem(1, SJ("ｼｰﾄ2")), 1);
    EXPECT_EQ(tabs.InsertItem(9, "third"), 2) << "past the end appends";
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(parent.log, "") << "building the tabs tells nobody";

    auto* bar = qobject_cast<QTabBar*>(tabs.GetWidget());
    parent.refuse = true;
    bar->setCurrentIndex(2); // as a click does
    EXPECT_EQ(parent.log, "changing;");
    EXPECT_EQ(tabs.GetCurSel(), 0);
    parent.refuse = false;
    parent.log.clear();
    bar->setCurrentIndex(2);
    EXPECT_EQ(parent.log, "changing;changed;");
    EXPECT_EQ(tabs.GetCurSel(), 2);

    parent.log.clear();
    // A change made by the program returns the previous index, here 2, and sends no notices,
    // unlike the same change through the bar. An index past the end gives -1.
    EXPECT_EQ(tabs.SetCurSel(1), 2);
    EXPECT_EQ(parent.log, "");
    EXPECT_EQ(tabs.SetCurSel(5), -1);

    // Four bytes leave room for three and the terminator. Each half-width kana is one byte in
    // Shift-JIS, so the cut drops just the digit.
    char text[4];
    TCITEM read{TCIF_TEXT | TCIF_PARAM, 0, 0, text, sizeof(text), 0, 0};
    ASSERT_TRUE(tabs.GetItem(0, &read));
    EXPECT_EQ(CString(text), SJ("ｼｰﾄ")) << "at most cchTextMax - 1 bytes";
    EXPECT_EQ(read.lParam, 11);
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_FALSE(tabs.DeleteItem(7));
    parent.DestroyWindow();
}

} // namespace
