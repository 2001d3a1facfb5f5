/*
 * Lays out, hit-tests and paints a month as 7 x 7 equal cells, with the weekday labels in row 0
 * and the days in the six rows below. ScheduleMonthLayout is the shared geometry: DayAt inverts
 * the placement that PaintScheduleMonth uses, so the two must change together. Painting asks
 * ScheduleDayColour for the colour of each number and the schedule's FindEntry for the
 * illustration and memo.
 */
#include "calendar/ScheduleMonthGrid.h"

#include "calendar/CalendarDates.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/VxCalendarParts.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

namespace {

// A COLORREF keeps red in its lowest byte and blue in its third, so these values read as 0xBBGGRR.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kHeader = 0xC0FFC0;
constexpr COLORREF kCurrentDay = 0xFFC0C0;
constexpr COLORREF kWhite = 0xFFFFFF;

const char* const kWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

// A weekday kept off every week: 2 Monday .. 7 Saturday, 8 Sunday.
int WeekdayOfDayOff(int dayOff) {
    // The result uses the numbering of WeekdayOf, where Sunday is 0: code 2 gives 1, code 7 gives
    // 6 and code 8 gives 7 % 7 = 0.
    return (dayOff - 1) % 7;
}

bool IsWeekdayOff(const CScheduleDataArray& schedule, int month, int weekday) {
    // An entry that is off on its own date only is left out here; ScheduleDayColour tests that
    // case separately, for the exact date.
    return std::any_of(schedule.entries.begin(), schedule.entries.end(), [&](const auto& entry) {
        return entry->month == month && entry->dayOff > CScheduleData::kDayOffThisDate &&
               entry->dayOff <= CScheduleData::kDayOffLast &&
               WeekdayOfDayOff(entry->dayOff) == weekday;
    });
}

void SelectGothic(CDC& dc, CFont& font, int height, bool bold) {
    font.CreateFont(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                    SHIFTJIS_CHARSET, 0, 0, 0, 0, SJ("ＭＳ ゴシック"));
    dc.SelectObject(&font);
}

} // namespace

ScheduleMonthLayout::ScheduleMonthLayout(const CRect& area) {
    CRect inner = area;
    inner.DeflateRect(3, 3);
    // Whole-pixel cells can leave up to 6 pixels over, which are split between both sides: an
    // inner width of 200 gives cells of 28 and a left margin of (200 - 196) / 2 = 2.
    cellWidth = std::max(0, inner.Width() / 7);
    cellHeight = std::max(0, inner.Height() / 7);
    left = inner.left + (inner.Width() - cellWidth * 7) / 2;
    top = inner.top + (inner.Height() - cellHeight * 7) / 2;
}

CRect ScheduleMonthLayout::Cell(int row, int column) const {
    const int x = left + column * cellWidth;
    const int y = top + row * cellHeight;
    return CRect(x, y, x + cellWidth, y + cellHeight);
}

int ScheduleMonthLayout::DayAt(CPoint point, int year, int month) const {
    // An area too small for the grid has cells of size 0, which must be caught before the
    // divisions below.
    if (cellWidth <= 0 || cellHeight <= 0 || point.x < left || point.y < top) {
        return 0;
    }
    const int column = (point.x - left) / cellWidth;
    const int row = (point.y - top) / cellHeight;
    if (column >= 7 || row < 1 || row >= 7) {
        return 0;
    }
    // Row 1 starts on a Sunday, so the weekday of the 1st is subtracted: when the 1st is a
    // Wednesday (3), row 2, column 0 gives 7 + 0 - 3 + 1 = 5. Cells before the 1st come out as 0
    // or less and cells after the last day exceed the month; both return 0.
    const int day = (row - 1) * 7 + column - WeekdayOf(year, month, 1) + 1;
    return day >= 1 && day <= DaysInMonth(year, month) ? day : 0;
}

