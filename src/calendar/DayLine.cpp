// The row of days ("縦型", the days side by side as tall strips) and the column of days ("横型",
// the days one under the other as wide rows). Both walk the same days; what runs along x in
// one runs along y in the other.
#include "calendar/CalendarCells.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/VxCalendarParts.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

#include <algorithm>

using namespace calendar_cells;

namespace {

// A rectangle in along/across terms, turned into x/y by the axis.
struct Span {
    // Along is the direction in which the days follow one another, across the direction at right
    // angles to it.
    int alongFrom;
    int alongTo;
    int acrossFrom;
    int acrossTo;
};

// With alongX the along pair becomes left and right, otherwise top and bottom. DrawLineItems
// passes the opposite flag, because its texts run across the days.
RECT ToRect(const Span& s, bool alongX) {
    return alongX ? RECT{s.alongFrom, s.acrossFrom, s.alongTo, s.acrossTo}
                  : RECT{s.acrossFrom, s.alongFrom, s.acrossTo, s.alongTo};
}

// These placements draw both parts smaller than their share of the cell, so the text size is taken
// a little smaller too.
bool InsetPlacement(int p) {
    return p == 1 || p >= 8;
}

enum class PartLines { none, sides, rectangle, rightBottom };

// In each of the groups 2 to 4, 5 to 7, 8 to 10 and 11 to 13 the first value lines both parts, the
// second the date part and the third the label part. LabelPartLines must keep the same grouping: 7
// gives none here and a rectangle there.
PartLines DatePartLines(int p) {
    switch (p) {
    case 2:
    case 3:
        return PartLines::sides;
    case 5:
    case 6:
    case 8:
    case 9:
        return PartLines::rectangle;
    case 11:
    case 12:
        return PartLines::rightBottom;
    default:
        return PartLines::none;
    }
}

PartLines LabelPartLines(int p) {
    switch (p) {
    case 2:
    case 4:
        return PartLines::sides;
    case 5:
    case 7:
    case 8:
    case 10:
        return PartLines::rectangle;
    case 11:
    case 13:
        return PartLines::rightBottom;
    default:
        return PartLines::none;
    }
}

} // namespace

void CVxCalendarParts::DrawDayRow(CDC* dc, int left, int top, int right, int bottom, int passMask) {
    DrawDayLine(dc, RECT{left, top, right, bottom}, passMask, true);
}

void CVxCalendarParts::DrawDayColumn(CDC* dc, int left, int top, int right, int bottom,
                                     int passMask) {
    DrawDayLine(dc, RECT{left, top, right, bottom}, passMask, false);
}

