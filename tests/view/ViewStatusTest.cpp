// The status bar texts of the block editor: the mouse position in whole millimetres from the
// cell's corner (or centre), the zoom, the selection's place and size, and the ruler marks.
#include "BlockViewFixture.h"
#include "document/DesignBuilder.h"

#include <cstdio>

namespace {

class ViewStatusTest : public BlockViewTest {
protected:
    void SetUp() override {
        MakeView(640, 480);
        view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 3); // 100 %
    }
};

TEST_F(ViewStatusTest, MousePositionCountsMillimetresFromTheCellCornerOrCentre) {
    // The A4 cell's corner is (-1050, -1485); its centre the origin.
    const struct {
        bool centre;
        double x;
        double y;
        const char* text;
    } cases[] = {{false, -1050.0, -1485.0, "(   0,   0 )"},
                 {false, 0.0, 0.0, "( 105, 148 )"},
                 {true, 0.0, 0.0, "(   0,   0 )"},
                 {true, -540.0, 300.0, "( -54,  30 )"}};
    for (const auto& c : cases) {
        host.centre = c.centre;
        const POINT p = ToDevice(c.x, c.y);
        view->UpdateMousePosition(p.x, p.y);
        // A pixel is about a quarter millimetre: the text may be a millimetre off.
        int x = 0;
        int y = 0;
        int ex = 0;
        int ey = 0;
        ASSERT_EQ(std::sscanf(host.panes[3].c_str(), "(%d,%d )", &x, &y), 2);
        ASSERT_EQ(std::sscanf(c.text, "(%d,%d )", &ex, &ey), 2);
        EXPECT_NEAR(x, ex, 1) << c.text;
        EXPECT_NEAR(y, ey, 1) << c.text;
        EXPECT_EQ(host.panes[3].GetLength(), 12);
    }
}

TEST_F(ViewStatusTest, RulerMarksMoveWithTheMouseAndStopWhenTheRulersAreHidden) {
    host.rulers = true;
    view->UpdateMousePosition(10, 20);
    view->UpdateMousePosition(10, 25);
    using Marks = std::vector<std::pair<bool, int>>;
    // The first move draws both marks; the second erases and redraws the vertical ruler's only.
    EXPECT_EQ(host.marks, (Marks{{true, 10}, {false, 20}, {false, 20}, {false, 25}}));
    host.marks.clear();
    host.rulers = false;
    view->UpdateMousePosition(30, 30);
    EXPECT_TRUE(host.marks.empty());
    host.rulers = true;
    view->UpdateMousePosition(30, 30);
    // Nothing is erased: the hidden rulers forgot their marks.
    EXPECT_EQ(host.marks, (Marks{{true, 30}, {false, 30}}));
}

TEST_F(ViewStatusTest, SelectionStatusShowsPlaceAndSizeWithOneDecimal) {
    CVxPartsList* block = view->GetCurrentBlock();
    CVxParts* part = RectPart(-1000.0, -1400.0, -495.0, -1088.0);
    block->AddPart(part);
    view->UpdateSelectionStatus();
    EXPECT_EQ(host.panes[2], CString());
    block->Select(part, 0);
    view->UpdateSelectionStatus();
    EXPECT_EQ(cp932::ToUtf8(host.panes[2].c_str()), "(5.0, 8.5) 幅 =50.5, 高さ =31.2 ");
    EXPECT_EQ(host.panes[1], CString());
}

TEST_F(ViewStatusTest, ZoomTextIsShownOnlyWithABlock) {
    EXPECT_EQ(host.panes[4], CString("100% "));
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST);
    EXPECT_EQ(host.panes[4], CString(" 25% "));
    view->ShowBlock(nullptr, PageHandOver::anotherPage);
    view->SetZoomPreset(ID_ZOOM_PRESET_LAST);
    EXPECT_EQ(host.panes[4], CString(" 25% "));
}

} // namespace
