// Where the month grid and the row and column layouts put their days.
#include "calendar/CalendarCells.h"
#include "calendar/MonthGridLayout.h"
#include "calendar/VxCalendarParts.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The 700 by 700 frame makes every column and row 100 pixels, since the height is shared by one
// label row and up to six weeks. Build's result is dropped here, so a month it refuses comes back
// as a layout without cells.
CMonthGridLayout Grid(int year, int month, int fiveWeeks, int mondayFirst = 0) {
    CalendarStyleBlock style;
    style.year = year;
    style.month = month;
    style.mondayFirst = mondayFirst;
    CalendarStyle3Block style3;
    style3.fiveWeeks = fiveWeeks;
    CMonthGridLayout layout;
    layout.Build(style, style3, RECT{0, 0, 700, 700});
    return layout;
}

// The month is compared as well as the day because the grid also holds days of the neighbouring
// months. Only a cell's own date is searched, so a day folded into another cell's below gives
// nullptr. The pointer refers into g.cells and is good only while that layout lives unchanged.
const MonthGridCell* CellOf(const CMonthGridLayout& g, int month, int day) {
    for (const MonthGridCell& c : g.cells) {
        if (c.date.month == month && c.date.day == day) {
            return &c;
        }
    }
    return nullptr;
}

// A refused range is reported as a failure here, but the function still returns, so the caller's
// own checks run on whatever range then holds.
calendar_cells::DayRange Range(int year, int month, int rangeKind, int startDay = 1) {
    CalendarStyleBlock style;
    style.year = year;
    style.month = month;
    style.rangeKind = rangeKind;
    style.startDay = startDay;
    calendar_cells::DayRange range;
    EXPECT_TRUE(calendar_cells::GetDayRange(style, range));
    return range;
}

// February 2015 in that layout, on no background of its own.
CVxCalendarParts February2015(int layoutKind) {
    // Switching the fill off leaves undrawn places in the white of the canvas, which the pixel
    // tests below use to tell drawn from empty.
    CVxCalendarParts part;
    part.style.layoutKind = layoutKind;
    part.style.year = 2015;
    part.style.month = 2;
    part.fill.type = 0;
    return part;
}

} // namespace

TEST(MonthGridLayout, AMonthTakesFourFiveOrSixWeeksOfSevenColumns) {
    // February 2015 starts on a Sunday: four rows, the frame's lowest sevenths stay free.
    const CMonthGridLayout february = Grid(2015, 2, 0);
    EXPECT_EQ(february.weeks, 4);
    EXPECT_EQ(february.rows, 4);
    // An assertion that ends the test is needed here, because front() and back() on an empty
    // vector are undefined.
    ASSERT_EQ(february.cells.size(), 28u);
    EXPECT_EQ(february.cells.front().date.day, 1);
    EXPECT_EQ(february.cells.back().date.day, 28);
    EXPECT_EQ(february.cells.back().rect.bottom, 100 + 4 * 100);
    // May 2019 starts on a Wednesday: April's last days fill the first row.
    const CMonthGridLayout may = Grid(2019, 5, 0);
    // The offset counts the cells before the 1st: with Sunday as column 0, Wednesday is column 3,
    // so 28, 29 and 30 April come first. 3 + 31 = 34 cells then need five weeks.
    EXPECT_EQ(may.offset, 3);
    EXPECT_EQ(may.cells.front().date.month, 4);
    EXPECT_EQ(may.cells.front().date.day, 28);
    EXPECT_EQ(may.weeks, 5);
    // Monday first moves the Sunday column to the end.
    const CMonthGridLayout monday = Grid(2019, 5, 0, 1);
    // With Monday as column 0 the same Wednesday is column 2. 5 May 2019 is a Sunday and therefore
    // lands in column 6.
    EXPECT_EQ(monday.offset, 2);
    EXPECT_EQ(monday.sundayCol, 6);
    EXPECT_EQ(monday.saturdayCol, 5);
    EXPECT_EQ(CellOf(monday, 5, 5)->column, 6);
}

