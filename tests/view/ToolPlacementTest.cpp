// Choosing the point tool with a point places its pending part there: centred on the snapped
// point, or starting at it and taking its natural size, and then following the mouse.
#include "FakeEditingView.h"
#include "engine/VxRectParts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A frame part that notes the placement calls; its natural size is given as a size.
class PlacedPart : public CVxRectParts {
public:
    PlacedPart(double l, double t, double r, double b) {
        const DPoint pts[2] = {{l, t}, {r, b}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    void AddPoint(double x, double y) override {
        calls.push_back("AddPoint");
        const DPoint pts[2] = {{x, y}, {x, y}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    void SetNaturalSize(const void* data) override {
        calls.push_back("SetNaturalSize");
        const auto* size = static_cast<const DPoint*>(data);
        const DPoint* p = GetPoints();
        const DPoint pts[2] = {p[0], {p[0].x + size->x, p[0].y + size->y}};
        SetPoints(pts, 2);
        UpdateDrawPoints();
    }
    DRect Frame() {
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    std::vector<std::string> calls;
};

TEST(ToolPlacement, CentredPartSitsOnTheSnappedPoint) {
    FakeEditingView view;
    view.grid = {true, true, 50};
    PlacedPart part(0.0, 0.0, 300.0, 100.0);
    const DPoint at{1010.0, -480.0};
    view.tools.SelectTool(toolPoint, nullptr, &part, &at, nullptr, 1);
    // The cell's corner (-500, -300) is the grid origin: the point snaps to (1000, -500).
    const DRect frame = part.Frame();
    EXPECT_DOUBLE_EQ((frame.left + frame.right) / 2.0, 1000.0);
    EXPECT_DOUBLE_EQ((frame.top + frame.bottom) / 2.0, -500.0);
    EXPECT_DOUBLE_EQ(frame.right - frame.left, 300.0);
    EXPECT_EQ(view.tools.placing, 1);
    EXPECT_EQ(view.tools.GetCurrentId(), toolPoint);
    CVxTool& tool = view.Tool(toolPoint);
    EXPECT_EQ(tool.part, &part);
    EXPECT_DOUBLE_EQ(tool.startPoint.x, 1000.0);
    EXPECT_DOUBLE_EQ(tool.lastPoint.y, -500.0);
    EXPECT_EQ(tool.firstMove, 1);
    EXPECT_TRUE(part.calls.empty());
    tool.part = nullptr;
}

TEST(ToolPlacement, UncentredPartStartsAtThePointTakesItsSizeAndIsCentredByWholeUnits) {
    FakeEditingView view;
    PlacedPart part(0.0, 0.0, 10.0, 10.0);
    const DPoint at{100.0, 200.0};
    const DPoint size{301.0, 99.0};
    view.tools.SelectTool(toolPoint, nullptr, &part, &at, &size, 0);
    EXPECT_EQ(part.calls, (std::vector<std::string>{"AddPoint", "SetNaturalSize"}));
    // Moved back by half the size, cut toward zero: 150 and 49.
    const DRect frame = part.Frame();
    EXPECT_DOUBLE_EQ(frame.left, -50.0);
    EXPECT_DOUBLE_EQ(frame.top, 151.0);
    EXPECT_DOUBLE_EQ(frame.right, 251.0);
    EXPECT_DOUBLE_EQ(frame.bottom, 250.0);
    EXPECT_EQ(view.tools.placing, 1);
    view.Tool(toolPoint).part = nullptr;
}

TEST(ToolPlacement, OtherToolsAndAMissingPointDoNotPlace) {
    FakeEditingView view;
    PlacedPart part(0.0, 0.0, 10.0, 10.0);
    const DPoint at{100.0, 200.0};
    view.tools.SelectTool(toolRect, nullptr, &part, &at, nullptr, 1);
    EXPECT_EQ(view.tools.placing, 0);
    EXPECT_DOUBLE_EQ(part.Frame().left, 0.0);
    view.tools.SelectTool(toolPoint, nullptr, &part);
    EXPECT_EQ(view.tools.placing, 0);
    EXPECT_DOUBLE_EQ(part.Frame().left, 0.0);
    view.Tool(toolPoint).part = nullptr;
    view.Tool(toolRect).part = nullptr;
}

} // namespace
