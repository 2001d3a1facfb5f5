// Where the month grid puts its weekday labels and its days: the sizes of one drawing and, for
// every cell drawn, its date, its place and whether it also shows the date a week later.
#pragma once

#include "calendar/CalendarDates.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

struct CalendarStyleBlock;
struct CalendarStyle3Block;

struct MonthGridCell {
    int index = 0; // 0 .. weeks x 7 - 1
    int row = 0;
    int column = 0;
    CivilDate date;
    // A cell of the fifth row of a five-week grid whose date a week later lies in the month
    // shows that date too.
    bool shared = false;
    CivilDate below;
    RECT rect{};
};

class CMonthGridLayout {
public:
    // False, with no cells, for a month the calendar cannot draw.
    bool Build(const CalendarStyleBlock& style, const CalendarStyle3Block& style3,
               const RECT& frame);

    int unit = 0;    // a seventh of the frame's height, whatever the number of weeks
    int colW = 0;    // a seventh of its width
    int headerH = 0; // the weekday label row
    int rowH = 0;
    int offset = 0; // the 1st's column
    int weeks = 0;  // 4, 5 or 6
    int rows = 0;   // the rows drawn
    int sundayCol = 0;
    int saturdayCol = 6;
    int gridRight = 0;
    std::vector<MonthGridCell> cells;
};