// Bit 1 of passMask paints backgrounds and lines, bit 2 the texts and pictures; 3 does both, day
// by day. Without a day range it returns before the device context is touched, so there is nothing
// to restore.
void CVxCalendarParts::DrawDayLine(CDC* dc, const RECT& frame, int passMask, bool alongX) {
    DayRange range;
    if (!GetDayRange(style, range)) {
        return;
    }
    const int year = style.year;
    const int month = style.month;
    const bool backPass = (passMask & 1) != 0;
    const bool textPass = (passMask & 2) != 0;
    const CivilDate first = range.first;
    const int drawn = range.drawn;
    const int cells = range.cells;
    const int alongStart = alongX ? frame.left : frame.top;
    const int length = alongX ? frame.right - frame.left : frame.bottom - frame.top;
    const int acrossStart = alongX ? frame.top : frame.left;
    const int breadth = alongX ? frame.bottom - frame.top : frame.right - frame.left;
    // The division drops the remainder: 700 pixels over 31 cells give 22 each and leave 18 unused
    // at the end. The size follows cells but the loop follows drawn, so drawing fewer days does
    // not widen them.
    const int cellL = length / cells;
    const int placement = style.datePlacement;
    // Base size for text and margins, from the shorter side of the cell. A side of 22 gives 20, or
    // 18 when inset. The multiplication has to come first, as 10 / 12 alone is 0 in integers.
    const int s = std::min(cellL, breadth) * (InsetPlacement(placement) ? 10 : 11) / 12;
    const int wSize = TextSize(style.weekdaySize, s);
    const int dSize = TextSize(style.dateSize, s);

    // The loop selects local fonts and changes colours; RestoreDC at the end undoes this before
    // the font objects are destroyed.
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    CFont dateFont;
    CFont boldFont;
    CFont smallFont;
    CFont weekdayFont;
    CreateItemFont(dc, dateFont, dSize, 2);
    CreateItemFont(dc, boldFont, dSize, 3);
    CreateItemFont(dc, smallFont, dSize / 2, 2);
    CreateItemFont(dc, weekdayFont, wSize, 1);
    CPen datePen(PS_SOLID, style.dateLineWidth, style.dateLineColour);
    CPen* oldPen = dc->SelectObject(&datePen);
    int dayOff[7];
    GetWeeklyDaysOff(dayOff, month);
    // Null both when the schedule is switched off and when no source is installed.
    const CScheduleDataArray* schedule = style.showSchedule ? GetCalendarSchedule() : nullptr;

    if (backPass) {
        DrawBackground(dc, ToRect(Span{alongStart, alongStart + drawn * cellL, acrossStart,
                                       acrossStart + breadth},
                                  alongX));
    }
    // Any other format means no label, and the date part then keeps the whole cell.
    const bool hasLabel = style.weekdayFormat >= 1 && style.weekdayFormat <= 16;
    const bool adjacent = style.showAdjacentMonths != 0;
    for (int i = 0; i < drawn; ++i) {
        const int n = i + 1;
        const CivilDate date = AddDays(first, i);
        const int weekday = WeekdayOf(date.year, date.month, date.day);
        const CString label = hasLabel ? WeekdayName(style.weekdayFormat, weekday) : CString();
        const int from = alongStart + i * cellL;
        const Span cell{from, from + cellL, acrossStart, acrossStart + breadth};
        Span datePart = cell;
        Span labelPart = cell;
        if (hasLabel) {
            int firstSize = 0;
            if (style.weekdayFirst) {
                // Room for the label across the days: in the row one line of text, in the column
                // the label's length at half the text size per unit. Length 2 with wSize 20 and s
                // 20 needs 40.
                const int a = alongX ? wSize + s : label.GetLength() * wSize / 2 + s;
                // The cap of half the breadth comes before the percentage, so a setting above 100
                // can pass the half: a need of 40 in a breadth of 60 is capped to 30, and 150
                // percent makes it 45.
                firstSize = MulDiv(std::min(a, breadth / 2), style3.weekdayRowHeight, 100);
                labelPart.acrossTo = acrossStart + firstSize;
                datePart.acrossFrom = labelPart.acrossTo;
            } else {
                // The date part needs no text length, so both axes use the same size here.
                firstSize = MulDiv(std::min(dSize + s, breadth / 2), style3.dateRowHeight, 100);
                datePart.acrossTo = acrossStart + firstSize;
                labelPart.acrossFrom = datePart.acrossTo;
            }
        }
        RECT dateRect = ToRect(datePart, alongX);
        RECT labelRect = ToRect(labelPart, alongX);
        if (InsetPlacement(placement)) {
            dateRect = Shrink(dateRect, s / 10, s / 10);
            labelRect = Shrink(labelRect, s / 10, s / 10);
        }
        // The colours alternate by position in the line and not by day of the month, so the first
        // cell takes the second colour even when the range starts in mid-month.
        const COLORREF dateBack =
            style.dateBackKind > 1 && n % 2 == 1 ? style.dateBackColour2 : style.dateBackColour1;
        const COLORREF labelBack = style.weekdayBackKind == 2 && n % 2 == 1
                                       ? style.weekdayBackColour2
                                       : style.weekdayBackColour1;
        // The fill comes before the lines, as it would otherwise cover those on the part's edge.
        const auto drawPart = [&](const RECT& r, bool filled, COLORREF colour, PartLines lines) {
            if (filled) {
                dc->FillSolidRect(&r, colour);
            }
            switch (lines) {
            case PartLines::sides:
                if (alongX) {
                    Line(dc, r.left, r.top, r.left, r.bottom);
                    Line(dc, r.right, r.top, r.right, r.bottom);
                } else {
                    // The column's first day gets no line at its top. From the second day on, the
                    // top line falls on the bottom line of the day before.
                    if (i > 0) {
                        Line(dc, r.left, r.top, r.right, r.top);
                    }
                    Line(dc, r.left, r.bottom, r.right, r.bottom);
                }
                break;
            case PartLines::rectangle:
                Frame(dc, r);
                break;
            case PartLines::rightBottom:
                Line(dc, r.right, r.top, r.right, r.bottom);
                Line(dc, r.left, r.bottom, r.right, r.bottom);
                break;
            case PartLines::none:
                break;
            }
        };
        if (backPass) {
            drawPart(dateRect, style.dateBackKind != 0, dateBack, DatePartLines(placement));
            if (hasLabel) {
                drawPart(labelRect, style.weekdayBackKind != 0, labelBack,
                         LabelPartLines(placement));
                // Placement 6 draws no lines for the label part, so the column adds its left edge
                // here. With the weekday first, that is the outer edge of the whole column.
                if (!alongX && placement == 6) {
                    Line(dc, labelRect.left, labelRect.top, labelRect.left, labelRect.bottom);
                }
            }
        }
        // This second margin is for the contents only. It must follow the background pass, which
        // needs the parts at full size for fills and lines.
        dateRect = Shrink(dateRect, s / 12, s / 12);
        labelRect = Shrink(labelRect, s / 12, s / 12);
        const DayFacts day = LookUpDay(date, year, month, schedule);
        // Days of the neighbouring months already have their background by now; they get text and
        // pictures only for range kind 3.
        if (!textPass || (!day.inMonth && style.rangeKind != 3)) {
            continue;
        }
        // The items go into the part farther across the cell: the date part when the label comes
        // first or is absent, otherwise the label part.
        const bool itemsInDate = !hasLabel || style.weekdayFirst;
        const RECT second = itemsInDate ? dateRect : labelRect;

        // The schedule illustration sits in a square at the far end, the moon picture before it.
        if (day.entry != nullptr && day.entry->mark != nullptr) {
            // The side is the part's size along the days, which makes the picture square: a strip
            // 20 wide that ends at y 200 has it from 180 to 200.
            const int side = alongX ? second.right - second.left : second.bottom - second.top;
            const RECT mark =
                alongX ? RECT{second.left, second.bottom - side, second.right, second.bottom}
                       : RECT{second.right - side, second.top, second.right, second.bottom};
            DrawScheduleMark(dc, mark, day.entry->mark.get());
        }
        if (style6.showMoonAge && style6.showMoonImage && day.moonPicture != 0) {
            RECT moon{};
            if (alongX) {
                const int w = second.right - second.left;
                // The mark's square is left free even on days without a mark, so the moons line up
                // from day to day. With s 24, width 20 and bottom 200 the moon lies from 158 to
                // 178.
                const int markTop = second.bottom - w;
                moon = RECT{second.left, markTop - s / 12 - w, second.right, markTop - s / 12};
            } else {
                // The column insets the moon a little and measures its place from the inset edge.
                // A part 22 high ending at x 300, with s 24, puts the moon at 257 to 277, just
                // before the mark's square at 278.
                const RECT inner = Shrink(second, s / 24, s / 24);
                const int h = inner.bottom - inner.top;
                const int end = inner.right - h - s / 10;
                moon = RECT{end - h, inner.top, end, inner.bottom};
            }
            DrawMoonMark(dc, moon, day.moonPicture);
        }

        // The number.
        const bool smallType = !day.inMonth && adjacent && style.adjacentMonthsSmall;
        // Small type wins over bold, so a holiday in a neighbouring month is not emphasised. It
        // also suppresses the line items further down.
        if (smallType) {
            SelectIfMade(dc, smallFont);
        } else if (style.holidaysBold && (weekday == 0 || day.holiday)) {
            SelectIfMade(dc, boldFont);
        } else {
            SelectIfMade(dc, dateFont);
        }
        COLORREF numberColour =
            DateColour(*this, day, dayOff[weekday] != 0, weekday == 0, weekday == 6);
        // Paling is a separate setting from small type and works on the colour already chosen, so
        // a holiday keeps a pale form of its own colour.
        if (!day.inMonth && adjacent && style2.adjacentMonthsPale) {
            numberColour = PaleColor(numberColour);
        }
        dc->SetTextColor(numberColour);
        dc->DrawText(DateText(date.day, style.twoDigitDates != 0), &dateRect,
                     AnchorFlags(style.dateAnchor));

        if (hasLabel) {
            SelectIfMade(dc, weekdayFont);
            dc->SetTextColor(WeekdayLabelColour(*this, day, dayOff[weekday] != 0, weekday));
            dc->DrawText(label, &labelRect, AnchorFlags(style.weekdayAnchor));
        }
        if (!smallType) {
            // The size and anchor of the text sharing the part are passed along, so that the items
            // can start clear of it.
            DrawLineItems(dc, second, day, itemsInDate ? dSize : wSize,
                          itemsInDate ? style.dateAnchor : style.weekdayAnchor, alongX);
        }
    }
    // The pen is a local object and must be out of the device context before it is destroyed.
    dc->SelectObject(oldPen);
    dc->RestoreDC(saved);
}

