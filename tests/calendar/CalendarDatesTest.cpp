// Civil date arithmetic of the calendar drawing, and the texts made from dates.
#include "calendar/CalendarDates.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const CString& s) {
    return cp932::ToUtf8(s.view());
}

} // namespace

// February gets 29 days in 2000, which divides by 400, but 28 in 1900 and 2100, which divide by
// 100 and not by 400. Months 0 and 13 answer 0 days, so a caller can tell a month that does not
// exist from the length.
TEST(CalendarDates, MonthLengthsFollowTheLeapYearRules) {
    const struct {
        int year, month, days;
    } cases[] = {{2000, 2, 29}, {2024, 2, 29}, {2100, 2, 28},  {2015, 2, 28}, {1900, 2, 28},
                 {2019, 1, 31}, {2019, 4, 30}, {2019, 12, 31}, {2019, 0, 0},  {2019, 13, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

// Weekdays count from 0 for Sunday to 6 for Saturday.
TEST(CalendarDates, WeekdaysAndStepsAcrossMonthsAndYears) {
    const struct {
        int year, month, day, weekday;
    } weekdays[] = {{2015, 2, 1, 0}, {2015, 8, 1, 6}, {2019, 5, 1, 3},
                    {2000, 1, 1, 6}, {1900, 1, 1, 1}, {2033, 12, 31, 6}};
    for (const auto& c : weekdays) {
        EXPECT_EQ(WeekdayOf(c.year, c.month, c.day), c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
    }
    // A step may carry either way: six days back from 1 August is day -5, and July's 31 days make
    // that the 26th.
    const struct {
        CivilDate from;
        int days;
        CivilDate to;
    } steps[] = {{{2015, 8, 1}, -6, {2015, 7, 26}},
                 {{2019, 12, 29}, 7, {2020, 1, 5}},
                 {{2024, 2, 28}, 1, {2024, 2, 29}},
                 {{2100, 2, 28}, 1, {2100, 3, 1}},
                 {{2019, 1, 1}, -1, {2018, 12, 31}}};
    for (const auto& c : steps) {
        const CivilDate to = AddDays(c.from, c.days);
        EXPECT_EQ(to.year, c.to.year);
        EXPECT_EQ(to.month, c.to.month);
        EXPECT_EQ(to.day, c.to.day);
    }
}

// The year has a lower bound of 1900, so December 1899 is refused although its month is valid.
TEST(CalendarDates, OnlyMonthsOfTheDrawableYearsAreDrawn) {
    EXPECT_TRUE(IsDrawableMonth(2019, 5));
    EXPECT_TRUE(IsDrawableMonth(1900, 1));
    EXPECT_FALSE(IsDrawableMonth(0, 5));
    EXPECT_FALSE(IsDrawableMonth(1899, 12));
    EXPECT_FALSE(IsDrawableMonth(2019, 13));
    EXPECT_FALSE(IsDrawableMonth(2019, 0));
}

// Each half-width digit becomes one kanji digit by position, so 12 gives 一二 and not 十二. A
// half-width point turns full-width, and text without digits stays as it is.
TEST(CalendarDates, KanjiDigitsAfterFullWidth) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"12・3", "一二・三"},
                 {"旧12・5", "旧一二・五"},
                 {"1.0", "一．〇"},
                 {"平成", "平成"},
                 {"", ""}};
    for (const auto& c : cases) {
        CString s = SJ(c.in);
        ToKanjiDigits(s);
        EXPECT_EQ(Utf8(s), c.out) << c.in;
    }
}

TEST(CalendarDates, WeekdayNameSets) {
    EXPECT_EQ(Utf8(WeekdayName(1, 0)), "日");
    EXPECT_EQ(Utf8(WeekdayName(2, 3)), "水曜日");
    EXPECT_EQ(Utf8(WeekdayName(10, 3)), "WEDNESDAY");
    // The dot of sets 14 and 16 is the single byte 0xA5.
    EXPECT_EQ(WeekdayName(14, 6), CString("\x93\x79\xA5SAT"));
    // Set 16 puts the letters before the dot and set 14 puts them after it. Both are compared as
    // raw bytes, so a dot of two bytes would fail.
    EXPECT_EQ(WeekdayName(16, 0), CString("SUN\xA5\x93\xFA"));
    // Sets run from 1 to 16 and weekdays from 0 to 6; a number outside either range gives an empty
    // name.
    EXPECT_TRUE(WeekdayName(0, 0).IsEmpty());
    EXPECT_TRUE(WeekdayName(17, 0).IsEmpty());
    EXPECT_TRUE(WeekdayName(1, 7).IsEmpty());
}
