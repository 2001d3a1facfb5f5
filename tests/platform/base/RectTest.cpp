/*
 * Checks the edge cases of rectangle arithmetic: operands that only touch, empty operands, and the
 * bounds of one point or none.
 */
#include "platform/base/CRect.h"

#include <gtest/gtest.h>

TEST(CRect, IntersectionOfTouchingOrDisjointRectsIsEmptyAndZeroed) {
    struct Case {
        CRect a, b, expected;
        BOOL result;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE},
        {{0, 0, 10, 10}, {30, 30, 40, 40}, {0, 0, 0, 0}, FALSE},
    };
    for (const Case& c : cases) {
        // Starts with other numbers, so the zeros of a failed intersection must be written by the
        // call.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.IntersectRect(c.a, c.b), c.result);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(CRect, UnionIgnoresEmptyOperands) {
    CRect r;
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 0, 0), CRect(5, 5, 8, 9)));
    EXPECT_EQ(r, CRect(5, 5, 8, 9));
    EXPECT_TRUE(r.UnionRect(CRect(0, 0, 2, 2), CRect(5, 5, 8, 9)));
    EXPECT_EQ(r, CRect(0, 0, 8, 9));
    // The first has no width and the second runs backwards, so both are empty and the earlier
    // result is zeroed.
    EXPECT_FALSE(r.UnionRect(CRect(3, 3, 3, 9), CRect(1, 1, 0, 0)));
    EXPECT_TRUE(r.IsRectNull());
}

TEST(CRect, PointsBoundingRectHoldsTheExtremePointsOnItsEdges) {
    const POINT turned[] = {{5, -3}, {-2, 4}, {7, 9}, {1, 0}};
    // Right and bottom are the largest coordinates themselves, 7 and 9, not one past them.
    EXPECT_EQ(PointsBoundingRect(turned, 4), CRect(-2, -3, 7, 9));
    const POINT one{3, 4};
    EXPECT_EQ(PointsBoundingRect(&one, 1), CRect(3, 4, 3, 4));
    EXPECT_TRUE(PointsBoundingRect(nullptr, 0).IsRectNull());
}
