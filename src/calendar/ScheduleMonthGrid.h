// The small month of the schedule dialog: seven columns of weekdays under a header row, the
// current day tinted, red and blue days, and each date's illustration and memo.
#pragma once

#include "platform/base/CRect.h"
#include "platform/gdi/GdiTypes.h"

class CDC;
class CScheduleDataArray;

// The 7 x 7 cells centred in the area less its 3-pixel border.
struct ScheduleMonthLayout {
    explicit ScheduleMonthLayout(const CRect& area);

    CRect Cell(int row, int column) const;
    // The day of the month under the point, or 0 (header, outside, or no day of that month).
    int DayAt(CPoint point, int year, int month) const;

    int left = 0;
    int top = 0;
    int cellWidth = 0;
    int cellHeight = 0;
};

// Red for Sundays, dates off by their entry, weekdays the schedule keeps off in that month (in
// any year) and public holidays; blue for other Saturdays; black otherwise.
COLORREF ScheduleDayColour(const CScheduleDataArray& schedule, int year, int month, int day);

// Draws the month of the current date into the area (its control's rectangle).
void PaintScheduleMonth(CDC& dc, const CRect& area, const CScheduleDataArray& schedule, int year,
                        int month, int currentDay);
