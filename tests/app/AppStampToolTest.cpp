// The point tool with a stamp under the application's part kinds: clicks add stamps, the right
// button turns them into one group of photo parts in click order; without a click the right
// button makes nothing.
#include "app/AppPartKinds.h"
#include "engine/VxGroupParts.h"
#include "engine/VxPartsList.h"
#include "images/DibTestUtil.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageParts.h"
#include "shapes/ZelnarStampParts.h"
#include "view/EditingTools.h"
#include "view/FakeEditingView.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Feeds mouse events through the real editing tools into a page list, with a fake view in place of
// a window. NewStamp wraps a plain picture in a stamp, SelectTool arms the point tool with it, and
// left clicks only collect positions as stamps. The right button ends the series, and only then
// does the page receive its finished part.
CZelnarStampParts* NewStamp(int width, int height) {
    auto picture = std::make_unique<CVxImageParts>();
    EXPECT_EQ(picture->SetDib(
                  dibtest::Make24(width, height, dibtest::Flat(width * height, RGB(200, 0, 0)))),
              1);
    auto* stamp = new CZelnarStampParts;
    // The stamp takes over the picture, so the local pointer is empty afterwards.
    stamp->SetPicture(std::move(picture));
    return stamp;
}

TEST(AppStampTool, ClicksThenTheRightButtonMakeOneGroupInClickOrder) {
    AppPartKinds kinds;
    struct Case {
        const char* what;
        std::vector<DPoint> clicks;
    };
    const Case cases[] = {
        {"three clicks", {{1000, 1000}, {400, 1600}, {2200, 700}}},
        {"no click", {}},
    };
    for (const Case& c : cases) {
        FakeEditingView view{MakeStandardEditingTools()};
        CVxPartsList page;
        view.tools.SelectTool(toolPoint, &page, NewStamp(300, 100));
        // Every click is a move, a press and a release at the same point, in the order a real
        // mouse delivers them.
        for (const DPoint& p : c.clicks) {
            view.tools.OnMouseMove(&page, 0, p);
            view.tools.OnButtonDown(&page, 0, p);
            view.tools.OnButtonUp(&page, 0, p);
        }
        // The right button goes down at the origin, away from all clicks. The positions checked
        // below must come from the clicks and not from this point.
        view.tools.OnRightButtonDown(&page, 0, {0, 0});
        if (c.clicks.empty()) {
            EXPECT_TRUE(page.GetParts().IsEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(page.GetParts().GetCount(), 1) << c.what;
        auto* group = dynamic_cast<CVxGroupParts*>(page.GetParts().GetHead());
        ASSERT_NE(group, nullptr) << c.what;
        EXPECT_EQ(page.GetSelection().GetCount(), 1) << c.what;
        ASSERT_EQ(group->GetChildren().GetCount(), 3) << c.what;
        // The index walks the clicks while GetNext walks the children, so the comparison also
        // fixes the order. The clicks are not sorted by x or y, so a group sorted by position
        // would fail.
        size_t i = 0;
        for (POSITION pos = group->GetChildren().GetHeadPosition(); pos != nullptr; ++i) {
            auto* photo = dynamic_cast<CVexaPhotoParts*>(group->GetChildren().GetNext(pos));
            ASSERT_NE(photo, nullptr);
            // 15 mm wide for 300 pixels, centred on the click.
            EXPECT_DOUBLE_EQ(photo->GetPoints()[0].x, c.clicks[i].x - 75) << i;
            // Lengths are in tenths of a millimetre and two pixels make one unit: 300 by 100
            // pixels become 150 by 50. The first click at (1000, 1000) therefore puts the top left
            // corner at (925, 975).
            EXPECT_DOUBLE_EQ(photo->GetPoints()[1].x - photo->GetPoints()[0].x, 150.0) << i;
            EXPECT_DOUBLE_EQ(photo->GetPoints()[0].y, c.clicks[i].y - 25) << i;
        }
    }
}

} // namespace
