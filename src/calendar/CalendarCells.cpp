/*
 * Gathers what a layout needs to draw one day cell and leaves the drawing order to its callers.
 * GetDayRange picks the dates, LookUpDay collects the facts of one date, and the colour functions
 * turn those facts into a colour by a fixed priority. The rest are small geometry, font and text
 * helpers. The drawing helpers use the pen and font currently in the context and keep no state of
 * their own.
 */
#include "calendar/CalendarCells.h"

#include "calendar/ScheduleDataArray.h"
#include "calendar/VxGetsurei.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <algorithm>

namespace calendar_cells {

// Settings below 100 count elevenths of the base from 0, others run from 100 to 200. With a base
// of 22, settings 10 and 200 both give 22, and 100 gives 10 * 22 / 110 = 2. A negative result
// becomes 0, so callers must expect a zero size.
int TextSize(int setting, int base) {
    // Stored settings are taken in 64 bits: a damaged one gives a useless size, not overflow.
    const long long s = setting;
    const long long size = s < 100 ? (s + 1) * base / 11 : (s - 90) * base / 110;
    return static_cast<int>(std::clamp<long long>(size, 0, 1 << 20));
}

UINT AnchorFlags(int anchor) {
    static constexpr UINT vertical[3] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    static constexpr UINT horizontal[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // Checked before it indexes the tables; a bad anchor falls back to top left. Anchor 7 gives
    // bottom (7 / 3 = 2) and centre (7 % 3 = 1).
    const int a = anchor < 0 || anchor > 8 ? 0 : anchor;
    return DT_SINGLELINE | DT_NOPREFIX | vertical[a / 3] | horizontal[a % 3];
}

// Negative amounts enlarge the rectangle.
RECT Shrink(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

// The former font is not handed back, so the caller must save it if it is needed, and must
// deselect this one before destroying it.
void SelectIfMade(CDC* dc, CFont& font) {
    if (font.GetSafeHandle() != nullptr) {
        dc->SelectObject(&font);
    }
}

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// LineTo leaves out its end pixel, but the next line starts there, so the closed path has no gaps
// at the corners. The lines run on r.right and r.bottom themselves.
void Frame(CDC* dc, const RECT& r) {
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
}

RECT BoxInCell(const RECT& cell, const ItemBox& box) {
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    return RECT{cell.left + MulDiv(width, box.left, 1000), cell.top + MulDiv(height, box.top, 1000),
                cell.left + MulDiv(width, box.right, 1000),
                cell.top + MulDiv(height, box.bottom, 1000)};
}

// The range is left untouched when the month is refused. Cells may exceed drawn, which keeps the
// cell size equal from month to month.
bool GetDayRange(const CalendarStyleBlock& style, DayRange& range) {
    const int year = style.year;
    const int month = style.month;
    if (!IsDrawableMonth(year, month)) {
        return false;
    }
    const int days = DaysInMonth(year, month);
    range.first = CivilDate{year, month, 1};
    range.drawn = days;
    range.cells = 31;
    switch (style.rangeKind) {
    case 1:
        range.drawn = 16;
        range.cells = 16;
        break;
    case 2:
        range.first.day = 17;
        // The second half has 12 days in a 28-day month and 15 in a 31-day one, but is still
        // divided into 16 cells like the first half.
        range.drawn = days - 16;
        range.cells = 16;
        break;
    case 3: {
        // A start past the month's end (the 31st kept from a longer month) starts the week of
        // the month's last day.
        const int start = std::clamp(style.startDay, 1, days);
        // Steps back to the Sunday of that week, which may lie in the month before: a start on the
        // 1st that is a Wednesday goes back three days.
        range.first = AddDays(CivilDate{year, month, start}, -WeekdayOf(year, month, start));
        range.drawn = 7;
        range.cells = 7;
        break;
    }
    default:
        break;
    }
    return true;
}

DayFacts LookUpDay(const CivilDate& date, int year, int month, const CScheduleDataArray* schedule) {
    DayFacts day;
    day.date = date;
    day.inMonth = date.year == year && date.month == month;
    day.holiday = GetCalendarHolidayName(date.year, date.month, date.day, day.holidayName) != 0;
    if (schedule != nullptr) {
        // Stays null without a schedule. The pointer is borrowed and is not freed here.
        day.entry = schedule->FindEntry(date.year, date.month, date.day);
    }
    CVxCalendarParts::GetDayNames(date.year, date.month, date.day, day.names);
    int picture = 0;
    day.moonAge = CVxGetsurei().GetMoonAge(date.year, date.month, date.day, &picture, 0, 12, 0, 1);
    // A negative age means there is none, so whatever picture number came back is dropped.
    day.moonPicture = day.moonAge >= 0.0 ? picture : 0;
    return day;
}

CString OldCalendarText(const DayNames& names, bool vertical) {
    if (names.oldMonth == 0) {
        return CString();
    }
    CString text;
    if (vertical) {
        text.Format("%d・%d"_sj.c_str(), names.oldMonth, names.oldDay);
        text = "旧"_sj + text;
        // Runs after the prefix is added and changes digit by digit, so 12 becomes 一二 and not 十二.
        ToKanjiDigits(text);
    } else {
        text.Format("%d/%d", names.oldMonth, names.oldDay);
        text = "旧"_sj + text;
    }
    return text;
}

CString DateText(int day, bool twoDigits) {
    CString text;
    // Padding with a space gives 5 and 15 the same number of characters.
    text.Format(twoDigits ? "%2d" : "%d", day);
    return text;
}

// The first match wins, so the order is the rule: a holiday on a Sunday takes the holiday colour,
// and a day off overrides both.
COLORREF DateColour(const CVxCalendarParts& part, const DayFacts& day, bool weeklyDayOff,
                    bool sunday, bool saturday) {
    if ((day.entry != nullptr && day.entry->dayOff == CScheduleData::kDayOffThisDate) ||
        weeklyDayOff) {
        return part.style2.dateDayOffColour;
    }
    if (day.holiday) {
        return part.style2.dateHolidayColour;
    }
    if (sunday) {
        return part.style.dateSundayColour;
    }
    if (saturday) {
        return part.style.dateSaturdayColour;
    }
    return part.style.dateColour;
}

// Keeps the same priority as DateColour but has its own set of colours, and derives Sunday and
// Saturday from the weekday number.
COLORREF WeekdayLabelColour(const CVxCalendarParts& part, const DayFacts& day, bool weeklyDayOff,
                            int weekday) {
    if ((day.entry != nullptr && day.entry->dayOff == CScheduleData::kDayOffThisDate) ||
        weeklyDayOff) {
        return part.style2.weekdayDayOffColour;
    }
    if (day.holiday) {
        return part.style2.weekdayHolidayColour;
    }
    if (weekday == 0) {
        return part.style.weekdaySundayColour;
    }
    if (weekday == 6) {
        return part.style.weekdaySaturdayColour;
    }
    return part.style.weekdayColour;
}

} // namespace calendar_cells
