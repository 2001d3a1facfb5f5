// What the month grid and the row and column layouts share about one day cell: the text sizes
// and anchors, the facts of a date (holiday, old-calendar names, schedule entry, moon age) and
// the colour its number takes.
#pragma once

#include "calendar/CalendarDates.h"
#include "calendar/VxCalendarParts.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CFont;
class CScheduleData;
class CScheduleDataArray;

namespace calendar_cells {

// A text size setting (0..10 of older files, else 100..200) applied to a base size.
int TextSize(int setting, int base);
// An anchor 0..8 as single-line text flags: anchor / 3 vertical, anchor % 3 horizontal.
UINT AnchorFlags(int anchor);
RECT Shrink(const RECT& r, int dx, int dy);
// A font that could not be made leaves the context's font.
void SelectIfMade(CDC* dc, CFont& font);
void Line(CDC* dc, int x1, int y1, int x2, int y2);
void Frame(CDC* dc, const RECT& r);
// The box of a per-mille item box inside a cell.
RECT BoxInCell(const RECT& cell, const ItemBox& box);

// The days of the row and column layouts: the first date, how many are drawn and how many cells
// the length is divided into.
struct DayRange {
    CivilDate first;
    int drawn = 0;
    int cells = 31;
};
// False for a month the calendar cannot draw.
bool GetDayRange(const CalendarStyleBlock& style, DayRange& range);

struct DayFacts {
    CivilDate date;
    bool inMonth = false;
    bool holiday = false;
    CString holidayName;
    const CScheduleData* entry = nullptr;
    DayNames names;
    // Negative when the date has no moon age; picture 0 when it has none.
    double moonAge = -1.0;
    int moonPicture = 0;
};
// inMonth tells whether the date lies in that year and month.
DayFacts LookUpDay(const CivilDate& date, int year, int month, const CScheduleDataArray* schedule);

// "旧12/5", or "旧一二・五" for vertical text; empty for a date without old-calendar data.
CString OldCalendarText(const DayNames& names, bool vertical);
CString DateText(int day, bool twoDigits);

// The colour of a date number: days off, then holidays, Sundays, Saturdays, else the plain
// colour.
COLORREF DateColour(const CVxCalendarParts& part, const DayFacts& day, bool weeklyDayOff,
                    bool sunday, bool saturday);
// The colour of a weekday label of the row and column layouts.
COLORREF WeekdayLabelColour(const CVxCalendarParts& part, const DayFacts& day, bool weeklyDayOff,
                            int weekday);

} // namespace calendar_cells
