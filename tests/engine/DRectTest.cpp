/*
 * Checks rectangle arithmetic on doubles with small tables of inputs and exact expected edges. The
 * sizing test works on one rectangle step by step, so each expectation there depends on the calls
 * before it. Intersection and union are checked for both the rectangle they write and the value
 * they return, because the two can tell different things.
 */
#include "engine/DRect.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const DRect& r, const DRect& expected) {
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
}

} // namespace

// The left and top edges belong to the rectangle, the right and bottom ones do not: with a width
// of 10, x = 0 is inside and x = 10 is outside.
TEST(DRect, ContainmentIsHalfOpen) {
    const DRect r{0, 0, 10, 5};
    struct Case {
        double x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true},  {9.99, 4.99, true}, {10, 2, false},
                          {5, 5, false}, {-0.01, 2, false},  {5, -0.01, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.PtInRect(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(DRect, InflateDeflateAndNormalize) {
    DRect r{0, 0, 10, 10};
    r.InflateRect(1, 2);
    ExpectRect(r, {-1, -2, 11, 12});
    r.DeflateRect(1, 2);
    ExpectRect(r, {0, 0, 10, 10});
    r.InflateRectLTRB(1, 2, 3, 4);
    ExpectRect(r, {-1, -2, 13, 14});
    // Positive margins grow the rectangle, so negative ones undo the step above: the left edge
    // goes from -1 to 0 and the right from 13 to 10.
    r.InflateRectByMargins({-1, -2, -3, -4});
    ExpectRect(r, {0, 0, 10, 10});

    DRect inverted{10, 8, 2, 1};
    inverted.NormalizeRect();
    ExpectRect(inverted, {2, 1, 10, 8});
    // Only left and right are reversed here; each axis is put in order by itself.
    DRect half{10, 1, 2, 8};
    half.NormalizeRect();
    ExpectRect(half, {2, 1, 10, 8});
}

TEST(DRect, IntersectionAndUnion) {
    struct Case {
        DRect a, b;
        DRect intersection;
        bool intersects;
        DRect unionRect;
        BOOL unionHasArea;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 30}, {5, 5, 10, 10}, true, {0, 0, 20, 30}, TRUE},
        // Touching rectangles keep the degenerate strip.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false, {0, 0, 20, 10}, TRUE},
        {{0, 0, 10, 10}, {30, 30, 40, 40}, {0, 0, 0, 0}, false, {0, 0, 40, 40}, TRUE},
        {{0, 0, 0, 10}, {0, 0, 0, 10}, {0, 0, 0, 10}, false, {0, 0, 0, 10}, FALSE},
        {{5, 5, 1, 1}, {6, 6, 2, 2}, {0, 0, 0, 0}, false, {0, 0, 0, 0}, FALSE},
    };
    for (const Case& c : cases) {
        // Starts with values that no row expects, so a call that leaves its target untouched when
        // there is no overlap is noticed.
        DRect r{7, 7, 7, 7};
        EXPECT_EQ(r.IntersectRect(c.a, c.b), c.intersects);
        ExpectRect(r, c.intersection);
        EXPECT_EQ(r.UnionRect(c.a, c.b), c.unionHasArea);
        ExpectRect(r, c.unionRect);
    }
    DRect self{0, 0, 10, 10};
    // The target is also an operand, so writing the result must not disturb the calculation.
    EXPECT_TRUE(self.IntersectRect(self, DRect{2, 3, 20, 20}));
    ExpectRect(self, {2, 3, 10, 10});
}

TEST(DRect, CentreAndPointEquality) {
    const DPoint c = CenterOfDRect({-4, 2, 6, 5});
    EXPECT_EQ(c.x, 1.0);
    EXPECT_EQ(c.y, 3.5);
    EXPECT_TRUE(c.IsEqual(1.0, 3.5));
    // Equality has no tolerance: a difference of 1e-7 already counts.
    EXPECT_FALSE(c.IsEqual(1.0, 3.5000001));
}
