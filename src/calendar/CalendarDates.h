// Date arithmetic of the calendar drawing: month lengths, weekdays and day steps on the civil
// (proleptic Gregorian) calendar, independent of the local time zone, and the texts that follow
// from a date: holiday names, weekday names and kanji digits.
#pragma once

#include "platform/base/CString.h"

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The years the calendar draws at all; others are refused before anything is drawn.
inline constexpr int kCalendarFirstYear = 1900;
inline constexpr int kCalendarLastYear = 9999;

int IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// 0 Sunday .. 6 Saturday.
int WeekdayOf(int year, int month, int day);
// The date that lies days after (or before, when negative) the given one.
CivilDate AddDays(const CivilDate& date, int days);
// Whether the calendar can draw that year and month.
bool IsDrawableMonth(int year, int month);
// Today's year and month on the local clock: {0, 0} when the clock cannot be read.
CivilDate CurrentLocalMonth();

// 1 and the holiday's name when the date is a public holiday, else 0.
int GetCalendarHolidayName(int year, int month, int day, CString& name);
int IsCalendarHoliday(int year, int month, int day);

// The seven names of a weekday label set (1..16), Sunday first; empty for set 0 and others.
CString WeekdayName(int set, int weekday);

// Half-width characters become full-width, then the full-width digits become kanji numerals.
void ToKanjiDigits(CString& s);