// Places the items in the space the part's own text leaves free. Each enabled group has its own
// lane, and a lane is used up even when the day has nothing to show in it, so that items keep
// their place from day to day.
void CVxCalendarParts::DrawLineItems(CDC* dc, const RECT& part, const DayFacts& day, int textSize,
                                     int anchor, bool alongX) {
    // Along the part's long direction: y in the strips of the row, x in the rows of the column.
    int f = alongX ? part.top : part.left;
    int e = alongX ? part.bottom : part.right;
    const int a3 = std::clamp(anchor, 0, 8);
    // The anchor counts a three by three grid row by row, so the division gives the vertical place
    // and the remainder the horizontal one. For a part from 100 to 300 and a text size of 20, the
    // free space is 120 to 300, 210 to 300 or 100 to 280.
    switch (alongX ? a3 / 3 : a3 % 3) {
    case 0:
        f += textSize;
        break;
    case 1:
        f = (f + e) / 2 + textSize / 2;
        break;
    default:
        e -= textSize;
        break;
    }
    const int L = e - f;
    const int c = alongX ? part.right - part.left : part.bottom - part.top;
    const int acrossStart = alongX ? part.left : part.top;
    // The distance from lane to lane, a quarter of the part's size along the days.
    const int u = MulDiv(c, 25, 100);
    const int a = f + MulDiv(L, 100, 1000);
    // The short item and the second one share a lane and cannot overlap, as both limits of the
    // first end lie before those of the second start. With f 120, L 200 and u 10, the first runs
    // from 140 to 180 and the second from 200 to 300.
    const int shortEnd = std::min(a + 4 * u, f + MulDiv(L, 400, 1000));
    const int secondStart = std::min(a + 6 * u, f + MulDiv(L, 500, 1000));
    const int longEnd = f + MulDiv(L, 900, 1000);
    int lane = 0;
    // The span runs across the days: along y in the strips of the row, along x in the column.
    const auto draw = [&](int item, int from, int to, const CString& text) {
        const int across = acrossStart + lane * u;
        // An item fills seven eighths of its lane and leaves the rest as a gap: 14 of 16 pixels.
        const Span span{from, to, across, across + MulDiv(u, 70, 80)};
        const char* face = item == kItemMoonAge ? style6.moonAgeFace : style3.itemFaces[item];
        const COLORREF colour =
            item == kItemMoonAge ? style6.moonAgeColour : style3.itemColours[item];
        DrawFittedText(dc, ToRect(span, !alongX), face, colour, alongX, 0, true, text);
    };
    if (style2.showHolidayName) {
        if (day.holiday) {
            draw(kItemHolidayName, a, longEnd, day.holidayName);
        }
        ++lane;
    }
    if (style.showOldCalendar || style.showRokuyo) {
        if (style.showOldCalendar) {
            draw(kItemOldCalendar, a, shortEnd, OldCalendarText(day.names, alongX));
            if (style.showRokuyo) {
                draw(kItemRokuyo, secondStart, longEnd, day.names.rokuyo);
            }
        } else {
            // Without the old calendar date the rokuyo moves up to the first place.
            draw(kItemRokuyo, a, shortEnd, day.names.rokuyo);
        }
        ++lane;
    }
    if (style.showSolarTerm || style3.showZassetsu) {
        // Here the day decides as well as the setting: on a day without a solar term the zassetsu
        // takes the first place.
        if (style.showSolarTerm && !day.names.solarTerm.IsEmpty()) {
            draw(kItemSolarTerm, a, shortEnd, day.names.solarTerm);
            if (style3.showZassetsu) {
                draw(kItemZassetsu, secondStart, longEnd, day.names.zassetsu);
            }
        } else if (style3.showZassetsu) {
            draw(kItemZassetsu, a, shortEnd, day.names.zassetsu);
        }
        ++lane;
    }
    if (style.showSchedule) {
        if (day.entry != nullptr) {
            draw(kItemSchedule, a, longEnd, day.entry->memo);
        }
        ++lane;
    }
    // A negative age means that there is none to show. No lane follows, so none is counted.
    if (style6.showMoonAge && day.moonAge >= 0.0) {
        draw(kItemMoonAge, a, longEnd, FormatMoonAge(day.moonAge, alongX, true));
    }
}
