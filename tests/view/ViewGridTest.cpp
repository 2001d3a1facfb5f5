// Where the grid's lines fall and which are coloured: every 10th line of a grid of at most
// 3 mm, every 5th of one of at most 5 mm, none beyond; a red line through the centre when the
// grid is laid out from the cell's centre; thinned-out steps and the dot radius.
#include "view/ViewGrid.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<int> IndexesOf(const GridAxis& axis, GridLineKind kind) {
    std::vector<int> out;
    for (size_t i = 0; i < axis.kinds.size(); ++i) {
        if (axis.kinds[i] == kind) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

TEST(ViewGridTest, FineGridsColourEveryTenthOrFifthLineFromTheCellEdge) {
    const struct {
        int step;
        std::vector<int> majors;
    } cases[] = {
        {10, {9, 19, 29, 39, 49, 59, 69, 79, 89, 99}},
        {30, {9, 19, 29}},
        {40, {4, 9, 14, 19, 24}},
        {50, {4, 9, 14, 19}},
        {60, {}},
    };
    for (const auto& c : cases) {
        const GridAxis axis = LayOutGridAxis(-525, 525, c.step, false);
        ASSERT_FALSE(axis.positions.empty());
        EXPECT_EQ(axis.positions.front(), -525 + c.step) << c.step;
        EXPECT_LT(axis.positions.back(), 525);
        EXPECT_EQ(axis.positions.size(), axis.kinds.size());
        EXPECT_EQ(IndexesOf(axis, gridLineMajor), c.majors) << c.step;
        EXPECT_TRUE(IndexesOf(axis, gridLineCentre).empty());
        // The 10th line of a 3 mm grid is 30 mm from the edge.
        if (!c.majors.empty()) {
            EXPECT_EQ(axis.positions[static_cast<size_t>(c.majors[0])],
                      -525 + (c.majors[0] + 1) * c.step);
        }
    }
}

TEST(ViewGridTest, FromTheCentreARedLineRunsThroughItAndMajorsCountFromIt) {
    const struct {
        int low;
        int high;
        int step;
        int centre;
    } cases[] = {
        {-500, 500, 25, 0}, {-500, 501, 25, 0}, {-1050, 1050, 40, 0}, {-300, 500, 30, 100}};
    for (const auto& c : cases) {
        const GridAxis axis = LayOutGridAxis(c.low, c.high, c.step, true);
        const std::vector<int> centre = IndexesOf(axis, gridLineCentre);
        ASSERT_EQ(centre.size(), 1u) << c.low << " " << c.high;
        EXPECT_EQ(axis.positions[static_cast<size_t>(centre[0])], c.centre);
        for (size_t i = 0; i < axis.positions.size(); ++i) {
            EXPECT_EQ((axis.positions[i] - c.centre) % c.step, 0);
            const bool major =
                (axis.positions[i] - c.centre) % (c.step * (c.step <= 30 ? 10 : 5)) == 0;
            if (axis.kinds[i] != gridLineCentre) {
                EXPECT_EQ(axis.kinds[i] == gridLineMajor, major) << i;
            }
        }
    }
    // A coarse grid has its centre line and nothing else coloured.
    const GridAxis coarse = LayOutGridAxis(-1000, 1000, 100, true);
    EXPECT_EQ(IndexesOf(coarse, gridLineCentre).size(), 1u);
    EXPECT_TRUE(IndexesOf(coarse, gridLineMajor).empty());
}

TEST(ViewGridTest, AStepBelowOneGivesNoLines) {
    EXPECT_TRUE(LayOutGridAxis(-500, 500, 0, false).positions.empty());
    EXPECT_TRUE(LayOutGridAxis(-500, 500, -10, true).positions.empty());
}

TEST(ViewGridTest, SkippingGrowsTheStepToTenPixelsAndAtMostTenPitches) {
    // At 25 % on a 96 dpi screen one unit is 96 x 0.25 / 254 pixel.
    const auto at25 = [](int width) { return static_cast<int>(width * 96 * 0.25 / 254); };
    EXPECT_EQ(GridStep(10, true, at25), 100);
    EXPECT_EQ(GridStep(10, false, at25), 10);
    const auto at100 = [](int width) { return static_cast<int>(width * 96 / 254); };
    EXPECT_EQ(GridStep(10, true, at100), 30); // 30 units are 11 pixels
    EXPECT_EQ(GridStep(100, true, at100), 100);
}

TEST(ViewGridTest, DotRadiusFollowsTheZoomText) {
    const struct {
        const char* text;
        int radius;
    } cases[] = {{"400% ", 2}, {" 50% ", 6}, {" 25% ", 6}, {"100% ", 3}, {"", 2}, {"abc", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(GridDotRadius(CString(c.text)), c.radius) << c.text;
    }
}

} // namespace
