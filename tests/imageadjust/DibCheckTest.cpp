// Where the preview page puts the picture: without a shadow scaled down and centred, with a
// shadow sized so that picture and shadow fit the area together.
#include "imageadjust/DibCheck.h"

#include "engine/AttributeRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(DibCheck, PictureAndShadowFitTheAreaTogether) {
    struct Case {
        int width;
        int height;
        int shadowOn;
        int dx;
        int dy;
        CRect expected;
    };
    const CRect area(10, 10, 210, 110);
    const Case cases[] = {
        // Smaller than the area: as it is, centred.
        {40, 20, 0, 0, 0, {90, 50, 130, 70}},
        // Larger: scaled down by the smaller ratio.
        {400, 100, 0, 0, 0, {10, 35, 210, 85}},
        // A shadow of 50 % both ways: picture and shadow take 150 % of the picture.
        {100, 100, 1, 50, 50, {60, 10, 127, 77}},
        // A shadow up and to the left: the picture sits at the lower right of the pair.
        {100, 50, 1, -10, -20, {45, 39, 188, 110}},
        // A shadow wider than tall fills the width.
        {100, 40, 1, 50, 0, {10, 33, 143, 86}},
    };
    for (const Case& c : cases) {
        PhotoLayout shadow;
        shadow.shadowOn = c.shadowOn;
        shadow.shadowOffsetX = c.dx;
        shadow.shadowOffsetY = c.dy;
        const CRect r = CDibCheck::PictureRect(area, c.width, c.height, shadow);
        EXPECT_EQ(r, c.expected) << c.width << "x" << c.height << " shadow " << c.dx << "," << c.dy
                                 << ": " << r.left << " " << r.top << " " << r.right << " "
                                 << r.bottom;
        EXPECT_GE(r.left, area.left);
        EXPECT_LE(r.right, area.right);
        EXPECT_GE(r.top, area.top);
        EXPECT_LE(r.bottom, area.bottom);
    }
}

} // namespace
