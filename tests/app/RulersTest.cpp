// The rulers in the running frame: their scale follows the view's cell and zoom with the zero
// at its edge or centre, and a click on a ruler adds a guide line 5 mm before the point and
// hands the press to the view's tool.
#include "AppFixture.h"
#include "view/VexaroView.h"

#include <QtWidgets/QWidget>

namespace {

class RulersTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        RunFirstMessage();
        ASSERT_NE(Frame(), nullptr);
        view = Frame()->GetLayoutView();
        ASSERT_NE(view, nullptr);
        Frame()->GetWidget()->resize(1000, 700);
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
    }
    CVexaroView* view = nullptr;
};

TEST_F(RulersTest, TheScaleCoversTheCellWithItsZeroAtTheEdgeOrTheCentre) {
    ASSERT_TRUE(Frame()->m_bRulersShown);
    for (const bool horizontal : {true, false}) {
        CRulerBar& ruler = Frame()->Ruler(horizontal);
        EXPECT_TRUE(ruler.IsVisible());
        ruler.UpdateScale();
        const DRect cell = view->GetCellRect();
        const double along = horizontal ? cell.right - cell.left : cell.bottom - cell.top;
        EXPECT_EQ(ruler.GetMillimetresAlong(), static_cast<int>(along) / 10) << horizontal;
        ASSERT_GT(ruler.GetPixelLength(), 0) << horizontal;
        const int centred = ruler.GetZeroPoint();
        Frame()->SendMessage(WM_COMMAND, ID_RULER_CENTRE, 0);
        const int edge = ruler.GetZeroPoint();
        EXPECT_NEAR(centred - edge, ruler.GetPixelLength() / 2, 1) << horizontal;
        Frame()->SendMessage(WM_COMMAND, ID_RULER_CENTRE, 0);
        EXPECT_EQ(ruler.GetZeroPoint(), centred) << horizontal;
    }
}

TEST_F(RulersTest, AZoomChangeRescalesTheRulers) {
    CRulerBar& ruler = Frame()->Ruler(true);
    Frame()->SendMessage(WM_COMMAND, 32783, 0); // 100 %
    ruler.UpdateScale();
    const int at100 = ruler.GetPixelLength();
    Frame()->SendMessage(WM_COMMAND, 32785, 0); // 200 %
    ruler.UpdateScale();
    EXPECT_NEAR(ruler.GetPixelLength(), 2 * at100, 2);
}

TEST_F(RulersTest, AClickOnARulerAddsAGuideLineFiveMillimetresIn) {
    const struct {
        bool horizontal;
        POINT at;
    } clicks[] = {{true, {300, 10}}, {false, {8, 300}}};
    for (const auto& c : clicks) {
        GuideLines& guides = view->GetGuideLines();
        const size_t before = (c.horizontal ? guides.horizontal : guides.vertical).size();
        DPoint expected{static_cast<double>(c.at.x), static_cast<double>(c.at.y)};
        view->GetEvent().DeviceToLogicalPoint(expected);
        Frame()
            ->Ruler(c.horizontal)
            .SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.at.x, c.at.y));
        const std::vector<double>& list = c.horizontal ? guides.horizontal : guides.vertical;
        ASSERT_EQ(list.size(), before + 1) << c.horizontal;
        EXPECT_EQ(list.back(), (c.horizontal ? expected.y : expected.x) - 50.0) << c.horizontal;
        // The press went on to the tool, which now drags the new line; letting go ends it.
        DPoint pressed = expected;
        (c.horizontal ? pressed.y : pressed.x) -= 50.0;
        view->GetTools().OnButtonUp(view->GetCurrentBlock(), 0, pressed);
    }
}

} // namespace
