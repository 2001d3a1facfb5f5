// The shipped "Holiday.ini" against holiday lists written out by hand, day by day.
#include "calendar/Holiday.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Compares the shipped holiday file with expectations written by hand. The fixture loads the file
// once for the suite and the tests only read it through NameOf, which gives an empty string for a
// day without a holiday. Some years are listed in full and checked day by day, so a surplus
// holiday fails as well as a missing one. Other years are sampled at the dates where a rule
// changes or a rest day is moved, and a last test asks for dates outside the covered range.
struct Expected {
    int month;
    int day;
    const char* name; // UTF-8
};

// These two names belong to rest days that follow from other holidays. They must match the text in
// the file byte for byte once it is converted to UTF-8, because the tests compare whole strings.
const char* const kSub = "振り替え休日";
const char* const kCit = "国民の休日";

// The map is built on the first call and kept, so the returned reference stays valid. A listed
// year must be complete, since each day left out is expected to have no holiday. Names are tied to
// the year: 29 April is みどりの日 in 2001 but 昭和の日 in 2007, when みどりの日 has moved to 4 May.
const std::map<int, std::vector<Expected>>& HolidayLists() {
    static const std::map<int, std::vector<Expected>> lists = {
        {2001,
         {{1, 1, "元日"},
          {1, 8, "成人の日"},
          {2, 11, "建国記念の日"},
          {2, 12, kSub},
          {3, 20, "春分の日"},
          {4, 29, "みどりの日"},
          {4, 30, kSub},
          {5, 3, "憲法記念日"},
          {5, 4, kCit},
          {5, 5, "こどもの日"},
          {7, 20, "海の日"},
          {9, 15, "敬老の日"},
          {9, 23, "秋分の日"},
          {9, 24, kSub},
          {10, 8, "体育の日"},
          {11, 3, "文化の日"},
          {11, 23, "勤労感謝の日"},
          {12, 23, "天皇誕生日"},
          {12, 24, kSub}}},
        {2007,
         {{1, 1, "元日"},
          {1, 8, "成人の日"},
          {2, 11, "建国記念の日"},
          {2, 12, kSub},
          {3, 21, "春分の日"},
          {4, 29, "昭和の日"},
          {4, 30, kSub},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {7, 16, "海の日"},
          {9, 17, "敬老の日"},
          {9, 23, "秋分の日"},
          {9, 24, kSub},
          {10, 8, "体育の日"},
          {11, 3, "文化の日"},
          {11, 23, "勤労感謝の日"},
          {12, 23, "天皇誕生日"},
          {12, 24, kSub}}},
        {2016,
         {{1, 1, "元日"},
          {1, 11, "成人の日"},
          {2, 11, "建国記念の日"},
          {3, 20, "春分の日"},
          {3, 21, kSub},
          {4, 29, "昭和の日"},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {7, 18, "海の日"},
          {8, 11, "山の日"},
          {9, 19, "敬老の日"},
          {9, 22, "秋分の日"},
          {10, 10, "体育の日"},
          {11, 3, "文化の日"},
          {11, 23, "勤労感謝の日"},
          {12, 23, "天皇誕生日"}}},
        {2019,
         {{1, 1, "元日"},
          {1, 14, "成人の日"},
          {2, 11, "建国記念の日"},
          {3, 21, "春分の日"},
          {4, 29, "昭和の日"},
          {4, 30, kCit},
          {5, 1, "天皇の即位の日"},
          {5, 2, kCit},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {5, 6, kSub},
          {7, 15, "海の日"},
          {8, 11, "山の日"},
          {8, 12, kSub},
          {9, 16, "敬老の日"},
          {9, 23, "秋分の日"},
          {10, 14, "体育の日"},
          {10, 22, "即位礼正殿の儀"},
          {11, 3, "文化の日"},
          {11, 4, kSub},
          {11, 23, "勤労感謝の日"}}},
        {2020,
         {{1, 1, "元日"},
          {1, 13, "成人の日"},
          {2, 11, "建国記念の日"},
          {2, 23, "天皇誕生日"},
          {2, 24, kSub},
          {3, 20, "春分の日"},
          {4, 29, "昭和の日"},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {5, 6, kSub},
          {7, 23, "海の日"},
          {7, 24, "スポーツの日"},
          {8, 10, "山の日"},
          {9, 21, "敬老の日"},
          {9, 22, "秋分の日"},
          {11, 3, "文化の日"},
          {11, 23, "勤労感謝の日"}}},
        {2021,
         {{1, 1, "元日"},
          {1, 11, "成人の日"},
          {2, 11, "建国記念の日"},
          {2, 23, "天皇誕生日"},
          {3, 20, "春分の日"},
          {4, 29, "昭和の日"},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {7, 22, "海の日"},
          {7, 23, "スポーツの日"},
          {8, 8, "山の日"},
          {8, 9, kSub},
          {9, 20, "敬老の日"},
          {9, 23, "秋分の日"},
          {11, 3, "文化の日"},
          {11, 23, "勤労感謝の日"}}},
        {2030,
         {{1, 1, "元日"},
          {1, 14, "成人の日"},
          {2, 11, "建国記念の日"},
          {2, 23, "天皇誕生日"},
          {3, 20, "春分の日"},
          {4, 29, "昭和の日"},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {5, 6, kSub},
          {7, 15, "海の日"},
          {8, 11, "山の日"},
          {8, 12, kSub},
          {9, 16, "敬老の日"},
          {9, 23, "秋分の日"},
          {10, 14, "スポーツの日"},
          {11, 3, "文化の日"},
          {11, 4, kSub},
          {11, 23, "勤労感謝の日"}}},
        {2037,
         {{1, 1, "元日"},
          {1, 12, "成人の日"},
          {2, 11, "建国記念の日"},
          {2, 23, "天皇誕生日"},
          {3, 20, "春分の日"},
          {4, 29, "昭和の日"},
          {5, 3, "憲法記念日"},
          {5, 4, "みどりの日"},
          {5, 5, "こどもの日"},
          {5, 6, kSub},
          {7, 20, "海の日"},
          {8, 11, "山の日"},
          {9, 21, "敬老の日"},
          {9, 22, kCit},
          {9, 23, "秋分の日"},
          {10, 12, "スポーツの日"},
          {11, 3, "文化の日"},
          {11, 23, "勤労感謝の日"}}},
    };
    return lists;
}

