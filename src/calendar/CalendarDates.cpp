/*
 * Turns civil dates into a running day number and back, which reduces weekdays and day steps to
 * plain integer arithmetic. DaysFromCivil and CivilFromDays are inverses and must be changed
 * together; AddDays and WeekdayOf rest on them. The text functions look up names in fixed tables
 * or, for holidays, ask CHoliday. Only CurrentLocalMonth depends on the clock and time zone.
 */
#include "calendar/CalendarDates.h"

#include "calendar/Holiday.h"
#include "engine/CharacterWidth.h"
#include "platform/base/CodePage.h"

#include <array>
#include <cstring>
#include <ctime>

namespace {

// Days since 1 January 1970 of a civil date (Howard Hinnant's days_from_civil).
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, where plain division would round towards zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    // Days before the month, counted from March = 0: April gives (153 + 2) / 5 = 31 and May (306 +
    // 2) / 5 = 61.
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. 1 January 1970 becomes era 4 and day 135080 within it, and
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives the right year of the
    // era even on its last day.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Turns March-based months back: 0..9 are March to December, 10 and 11 January and February,
    // which then add one to the year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(year), month, day};
}

} // namespace

int IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come first, as month - 1 is the index into the table.
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : lengths[static_cast<size_t>(month - 1)];
}

int WeekdayOf(int year, int month, int day) {
    // 1 January 1970 was a Thursday.
    const long long days = DaysFromCivil(year, month, day);
    // The remainder lies in -6..6 for dates before 1970. Adding 11, which is 4 for Thursday plus
    // 7, keeps it positive: day -1 gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

CivilDate CurrentLocalMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        // The zero date fails IsDrawableMonth, so it cannot pass for a real month.
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CivilDate AddDays(const CivilDate& date, int days) {
    // The day is not checked but simply added, so one past the month's end rolls over into the
    // next month.
    return CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days);
}

bool IsDrawableMonth(int year, int month) {
    return year >= kCalendarFirstYear && year <= kCalendarLastYear && month >= 1 && month <= 12;
}

int GetCalendarHolidayName(int year, int month, int day, CString& name) {
    return CHoliday().GetHolidayName(year, month, day, name);
}

int IsCalendarHoliday(int year, int month, int day) {
    CString ignored;
    return GetCalendarHolidayName(year, month, day, ignored);
}

CString WeekdayName(int set, int weekday) {
    static const std::array<std::array<const char*, 7>, 16> sets = {{
        {"日", "月", "火", "水", "木", "金", "土"},
        {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
        {"S", "M", "T", "W", "T", "F", "S"},
        {"s", "m", "t", "w", "t", "f", "s"},
        {"SU", "MO", "TU", "WE", "TH", "FR", "SA"},
        {"su", "mo", "tu", "we", "th", "fr", "sa"},
        {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"},
        {"sun", "mon", "tue", "wed", "thu", "fri", "sat"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
        {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"日 SUN", "月 MON", "火 TUE", "水 WED", "木 THU", "金 FRI", "土 SAT"},
        {"日･SUN", "月･MON", "火･TUE", "水･WED", "木･THU", "金･FRI", "土･SAT"},
        {"SUN 日", "MON 月", "TUE 火", "WED 水", "THU 木", "FRI 金", "SAT 土"},
        {"SUN･日", "MON･月", "TUE･火", "WED･水", "THU･木", "FRI･金", "SAT･土"},
    }};
    // Sets count from 1 but rows from 0, so set 9 with weekday 0 reads row 8, "Sun". The check
    // guards both indexes.
    if (set < 1 || set > 16 || weekday < 0 || weekday > 6) {
        return CString();
    }
    return SJ(sets[static_cast<size_t>(set - 1)][static_cast<size_t>(weekday)]);
}

void ToKanjiDigits(CString& s) {
    // Has to run first, because the loop below recognises only two-byte digits.
    ToFullWidthKana(s);
    static const std::array<CString, 10> kanji = {"〇"_sj, "一"_sj, "二"_sj, "三"_sj, "四"_sj,
                                                  "五"_sj, "六"_sj, "七"_sj, "八"_sj, "九"_sj};
    static const CString zero = "０"_sj;
    CString out;
    const int length = s.GetLength();
    const char* bytes = s.c_str();
    for (int i = 0; i < length;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Walks by character, not by byte: a trail byte read as the start of a character would
        // garble the text.
        const bool twoBytes = i + 1 < length && cp932::IsLeadByte(lead);
        if (twoBytes && lead == static_cast<unsigned char>(zero[0])) {
            // The full-width digits share a lead byte and have consecutive trail bytes, so the
            // distance from zero is the digit's value.
            const int digit =
                static_cast<unsigned char>(bytes[i + 1]) - static_cast<unsigned char>(zero[1]);
            if (digit >= 0 && digit <= 9) {
                out += kanji[static_cast<size_t>(digit)];
                i += 2;
                continue;
            }
        }
        // Other characters are copied whole; a lead byte left alone at the end goes over as a
        // single byte.
        out += CString(bytes + i, twoBytes ? 2 : 1);
        i += twoBytes ? 2 : 1;
    }
    // Assigned only now, since bytes points into s throughout the loop.
    s = out;
}
