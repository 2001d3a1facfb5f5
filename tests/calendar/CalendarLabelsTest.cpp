// The year and month labels of calendar blocks, with the era in force at the end of each year.
#include "calendar/CalendarLabels.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

std::string Year(int format, int year) {
    return cp932::ToUtf8(MakeYearLabel(format, year).view());
}

std::string Month(int format, int month) {
    return cp932::ToUtf8(MakeMonthLabel(format, month).view());
}

} // namespace

TEST(CalendarLabels, YearFormatsNameTheEraOfTheYearsEnd) {
    const struct {
        int year;
        const char* labels[9];
    } cases[] = {
        {2007,
         {"2007", "07", "2007年", "07年", "19", "19年", "平成19年", "亥年", "平成19年・亥年"}},
        {2018,
         {"2018", "18", "2018年", "18年", "30", "30年", "平成30年", "戌年", "平成30年・戌年"}},
        // Reiwa began on 1 May 2019: the year is its first, written "元年".
        {2019, {"2019", "19", "2019年", "19年", "1", "元年", "令和元年", "亥年", "令和元年・亥年"}},
        {2037,
         {"2037", "37", "2037年", "37年", "19", "19年", "令和19年", "巳年", "令和19年・巳年"}},
        {1989, {"1989", "89", "1989年", "89年", "1", "元年", "平成元年", "巳年", "平成元年・巳年"}},
        {2004,
         {"2004", "04", "2004年", "04年", "16", "16年", "平成16年", "申年", "平成16年・申年"}},
    };
    for (const auto& c : cases) {
        for (int format = 0; format < 9; ++format) {
            EXPECT_EQ(Year(format, c.year), c.labels[format]) << c.year << " format " << format;
        }
    }
    EXPECT_EQ(Year(9, 2019), "2019");
    EXPECT_EQ(Year(-1, 2019), "2019");
    // Before the first era of the table the era formats fall back to the year.
    EXPECT_EQ(Year(6, 1800), "1800");
}

TEST(CalendarLabels, MonthFormatsAreClampedIntoTheirTable) {
    EXPECT_EQ(Month(0, 1), "1");
    EXPECT_EQ(Month(1, 12), "12月");
    EXPECT_EQ(Month(3, 9), "september");
    EXPECT_EQ(Month(4, 5), "MAY");
    EXPECT_EQ(Month(6, 6), "jun");
    EXPECT_EQ(Month(8, 10), "神無月");
    EXPECT_EQ(Month(11, 2), "2 FEB");
    EXPECT_EQ(Month(12, 1), "1月･January");
    EXPECT_EQ(MakeMonthLabel(14, 3), "3"_sj + "月"_sj +
                                         CString("\xA5"
                                                 "MAR"));
    EXPECT_EQ(Month(20, 7), Month(14, 7));
    EXPECT_EQ(Month(-3, 7), "7");
    EXPECT_EQ(Month(2, 0), "January");
    EXPECT_EQ(Month(2, 13), "December");
}
