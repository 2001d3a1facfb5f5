// Moon age and phase picture of a date.
#include "calendar/VxGetsurei.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The wholeDays argument chooses what lands in result: the age in whole days for 1, a picture
// number for 0. A null result is allowed when just the age is wanted.
double NoonAge(int y, int m, int d, int* result = nullptr, int wholeDays = 1) {
    return CVxGetsurei().GetMoonAge(y, m, d, result, wholeDays, 12, 0, 1);
}

TEST(VxGetsurei, AgesAroundANewMoon) {
    int whole = -7;
    EXPECT_NEAR(NoonAge(2001, 1, 24, &whole), 29.38, 0.01);
    EXPECT_EQ(whole, 29);
    EXPECT_NEAR(NoonAge(2001, 1, 25, &whole), 0.59, 0.01);
    // An age of 0.59 gives 0, so the fraction is cut off and not rounded.
    EXPECT_EQ(whole, 0);
    int picture = 0;
    NoonAge(2001, 1, 25, &picture, 0);
    EXPECT_EQ(picture, 7832);
    NoonAge(2001, 1, 24, &picture, 0);
    EXPECT_EQ(picture, 7835);
}

TEST(VxGetsurei, InvalidDatesGiveMinusOneAndLeaveTheResult) {
    // The first two dates lie one day outside 1987 to 2037. 2001 has no 29 February, but 2000
    // does, being divisible by 400.
    const int dates[][3] = {{1986, 12, 31}, {2038, 1, 1},  {2001, 13, 1}, {2001, 0, 1},
                            {2001, 1, 0},   {2001, 2, 29}, {2001, 2, 30}, {2001, 4, 31}};
    for (const auto& d : dates) {
        int result = 1234;
        EXPECT_EQ(NoonAge(d[0], d[1], d[2], &result), -1.0) << d[0] << "-" << d[1] << "-" << d[2];
        EXPECT_EQ(result, 1234);
    }
    EXPECT_GE(NoonAge(2000, 2, 29), 0.0);
}

TEST(VxGetsurei, NoonAgesStayWithinThePictureTable) {
    const CVxGetsurei moon;
    std::set<int> pictures;
    double largest = 0.0;
    for (int y = 1987; y <= 2037; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= moon.DaysInMonth(y, m); ++d) {
                int picture = 0;
                const double age = NoonAge(y, m, d, &picture, 0);
                ASSERT_GE(age, 0.0) << y << "-" << m << "-" << d;
                ASSERT_LT(age, 30.0) << y << "-" << m << "-" << d;
                largest = std::max(largest, age);
                pictures.insert(picture);
            }
        }
    }
    EXPECT_GT(largest, 29.9);
    // 7805 to 7835 are 31 numbers, and 7824 is never chosen, which leaves 30.
    EXPECT_EQ(pictures.size(), 30u);
    EXPECT_EQ(*pictures.begin(), 7805);
    EXPECT_EQ(*pictures.rbegin(), 7835);
    EXPECT_EQ(pictures.count(7824), 0u);
}

TEST(VxGetsurei, PicturesByWholeDays) {
    const CVxGetsurei moon;
    const struct {
        double age;
        // Numbers do not rise with age: day 0 has 7832 and day 1 has 7805. Ages from 30 keep the
        // picture of day 29.
        int id;
    } cases[] = {{0.0, 7832},  {0.99, 7832}, {1.0, 7805},   {10.5, 7833},
                 {14.2, 7825}, {23.9, 7820}, {29.99, 7835}, {30.05, 7835}};
    for (const auto& c : cases) {
        EXPECT_EQ(moon.GetMarkBitmapId(c.age), c.id) << c.age;
    }
}

TEST(VxGetsurei, JulianDayOfKnownMoments) {
    const CVxGetsurei moon;
    EXPECT_DOUBLE_EQ(moon.JulianDay(2000, 1, 1, 12, 0, 0), 2451545.0);
    // With a last argument of 1, nine hours come off, as for Japanese time: 21:00 counts as 12:00.
    EXPECT_DOUBLE_EQ(moon.JulianDay(2000, 1, 1, 21, 0, 1), 2451545.0);
    EXPECT_DOUBLE_EQ(moon.JulianDay(1987, 1, 27, 0, 0, 0), 2446822.5);
}

} // namespace