TEST(MonthGridLayout, FiveWeeksFoldsTheSixthRowIntoTheFifth) {
    // August 2015 starts on a Saturday and takes six weeks.
    const CMonthGridLayout august = Grid(2015, 8, 1);
    // An offset of 6 and 31 days make 37 cells, two more than five weeks hold. weeks keeps the
    // number the month needs, while rows is the number drawn, so the two differ only through the
    // folding.
    EXPECT_EQ(august.weeks, 6);
    EXPECT_EQ(august.rows, 5);
    ASSERT_EQ(august.cells.size(), 35u);
    const MonthGridCell* the23rd = CellOf(august, 8, 23);
    const MonthGridCell* the24th = CellOf(august, 8, 24);
    ASSERT_NE(the23rd, nullptr);
    ASSERT_NE(the24th, nullptr);
    // Rows count from 0. The 23rd has index 6 + 22 = 28, the first cell of row 4, and the 30th
    // would have index 35, directly beneath it.
    EXPECT_EQ(the23rd->row, 4);
    EXPECT_TRUE(the23rd->shared);
    EXPECT_EQ(the23rd->below.day, 30);
    EXPECT_TRUE(the24th->shared);
    EXPECT_EQ(the24th->below.day, 31);
    // Only the 30th and 31st spill over, so the 25th has no day of August beneath it and keeps its
    // cell to itself.
    EXPECT_FALSE(CellOf(august, 8, 25)->shared);
    EXPECT_EQ(CellOf(august, 8, 29)->row, 4);
    EXPECT_EQ(CellOf(august, 8, 30), nullptr);
    // Without the option the sixth row is drawn.
    EXPECT_EQ(Grid(2015, 8, 0).cells.size(), 42u);
}

TEST(MonthGridLayout, AMonthThatCannotBeShownHasNoCells) {
    // December 1899 has a valid month, so that pair tests the lower limit of the year alone. The
    // others cover a year of zero and months on both sides of 1 to 12.
    for (const auto& [year, month] : {std::pair{0, 5}, {2019, 13}, {2019, 0}, {1899, 12}}) {
        CalendarStyleBlock style;
        style.year = year;
        style.month = month;
        CMonthGridLayout layout;
        EXPECT_FALSE(layout.Build(style, CalendarStyle3Block{}, RECT{0, 0, 700, 700}));
        EXPECT_TRUE(layout.cells.empty());
    }
}

TEST(DayRange, RangesOfTheRowAndColumnLayouts) {
    // drawn counts the days that exist and cells the places the length is divided into. February
    // keeps 31 places, so its days are as wide as those of a long month.
    const calendar_cells::DayRange whole = Range(2015, 2, 0);
    EXPECT_EQ(whole.drawn, 28);
    EXPECT_EQ(whole.cells, 31);
    const calendar_cells::DayRange firstHalf = Range(2015, 2, 1);
    EXPECT_EQ(firstHalf.drawn, 16);
    EXPECT_EQ(firstHalf.cells, 16);
    // The second half starts on the 17th, which leaves 28 - 16 = 12 days for this February.
    const calendar_cells::DayRange secondHalf = Range(2015, 2, 2);
    EXPECT_EQ(secondHalf.first.day, 17);
    EXPECT_EQ(secondHalf.drawn, 12);
    // The 4th of February 2015 is a Wednesday: its week starts on Sunday the 1st.
    const calendar_cells::DayRange week = Range(2015, 2, 3, 4);
    EXPECT_EQ(week.first.month, 2);
    EXPECT_EQ(week.first.day, 1);
    EXPECT_EQ(week.drawn, 7);
    EXPECT_EQ(week.cells, 7);
    // A week can start in the month before.
    const calendar_cells::DayRange before = Range(2019, 5, 3, 2);
    EXPECT_EQ(before.first.month, 4);
    EXPECT_EQ(before.first.day, 28);
    // A start day past the month's end (kept from a longer month) takes the month's last week.
    const calendar_cells::DayRange past = Range(2015, 2, 3, 31);
    EXPECT_EQ(past.first.day, 22);
    const calendar_cells::DayRange zero = Range(2015, 2, 3, 0);
    EXPECT_EQ(zero.first.day, 1);
}

TEST(CalendarCells, OldCalendarDatesAndNumbers) {
    DayNames names;
    names.oldMonth = 12;
    names.oldDay = 5;
    // The flag chooses kanji numerals, written digit by digit: 12 becomes 一二, not 十二. Without it
    // the date has Arabic digits and a slash.
    EXPECT_EQ(calendar_cells::OldCalendarText(names, true), "旧一二・五"_sj);
    EXPECT_EQ(calendar_cells::OldCalendarText(names, false), "旧12/5"_sj);
    EXPECT_TRUE(calendar_cells::OldCalendarText(DayNames{}, false).IsEmpty());
    EXPECT_EQ(calendar_cells::DateText(5, true), CString(" 5"));
    EXPECT_EQ(calendar_cells::DateText(5, false), CString("5"));
    // A stored 150 takes 60 of 110, while the small value 10 takes the full 110: small numbers are
    // read on a different scale.
    EXPECT_EQ(calendar_cells::TextSize(150, 110), 60);
    EXPECT_EQ(calendar_cells::TextSize(10, 110), 110);
}