// The month must be 1 to 12, as it indexes the array without a check. February has 29 days in 2016
// and 2020, and 28 in 2019.
int DaysIn(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

class ShippedHolidays : public ::testing::Test {
protected:
    // The table is shared with other tests in the process, so the suite loads the shipped file
    // itself and does not rely on what was loaded before.
    static void SetUpTestSuite() { LoadHolidayFile(VX_DATA_DIR "/Holiday.ini"); }

    static std::string NameOf(int y, int m, int d) {
        // The preset text shows whether a failed lookup touched its output: GetHolidayName must
        // leave the name alone when it finds nothing.
        CString name = "unchanged";
        if (!CHoliday().GetHolidayName(y, m, d, name)) {
            EXPECT_EQ(name, "unchanged") << y << "-" << m << "-" << d;
            return "";
        }
        return cp932::ToUtf8(name.view());
    }
};

TEST_F(ShippedHolidays, EveryDayOfTheListedYears) {
    for (const auto& [year, holidays] : HolidayLists()) {
        // Keyed by month and day, so the loops below can look up each date directly; a date listed
        // twice would keep its last name.
        std::map<std::pair<int, int>, std::string> expected;
        for (const Expected& e : holidays) {
            expected[{e.month, e.day}] = e.name;
        }
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysIn(year, m); ++d) {
                const auto it = expected.find({m, d});
                // A day missing from the list must give an empty name. For 2001 that means 19
                // named days and 346 empty ones.
                EXPECT_EQ(NameOf(year, m, d), it == expected.end() ? "" : it->second)
                    << year << "-" << m << "-" << d;
            }
        }
    }
}

// Law changes, equinox years and rest days of the other years.
TEST_F(ShippedHolidays, SampleDates) {
    // An empty name means that the date must not be a holiday. The September rows with kCit are
    // single days enclosed by 敬老の日 and 秋分の日: in 2009 these fall on the 21st and 23rd, which makes
    // the 22nd a rest day, and in 2032 on the 20th and 22nd, which makes it the 21st. In 2012 the
    // equinox holiday is a Saturday, so the 23rd stays plain, while in 2024 it is a Sunday and the
    // 23rd is its substitute.
    const struct {
        int y, m, d;
        const char* name;
    } cases[] = {
        {2002, 5, 4, kCit},          // Saturday between two holidays
        {2003, 5, 4, ""},            // a Sunday was no citizens' holiday before 2007
        {2006, 4, 29, "みどりの日"}, // before Showa Day
        {2002, 7, 20, "海の日"},     // fixed date before the Monday rule
        {2003, 7, 21, "海の日"},     // third Monday from 2003
        {2002, 9, 15, "敬老の日"},   // Sunday, next day substitute
        {2002, 9, 16, kSub},
        {2003, 9, 15, "敬老の日"},
        {2008, 5, 6, kSub}, // 4 May on a Sunday moves past 5 May
        {2009, 5, 6, kSub}, // 3 May on a Sunday moves past two holidays
        {2009, 9, 22, kCit},
        {2015, 9, 22, kCit},
        {2026, 9, 22, kCit},
        {2032, 9, 21, kCit},
        {2012, 9, 22, "秋分の日"},
        {2012, 9, 23, ""},
        {2024, 9, 22, "秋分の日"},
        {2024, 9, 23, kSub},
        {2027, 3, 21, "春分の日"},
        {2027, 3, 22, kSub},
        {2033, 3, 20, "春分の日"},
        {2036, 9, 22, "秋分の日"},
        {2018, 12, 23, "天皇誕生日"}, // last one in December
        {2018, 12, 24, kSub},
        {2019, 12, 23, ""},
        {2019, 2, 23, ""},
        {2015, 8, 11, ""}, // before Mountain Day
        {2010, 1, 1, "元日"},
        {2010, 1, 2, ""},
        {2034, 1, 2, kSub},
        {2025, 12, 31, ""},
        {2028, 6, 15, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(c.y, c.m, c.d), c.name) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(ShippedHolidays, NothingOutsideTheCoveredYearsAndDays) {
    // The covered years are 2001 to 2037. Both outer years are asked for 1 January, which is a
    // holiday in every listed year, so an empty answer there comes from the range and not from an
    // ordinary working day. The other rows step just past each end of the month and day ranges.
    for (const auto& [y, m, d] : std::vector<std::tuple<int, int, int>>{{2000, 1, 1},
                                                                        {2038, 1, 1},
                                                                        {2001, 0, 1},
                                                                        {2001, 13, 1},
                                                                        {2001, 1, 0},
                                                                        {2001, 1, 32}}) {
        EXPECT_EQ(NameOf(y, m, d), "") << y << "-" << m << "-" << d;
    }
}

} // namespace
