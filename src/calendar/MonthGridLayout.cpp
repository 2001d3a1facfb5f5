/*
 * Works out the geometry of a month grid before anything is drawn. Sizes come first, then the
 * column of the 1st and the number of weeks, and from these the cells are filled row by row,
 * starting with the days before the 1st. Each call clears the cells of the one before.
 */
#include "calendar/MonthGridLayout.h"

#include "calendar/CalendarBlocks.h"
#include "platform/base/MulDiv.h"

#include <algorithm>

bool CMonthGridLayout::Build(const CalendarStyleBlock& style, const CalendarStyle3Block& style3,
                             const RECT& frame) {
    cells.clear();
    const int year = style.year;
    const int month = style.month;
    if (!IsDrawableMonth(year, month)) {
        return false;
    }
    unit = (frame.bottom - frame.top) / 7;
    colW = (frame.right - frame.left) / 7;
    // A stored part may hold any percentage: rows beyond ten sevenths lie far off the frame.
    headerH = MulDiv(unit, std::clamp(style3.weekdayRowHeight, 0, kMaxRowPercent), 100);
    rowH = MulDiv(unit, std::clamp(style3.dateRowHeight, 0, kMaxRowPercent), 100);
    const bool mondayFirst = style.mondayFirst != 0;
    const bool fiveWeeks = style3.fiveWeeks != 0;
    offset = WeekdayOf(year, month, 1);
    if (mondayFirst) {
        // Moves Sunday from 0 to 6 and Monday from 1 to 0.
        offset = (offset + 6) % 7;
    }
    // Rounds up to whole weeks: 31 days from column 5 give 42 / 7 = 6, and 28 days from column 0
    // give 34 / 7 = 4.
    weeks = (DaysInMonth(year, month) + offset + 6) / 7;
    rows = fiveWeeks && weeks == 6 ? 5 : weeks;
    sundayCol = mondayFirst ? 6 : 0;
    saturdayCol = mondayFirst ? 5 : 6;
    gridRight = frame.left + 7 * colW;

    const CivilDate first = AddDays(CivilDate{year, month, 1}, -offset);
    for (int k = 0; k < rows * 7; ++k) {
        MonthGridCell cell;
        cell.index = k;
        cell.row = k / 7;
        cell.column = k % 7;
        cell.date = AddDays(first, k);
        cell.below = AddDays(cell.date, 7);
        // Holds only in months of six weeks, whose last row is folded into the fifth.
        cell.shared =
            fiveWeeks && cell.row == 4 && cell.below.year == year && cell.below.month == month;
        const int top = frame.top + headerH + cell.row * rowH;
        cell.rect = RECT{frame.left + cell.column * colW, top,
                         frame.left + (cell.column + 1) * colW, top + rowH};
        cells.push_back(cell);
    }
    return true;
}