COLORREF ScheduleDayColour(const CScheduleDataArray& schedule, int year, int month, int day) {
    const int weekday = WeekdayOf(year, month, day);
    const CScheduleData* entry = schedule.FindEntry(year, month, day);
    // The red cases are tested before Saturday, so a Saturday that is a holiday or a day off is
    // red, not blue.
    if (weekday == 0 || (entry != nullptr && entry->dayOff == CScheduleData::kDayOffThisDate) ||
        IsWeekdayOff(schedule, month, weekday) || IsCalendarHoliday(year, month, day)) {
        return kRed;
    }
    return weekday == 6 ? kBlue : kBlack;
}

void PaintScheduleMonth(CDC& dc, const CRect& area, const CScheduleDataArray& schedule, int year,
                        int month, int currentDay) {
    const int saved = dc.SaveDC();
    CRect face = area;
    face.DeflateRect(1, 1);
    dc.FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
    const ScheduleMonthLayout layout(area);
    const int unit = std::min(layout.cellWidth, layout.cellHeight);
    dc.SetBkMode(TRANSPARENT);

    CFont headerFont;
    SelectGothic(dc, headerFont, unit / 2, true);
    for (int column = 0; column < 7; ++column) {
        CRect cell = layout.Cell(0, column);
        dc.FillSolidRect(&cell, kHeader);
        dc.SetTextColor(column == 0 ? kRed : column == 6 ? kBlue : kBlack);
        dc.DrawText(SJ(kWeekdays[column]), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    CFont dayFont;
    SelectGothic(dc, dayFont, unit / 3, true);
    const int first = WeekdayOf(year, month, 1);
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        // Counts cells from the Sunday of the first week: with the 1st on a Wednesday, day 5 has
        // index 7 and falls in row 2, column 0.
        const int index = first + day - 1;
        CRect cell = layout.Cell(1 + index / 7, index % 7);
        dc.FillSolidRect(&cell, day == currentDay ? kCurrentDay : kWhite);
        cell.DeflateRect(2, 2);
        CString number;
        number.Format("%2d", day);
        dc.SetTextColor(ScheduleDayColour(schedule, year, month, day));
        dc.SelectObject(&dayFont);
        dc.DrawText(number, &cell, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        const CScheduleData* entry = schedule.FindEntry(year, month, day);
        if (entry == nullptr) {
            continue;
        }
        const int midX = cell.left + cell.Width() / 2;
        const int midY = cell.top + cell.Height() / 2;
        // The illustration takes the upper right quarter of the cell, beside the number, and the
        // memo gets the lower half.
        CVxCalendarParts::DrawScheduleMark(&dc, CRect(midX, cell.top, cell.right, midY),
                                           entry->mark.get());
        if (!entry->memo.IsEmpty()) {
            // A half-width character of this font is half as wide as the font is high, so the
            // height is twice the width available per unit of length: a cell of 56 and a memo of
            // length 16 give 56 / 16 * 2 = 6. The result is capped at a third of the cell unit and
            // never goes below 4.
            const int fitted = layout.cellWidth / entry->memo.GetLength() * 2;
            CFont memoFont;
            SelectGothic(dc, memoFont, std::max(4, std::min(unit / 3, fitted)), false);
            dc.SetTextColor(kBlack);
            CRect lower(cell.left, midY, cell.right, cell.bottom);
            dc.DrawText(entry->memo, &lower, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            // memoFont is destroyed at the end of this block, so it must not stay selected.
            dc.SelectObject(&dayFont);
        }
    }

    // The lines come last because the cell fills would paint over them.
    CPen black(PS_SOLID, 1, kBlack);
    dc.SelectObject(&black);
    const int right = layout.left + layout.cellWidth * 7;
    const int bottom = layout.top + layout.cellHeight * 7;
    for (int i = 0; i <= 7; ++i) {
        const int y = layout.top + i * layout.cellHeight;
        dc.MoveTo(layout.left, y);
        dc.LineTo(right, y);
        const int x = layout.left + i * layout.cellWidth;
        dc.MoveTo(x, layout.top);
        dc.LineTo(x, bottom);
    }
    // Deselects the local fonts and the pen while they still exist, before their destructors run.
    dc.RestoreDC(saved);
}
