// Controls anchored to the edges of a window that grows: by their flags they keep their place,
// their distance to the right or bottom edge, or stretch with it.
#include "controls/ArrangeItem.h"

#include "platform/ui/Static.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

CRect InParent(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    w.GetParent()->ScreenToClient(&r);
    return r;
}

} // namespace

TEST(ArrangeItemTest, ControlsFollowTheEdgesTheyAreAnchoredTo) {
    struct Case {
        const char* name;
        DWORD flags;
        CRect want; // after the owner grew by 100 x 50 from 300 x 200
    };
    const Case cases[] = {
        {"left and top keep their place", 5, CRect(10, 20, 60, 40)},
        {"right keeps the distance to the right edge", 6, CRect(110, 20, 160, 40)},
        {"left and right stretch", 7, CRect(10, 20, 160, 40)},
        {"bottom keeps the distance to the bottom", 9, CRect(10, 70, 60, 90)},
        {"everything stretches", 15, CRect(10, 20, 160, 90)},
        {"no flags is not recorded", 0, CRect(10, 20, 60, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd owner;
        ASSERT_TRUE(owner.Create(nullptr, "owner", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        CStatic control;
        control.Create("x", WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 40), &owner, 1);
        CArrangeItem arrange;
        arrange.AddItem(&control, c.flags);
        EXPECT_EQ(arrange.FindItem(&control) != nullptr, c.flags != 0);
        owner.MoveWindow(0, 0, 400, 250);
        arrange.Arrange(&owner);
        EXPECT_EQ(InParent(control), c.want);
        owner.DestroyWindow();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
