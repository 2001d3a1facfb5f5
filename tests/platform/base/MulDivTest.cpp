/*
 * Checks a * b / c with rounding, with products wider than 32 bits, and with results that cannot
 * be given.
 */
#include "platform/base/MulDiv.h"

#include <climits>
#include <gtest/gtest.h>

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // The sign of the divisor counts as well: 7 / -3 is -2.33 and gives -2. In a larger case, 2100
    // * 96 / 254 is 793.7 and gives 794.
    const Case cases[] = {
        {1, 1, 2, 1},         {-1, 1, 2, -1},        {1, -1, 2, -1},       {1, 1, -2, -1},
        {-1, -1, 2, 1},       {3, 1, 2, 2},          {5, 1, 4, 1},         {-5, 1, 4, -1},
        {1, 1, 3, 0},         {2, 1, 3, 1},          {-2, 1, 3, -1},       {7, 1, -3, -2},
        {2100, 96, 254, 794}, {2970, 96, 254, 1123}, {2100, 50, 254, 413}, {2970, 50, 254, 585},
        {254, 10, 720, 4},    {0, 5, 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    }
}

TEST(MulDiv, KeepsTheFull64BitProduct) {
    EXPECT_EQ(MulDiv(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(MulDiv(INT_MIN, 2, 2), INT_MIN);
    EXPECT_EQ(MulDiv(100000, 100000, 1000000), 10000);
    // The product is 2^62; divided by -2^31 it gives -2^31, which still fits.
    EXPECT_EQ(MulDiv(INT_MIN, INT_MIN, INT_MIN), INT_MIN);
}

// -1 is also an ordinary result, as for -1 * 1 / 2 above, so it does not prove an error by itself.
TEST(MulDiv, ZeroDivisorOrOverflowGivesMinusOne) {
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
    EXPECT_EQ(MulDiv(0, 0, 0), -1);
    EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, 2, 1), -1);
    // Negating INT_MIN gives 2147483648, one more than INT_MAX.
    EXPECT_EQ(MulDiv(INT_MIN, -1, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, 1, -1), -1);
}
