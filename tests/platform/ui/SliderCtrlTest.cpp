// A trackbar's page: a fifth of its range (at least 1) until the program sets its own size,
// which a later range then keeps; a click beside the thumb moves it by that page.
#include "platform/ui/SliderCtrl.h"

#include <gtest/gtest.h>

#include <QtWidgets/QSlider>

namespace {

class SliderCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 1));
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 180, 30), &parent, 1000));
    }
    void TearDown() override { parent.DestroyWindow(); }

    CWnd parent;
    CSliderCtrl slider;
};

TEST_F(SliderCtrlTest, PageIsAFifthOfTheRangeUntilTheProgramSetsOne) {
    struct Case {
        int min, max, page;
    };
    const Case cases[] = {{0, 100, 20}, {0, 9, 1}, {0, 10, 2}, {-50, 50, 20}, {0, 3, 1}};
    for (const Case& c : cases) {
        slider.SetRange(c.min, c.max);
        EXPECT_EQ(slider.GetPageSize(), c.page) << c.min << ".." << c.max;
    }
    slider.SetPageSize(25);
    slider.SetRange(0, 500);
    EXPECT_EQ(slider.GetPageSize(), 25);
}

TEST_F(SliderCtrlTest, APageStepOfAShortRangeStopsShortOfItsEnd) {
    slider.SetRange(0, 10);
    slider.SetPos(0);
    auto* widget = qobject_cast<QSlider*>(slider.GetWidget());
    ASSERT_NE(widget, nullptr);
    widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(slider.GetPos(), 2);
}

} // namespace
