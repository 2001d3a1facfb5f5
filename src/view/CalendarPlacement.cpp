/*
 * Computes the grid size, start dates and positions for a set of calendars. The functions keep no
 * state; the columns, rows and size from ChooseCalendarGrid fit the parameters of
 * CalendarGridOffset.
 */
#include "view/CalendarPlacement.h"

#include "calendar/CalendarDates.h"

#include <algorithm>

CalendarGrid ChooseCalendarGrid(int n, double width, double height) {
    const double cap = std::min(width, height) / 2.0;
    if (n <= 1) {
        return {1, 1, cap};
    }
    CalendarGrid best{1, n, 0.0};
    double bestSide = -1.0;
    // For 4 calendars in 100 x 100 the sides are 20, 40, then 26.7, which stops the search at 2 x
    // 2 with size 36.
    for (int c = 1; c <= n; ++c) {
        const int r = (n - 1) / c + 1;
        const double side = std::min(width * 0.8 / c, height * 0.8 / r);
        if (side < bestSide) {
            break;
        }
        bestSide = side;
        best.columns = c;
        best.rows = r;
    }
    best.size = std::min(bestSide * 0.9, cap);
    return best;
}

namespace {

void AddMonths(CalendarStart& s, int months) {
    const int total = s.year * 12 + (s.month - 1) + months;
    s.year = total / 12;
    s.month = total % 12 + 1;
}

} // namespace

bool StepCalendarStart(const CalendarStart& first, int k, CalendarStart& out) {
    out = first;
    switch (first.kind) {
    case 1:
        // Kinds 1 and 2 alternate, and the month advances on each return to kind 1: from kind 1, k
        // = 3 gives the next month with kind 2.
        AddMonths(out, k / 2);
        out.kind = k % 2 != 0 ? 2 : 1;
        return true;
    case 2:
        AddMonths(out, (k + 1) / 2);
        out.kind = k % 2 != 0 ? 1 : 2;
        return true;
    case 3: {
        if (first.year < kCalendarFirstYear || first.year > kCalendarLastYear || first.day < 1 ||
            first.day > DaysInMonth(first.year, first.month)) {
            return false;
        }
        const CivilDate date = AddDays({first.year, first.month, first.day}, 7 * k);
        out.year = date.year;
        out.month = date.month;
        out.day = date.day;
        return true;
    }
    default:
        AddMonths(out, k);
        return true;
    }
}

DPoint CalendarGridOffset(int a, int columns, int rows, double s) {
    // Dividing by 0.9 recovers the grid square from the calendar size; cells fill row by row.
    const double pitch = s / 0.9;
    return {0.05 * s - 0.5 * pitch * columns + pitch * (a % columns),
            0.05 * s - 0.5 * pitch * rows + pitch * (a / columns)};
}