TEST(CalendarDrawing, AMonthThatCannotBeShownDrawsNothing) {
    for (int layout : {0, 1, 2}) {
        for (const auto& [year, month] : {std::pair{0, 5}, {2019, 13}}) {
            MemoryCanvas canvas(210, 210);
            CVxCalendarParts part;
            part.style.layoutKind = layout;
            part.style.year = year;
            part.style.month = month;
            // A black fill would show at the centre pixel if even the background were painted, so
            // white there means that nothing was drawn.
            part.fill.type = 1;
            part.fill.colour1 = RGB(0, 0, 0);
            part.DrawLayout(&canvas.dc, 0, 0, 210, 210, 3);
            EXPECT_EQ(canvas.At(105, 105), RGB(255, 255, 255)) << layout;
        }
    }
}

TEST(CalendarDrawing, TheGridBackgroundCoversSixRowsAndTheCellsOnlyTheWeeksOfTheMonth) {
    MemoryCanvas canvas(700, 700);
    CVxCalendarParts part = February2015(0);
    part.style.weekdayFormat = 0;
    part.style.dateBackKind = 1;
    part.style.dateBackColour1 = RGB(200, 0, 0);
    part.DrawLayout(&canvas.dc, 0, 0, 700, 700, 1);
    // The label row stays free, four rows of cells follow, the last two sevenths stay empty.
    EXPECT_EQ(canvas.At(350, 50), RGB(255, 255, 255));
    // Row r of the cells spans 100 + 100r to 200 + 100r, so y = 150 and 450 lie in the first and
    // fourth week, and 550 just below the last one.
    EXPECT_EQ(canvas.At(350, 150), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(350, 450), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(350, 550), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(350, 650), RGB(255, 255, 255));
}

TEST(CalendarDrawing, TheRowBackgroundStopsAfterTheLastDayDrawn) {
    MemoryCanvas canvas(310, 100);
    CVxCalendarParts part = February2015(1);
    part.fill.type = 1;
    part.fill.colour1 = RGB(0, 120, 0);
    part.DrawLayout(&canvas.dc, 0, 0, 310, 100, 1);
    // 31 cells of 10: February fills 28 of them.
    EXPECT_EQ(canvas.At(275, 50), RGB(0, 120, 0));
    // x = 275 lies in the 28th cell, 270 to 280, and x = 285 in the 29th, which has no day in this
    // month.
    EXPECT_EQ(canvas.At(285, 50), RGB(255, 255, 255));
}

TEST(CalendarDrawing, OddDaysOfAColumnTakeTheSecondBackground) {
    CVxCalendarParts part = February2015(2);
    // One week gives seven places, so the 700 pixels of height divide evenly and each sample below
    // sits in the middle of a day.
    part.style.rangeKind = 3;
    part.style.weekdayFormat = 0;
    part.style.dateBackKind = 2;
    part.style.dateBackColour1 = RGB(0, 0, 200);
    part.style.dateBackColour2 = RGB(200, 0, 0);
    MemoryCanvas column(100, 700);
    part.DrawLayout(&column.dc, 0, 0, 100, 700, 1);
    // Seven rows of 100: the 1st, 3rd, ... in the second colour.
    EXPECT_EQ(column.At(50, 50), RGB(200, 0, 0));
    EXPECT_EQ(column.At(50, 150), RGB(0, 0, 200));
    EXPECT_EQ(column.At(50, 250), RGB(200, 0, 0));
}

TEST(CalendarDrawing, FarOffStoredSizesAndRowHeightsDrawWithoutOverflow) {
    // No pixel is compared in this loop; each layout only has to get through the drawing. The
    // sizes are so near the int limit that even doubling 2000000000 would exceed it.
    for (int layout : {0, 1, 2}) {
        MemoryCanvas canvas(210, 210);
        CVxCalendarParts part = February2015(layout);
        part.style3.weekdayRowHeight = -359367967;
        part.style3.dateRowHeight = 2000000000;
        part.style.dateSize = 2000000000;
        part.style.weekdaySize = -2000000000;
        part.DrawLayout(&canvas.dc, 0, 0, 210, 210, 3);
    }
    CMonthGridLayout layout;
    CalendarStyleBlock style;
    style.year = 2015;
    style.month = 2;
    CalendarStyle3Block style3;
    style3.dateRowHeight = 2000000000;
    ASSERT_TRUE(layout.Build(style, style3, RECT{0, 0, 700, 700}));
    // The stored height is cut down instead of being refused: Build succeeds and rowH is 1000, ten
    // times an even seventh of the frame.
    EXPECT_EQ(layout.rowH, 1000);
}
