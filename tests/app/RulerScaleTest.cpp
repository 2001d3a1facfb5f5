// The rulers' scale: the tick steps chosen for a size and zoom, and where the ticks of one step
// fall on both sides of the zero point between the drawing limits.
#include "app/RulerScale.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

bool operator==(const RulerSteps& a, const RulerSteps& b) {
    return a.shortStep == b.shortStep && a.mediumStep == b.mediumStep && a.longStep == b.longStep;
}

TEST(RulerScale, StepsFollowThePixelsOfTenMillimetres) {
    const struct {
        const char* what;
        int mmAlong;
        int mmAcross;
        int pixels;
        RulerSteps steps;
    } cases[] = {
        {"90 x 50 mm cell, far out", 90, 50, 30, {1, 5, 10}},
        {"90 x 50 mm cell, close up", 90, 50, 3000, {1, 5, 10}},
        {"A4 at 11 px per 10 mm", 210, 297, 231, {10, 50, 100}},
        {"A4 at 12 px per 10 mm", 210, 297, 252, {5, 25, 50}},
        {"A4 at 22 px per 10 mm", 210, 297, 462, {5, 25, 50}},
        {"A4 at 23 px per 10 mm", 210, 297, 483, {2, 10, 20}},
        {"A4 at 45 px per 10 mm", 210, 297, 945, {2, 10, 20}},
        {"A4 at 46 px per 10 mm", 210, 297, 966, {1, 5, 10}},
        {"narrow but long strip", 50, 300, 55, {10, 50, 100}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ChooseRulerSteps(c.mmAlong, c.mmAcross, c.pixels) == c.steps) << c.what;
    }
}

std::vector<std::pair<int, int>> Ticks(int zero, int step, int pixels, int mm, int nearLimit,
                                       int farLimit) {
    std::vector<std::pair<int, int>> out;
    for (const RulerTick& t : RulerTicks(zero, step, pixels, mm, nearLimit, farLimit)) {
        out.emplace_back(t.at, t.mm);
    }
    return out;
}

TEST(RulerScale, TicksRunBothWaysFromZeroInsideTheLimits) {
    // 100 mm over 200 pixels: 10 mm are 20 pixels.
    EXPECT_EQ(Ticks(100, 10, 200, 100, 1, 199), (std::vector<std::pair<int, int>>{{100, 0},
                                                                                  {120, 10},
                                                                                  {140, 20},
                                                                                  {160, 30},
                                                                                  {180, 40},
                                                                                  {80, -10},
                                                                                  {60, -20},
                                                                                  {40, -30},
                                                                                  {20, -40}}));
    // The far limit itself and the near limit itself get no tick.
    EXPECT_EQ(Ticks(0, 10, 200, 100, 0, 40), (std::vector<std::pair<int, int>>{{0, 0}, {20, 10}}));
    // A zero point scrolled out of sight before the near limit: the forward ticks start at it
    // (drawing clips them), and there are none backwards.
    EXPECT_EQ(
        Ticks(-50, 10, 200, 100, 1, 35),
        (std::vector<std::pair<int, int>>{{-50, 0}, {-30, 10}, {-10, 20}, {10, 30}, {30, 40}}));
}

TEST(RulerScale, NoTicksForAStepUnderFivePixelsOrAnEmptyScale) {
    EXPECT_TRUE(Ticks(10, 1, 360, 90, 1, 400).empty()) << "1 mm at 4 pixels";
    EXPECT_EQ(Ticks(10, 5, 360, 90, 1, 400).size(), 20u) << "5 mm at 20 pixels";
    EXPECT_TRUE(Ticks(10, 10, 360, 0, 1, 400).empty()) << "0 mm along";
    EXPECT_TRUE(Ticks(10, 10, 0, 90, 1, 400).empty()) << "0 pixels along";
    EXPECT_TRUE(ChooseRulerSteps(0, 0, 100) == (RulerSteps{1, 5, 10}));
}

} // namespace
