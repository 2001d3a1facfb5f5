// The month grid: seven columns of days under a row of weekday labels, one row per week.
#include "calendar/CalendarCells.h"
#include "calendar/CalendarSchedule.h"
#include "calendar/MonthGridLayout.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/VxCalendarParts.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

#include <algorithm>

using namespace calendar_cells;

namespace {

// The base size of a cell for a placement: the smaller side, made smaller for the placements
// that inset or underline their cells.
int BaseSize(int placement, int colW, int unit) {
    // The result follows the twelfths taken off the cell sides later on: with colW 140 and unit
    // 120 the smaller side is 120, which gives 100 for placements 1, 6 and 7, 120 for placement 9
    // and 110 for the rest.
    const int s = std::min(colW, unit);
    switch (placement) {
    case 1:
    case 6:
    case 7:
        return s * 10 / 12;
    case 9:
        return s;
    default:
        return s * 11 / 12;
    }
}

// The order of the fields matters: PlacementLines and the date cells fill this with bare braces in
// the order top, bottom, left, right, so swapping two fields would silently move lines to other
// sides.
struct CellLines {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};

// Lines run on r.right and r.bottom themselves. Neighbouring cells that are not inset share these
// coordinates, so the right line of one column falls on the left line of the next.
void DrawLines(CDC* dc, const RECT& r, const CellLines& lines) {
    if (lines.top) {
        Line(dc, r.left, r.top, r.right, r.top);
    }
    if (lines.bottom) {
        Line(dc, r.left, r.bottom, r.right, r.bottom);
    }
    if (lines.left) {
        Line(dc, r.left, r.top, r.left, r.bottom);
    }
    if (lines.right) {
        Line(dc, r.right, r.top, r.right, r.bottom);
    }
}

// The lines of a cell by its placement, the same for the weekday and the date cells; the callers
// put in where the two differ (placements 4 and 9) and draw the underline of placement 8.
CellLines PlacementLines(int placement) {
    // Placements 0, 1, 8 and 9 end in the default with no lines; 8 and 9 get theirs from the
    // callers.
    switch (placement) {
    case 2:
        return CellLines{false, true, false, false};
    case 3:
        return CellLines{false, false, true, true};
    case 4:
        return CellLines{true, true, false, false};
    case 5:
    case 6:
        return CellLines{true, true, true, true};
    case 7:
        return CellLines{false, true, false, true};
    default:
        return CellLines{};
    }
}

// The line of placement 8, which keeps a tenth of the cell's width free at either end.
void UnderlineWithGap(CDC* dc, const RECT& cell, int y) {
    // For a cell from 0 to 100 the line runs from 10 to 90.
    const int inset = (cell.right - cell.left) / 10;
    Line(dc, cell.left + inset, y, cell.right - inset, y);
}

} // namespace

// Lays the month out first, then draws the weekday row and after it the date cells one by one,
// each with its fill and lines before its texts so that the texts stay on top. Bit 1 of passMask
// asks for backgrounds and lines and bit 2 for text, so 3 does both in one call. DrawGridItems
// adds the smaller texts of a day.
void CVxCalendarParts::DrawMonthGrid(CDC* dc, int left, int top, int right, int bottom,
                                     int passMask) {
    CMonthGridLayout g;
    // Leaving here is possible without clean-up because the context has not been changed yet.
    if (!g.Build(style, style3, RECT{left, top, right, bottom})) {
        return;
    }
    const int year = style.year;
    const int month = style.month;
    const bool backPass = (passMask & 1) != 0;
    const bool textPass = (passMask & 2) != 0;
    const bool mondayFirst = style.mondayFirst != 0;
    const bool fiveWeeks = style3.fiveWeeks != 0;
    const int gridRight = g.gridRight;

    // Every font is selected into the context until the state is put back at the end.
    CFont weekdayFont;
    // Pairs with RestoreDC at the end, which must run before the local fonts go out of scope so
    // that none of them is still selected when it is destroyed.
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);

    int dayOff[7];
    GetWeeklyDaysOff(dayOff, month);
    // Turns the array from weekday order into column order: element 0 moves to column 6, where a
    // Monday-first grid has its Sunday. Later code can then index it by column.
    if (mondayFirst) {
        std::rotate(dayOff, dayOff + 1, dayOff + 7);
    }
    if (backPass) {
        // The height depends on the fiveWeeks setting and not on the rows drawn, so a month of
        // four or five weeks in a six-row grid still gets background below its last row. The width
        // ends at gridRight: a frame 705 wide has columns of 100 and is painted for 700.
        const RECT whole{left, top, gridRight, top + g.headerH + g.rowH * (fiveWeeks ? 5 : 6)};
        DrawBackground(dc, whole);
    }

    // Weekday labels.
    const int sW = BaseSize(style3.weekdayPlacement, g.colW, g.unit);
    // Any other format leaves out the labels and their cells, but the date rows stay where they
    // are because the layout has already set headerH aside.
    if (style.weekdayFormat >= 1 && style.weekdayFormat <= 16) {
        CreateItemFont(dc, weekdayFont,
                       MulDiv(TextSize(style.weekdaySize, sW), style3.weekdayRowHeight, 100), 1);
        SelectIfMade(dc, weekdayFont);
        dc->SetTextCharacterExtra(0);
        CPen weekdayPen(PS_SOLID, style3.weekdayLineWidth, style3.weekdayLineColour);
        // The previous pen goes back in before this block ends, since weekdayPen is destroyed
        // there.
        CPen* oldPen = dc->SelectObject(&weekdayPen);
        const int placement = style3.weekdayPlacement;
        for (int c = 0; c < 7; ++c) {
            RECT cell{left + c * g.colW, top, left + (c + 1) * g.colW, top + g.headerH};
            // Kind 2 alternates by column: 1, 3 and 5 take the second colour.
            const COLORREF colour = style.weekdayBackKind == 2 && c % 2 == 1
                                        ? style.weekdayBackColour2
                                        : style.weekdayBackColour1;
            // A cell 120 wide gives up 10 at each side and keeps 100, the same ten twelfths that
            // BaseSize allows for the text.
            if (placement == 1 || placement == 6 || placement == 7) {
                cell = Shrink(cell, (cell.right - cell.left) / 12, (cell.bottom - cell.top) / 12);
            }
            if (backPass) {
                FillWeekdayCell(dc, cell, colour);
                CellLines lines = PlacementLines(placement);
                if (placement == 8) {
                    UnderlineWithGap(dc, cell, cell.bottom);
                } else if (placement == 9) {
                    // Only the lines between columns are drawn, so the outer left and right edges
                    // stay open.
                    lines.left = c != 0;
                    lines.right = c != 6;
                }
                DrawLines(dc, cell, lines);
            }
            if (textPass) {
                RECT box = Shrink(cell, sW / 12, sW / 12);
                dc->SetTextColor(c == g.sundayCol     ? style.weekdaySundayColour
                                 : c == g.saturdayCol ? style.weekdaySaturdayColour
                                                      : style.weekdayColour);
                // With Monday first, column 0 asks for name 1 and column 6 for (6 + 1) % 7 = 0,
                // which is Sunday.
                dc->DrawText(WeekdayName(style.weekdayFormat, mondayFirst ? (c + 1) % 7 : c), &box,
                             AnchorFlags(style.weekdayAnchor));
            }
        }
        dc->SelectObject(oldPen);
    }

    // Date cells.
    const int sD = BaseSize(style.datePlacement, g.colW, g.unit);
    // This height drives the rest of the drawing: the four fonts below, the split line width, and
    // the room that DrawGridItems keeps free for the number.
    const int dH = MulDiv(TextSize(style.dateSize, sD), style3.dateRowHeight, 100);
    CFont dateFont;
    CFont boldFont;
    CFont smallFont;
    CFont sharedFont;
    CreateItemFont(dc, dateFont, dH, 2);
    CreateItemFont(dc, boldFont, dH, 3);
    CreateItemFont(dc, smallFont, dH / 2, 2);
    // The setting selects two, three or four sixths of the normal height: with dH 60 the two
    // numbers of a shared cell are 20, 30 or 40 high. The clamp keeps a stored value outside 0..2
    // within these sizes.
    CreateItemFont(dc, sharedFont, MulDiv(dH, 2 + std::clamp(style5.splitTextSize, 0, 2), 6), 2);
    CPen datePen(PS_SOLID, style.dateLineWidth, style.dateLineColour);
    const int placement = style.datePlacement;
    int splitWidth = style5.splitLineWidth == 1 ? dH / 10 : style5.splitLineWidth == 2 ? dH / 5 : 0;
    if (placement == 2 || (placement >= 6 && placement <= 9)) {
        splitWidth = std::min(splitWidth, style.dateLineWidth);
    }
    CPen splitPen(PS_SOLID, splitWidth, style5.splitLineColour);
    CPen* oldPen = dc->SelectObject(&datePen);
    const CScheduleDataArray* schedule = style.showSchedule ? GetCalendarSchedule() : nullptr;
    const bool adjacent = style.showAdjacentMonths != 0;
    // The small form counts only while the days of the neighbouring months are shown at all.
    const bool adjacentSmall = adjacent && style.adjacentMonthsSmall != 0;
    // Placements 2 and 8 paint their cells in a text-only pass as well, so for them a call with
    // passMask 2 also fills the cells and draws the lines.
    const bool drawFrames = backPass || placement == 2 || placement == 8;

    for (const MonthGridCell& gridCell : g.cells) {
        const int r = gridCell.row;
        const int c = gridCell.column;
        const int k = gridCell.index;
        const CivilDate date = gridCell.date;
        const CivilDate below = gridCell.below;
        const bool shared = gridCell.shared;
        const RECT whole = gridCell.rect;
        const int w = whole.right - whole.left;
        const int h = whole.bottom - whole.top;
        COLORREF colour = style.dateBackColour1;
        // Kind 2 alternates by column, 3 by row and 4 by index. As a row has seven cells, an odd
        // number, alternating by index makes a chequerboard: cell 0 is even and cell 7, right
        // below it, is odd.
        if ((style.dateBackKind == 2 && c % 2 == 1) || (style.dateBackKind == 3 && r % 2 == 1) ||
            (style.dateBackKind == 4 && k % 2 == 1)) {
            colour = style.dateBackColour2;
        }
        RECT cell = whole;
        if (placement == 1 || placement == 6 || placement == 7) {
            cell = Shrink(whole, w / 12, h / 12);
        }
        // Both halves meet at this line: upper holds the cell's own date, lower the date a week
        // later.
        const int middle = (whole.top + whole.bottom) / 2;
        RECT upper{whole.left, whole.top, whole.right, middle};
        RECT lower{whole.left, middle, whole.right, whole.bottom};
        if (shared && (placement == 6 || placement == 7)) {
            upper = Shrink(upper, w / 12, h / 12);
            lower = Shrink(lower, w / 12, h / 12);
            // Shrinking both halves leaves twice the margin between them, and each half takes back
            // a third of it. In a cell 120 high the halves become 10..50 and 70..110 with a gap of
            // 20; 6 is added to each, giving 10..56 and 64..110. The gap has to be measured before
            // either edge moves.
            const int gap = lower.top - upper.bottom;
            lower.top -= gap / 3;
            upper.bottom += gap / 3;
        } else if (shared && placement == 8) {
            // Takes the same tenth off the sides as UnderlineWithGap, so the numbers keep within
            // the width of their underlines.
            upper = Shrink(upper, w / 10, 0);
            lower = Shrink(lower, w / 10, 0);
        }

        if (drawFrames) {
            CellLines lines = PlacementLines(placement);
            // Horizontal lines close off only the first and last row. When a month of six weeks is
            // drawn in five rows, r never reaches weeks - 1 = 5, so row 4 takes the bottom line
            // through the second condition.
            if (placement == 4) {
                lines.top = r == 0;
                lines.bottom = r == g.weeks - 1 || (r == g.weeks - 2 && g.weeks >= 6 && fiveWeeks);
            } else if (placement == 9) {
                // Draws only the inner lines of the grid. Row 0 gets a top line just when the
                // weekday cells also use placement 9, because those draw no bottom line of their
                // own and this one separates the two.
                lines = CellLines{r != 0 || style3.weekdayPlacement == 9, r != g.rows - 1, c != 0,
                                  c != 6};
            }
            if (shared && (placement == 6 || placement == 7)) {
                // Here the two halves are filled and framed as separate small cells in place of
                // the whole one, with the lines that PlacementLines gives for 6 and 7.
                for (const RECT& half : {upper, lower}) {
                    FillDateCell(dc, half, colour);
                    DrawLines(dc, half,
                              placement == 6 ? CellLines{true, true, true, true}
                                             : CellLines{false, true, false, true});
                }
            } else {
                FillDateCell(dc, cell, colour);
                DrawLines(dc, cell, lines);
                // A shared cell needs a divider that suits its placement: 8 gets a second gapped
                // underline at half height, 2 and 9 a full line in the date pen, and the others
                // DrawSplitLine with the split pen. Placements 6 and 7 have been split above and
                // do not come here when shared.
                if (placement == 8) {
                    UnderlineWithGap(dc, cell, cell.bottom);
                    if (shared) {
                        UnderlineWithGap(dc, cell, middle);
                    }
                } else if (shared && (placement == 2 || placement == 9)) {
                    Line(dc, cell.left, middle, cell.right, middle);
                } else if (shared) {
                    DrawSplitLine(dc, &splitPen, cell, placement != 5);
                }
            }
        }
        // This test comes after the frames, so days of the neighbouring months keep their cell
        // even when their texts are switched off. The year is compared too, although the month
        // alone would tell neighbours apart.
        if (!textPass || ((date.year != year || date.month != month) && !adjacent)) {
            continue;
        }
        const DayFacts day = LookUpDay(date, year, month, schedule);
        // Small neighbouring days and shared cells show just their numbers; everything else a day
        // can carry depends on this flag.
        const bool withItems = !shared && (day.inMonth || (adjacent && !adjacentSmall));
        if (withItems && day.entry != nullptr && day.entry->mark != nullptr) {
            // The mark is drawn before the number, so the number stays readable where the two
            // overlap. The box is measured in the whole cell and does not move with the inset of a
            // placement.
            const RECT box = BoxInCell(whole, style2.autoLayout ? ItemBox{650, 650, 950, 950}
                                                                : style3.scheduleMarkBox);
            DrawScheduleMark(dc, box, day.entry->mark.get());
        }
        // The picture needs the moon age switched on as well as the picture itself. In the
        // automatic layout its box ends at 630 and that of the schedule mark starts at 650, so
        // both fit side by side.
        if (withItems && style6.showMoonAge && style6.showMoonImage && day.moonPicture != 0) {
            const RECT box = BoxInCell(whole, style2.autoLayout ? ItemBox{330, 650, 630, 950}
                                                                : style6.moonImageBox);
            DrawMoonMark(dc, box, day.moonPicture);
        }

        // The number.
        const bool sunday = c == g.sundayCol;
        const bool saturday = c == g.saturdayCol;
        COLORREF numberColour = DateColour(*this, day, dayOff[c] != 0, sunday, saturday);
        if (!day.inMonth && style2.adjacentMonthsPale) {
            numberColour = PaleColor(numberColour);
        }
        if (shared) {
            SelectIfMade(dc, sharedFont);
            RECT first =
                Shrink(upper, (upper.right - upper.left) / 10, (upper.bottom - upper.top) / 10);
            RECT second =
                Shrink(lower, (lower.right - lower.left) / 10, (lower.bottom - lower.top) / 10);
            // The second date needs its own facts because its number has its own colour, for
            // instance on a holiday.
            const DayFacts next = LookUpDay(below, year, month, schedule);
            UINT firstFlags = AnchorFlags(style5.splitTextAnchor);
            UINT secondFlags = firstFlags;
            // Kind 1 also separates the numbers sideways: with upper 100 wide, first shrinks from
            // 10..90 to 10..50 and second to 50..90, so they sit at the top left and bottom right.
            if (style5.splitKind == 1) {
                const int cut = (upper.left + upper.right) / 2;
                first.right = std::min(first.right, cut);
                second.left = std::max(second.left, cut);
            }
            // Value 9 lies beyond the nine anchors 0..8 and gives each number its own: the first
            // anchor for the upper one, the last for the lower.
            if (style5.splitTextAnchor == 9) {
                firstFlags = AnchorFlags(0);
                secondFlags = AnchorFlags(8);
            }
            dc->SetTextColor(numberColour);
            dc->DrawText(DateText(date.day, style.twoDigitDates != 0), &first, firstFlags);
            // No paling here: a cell is shared only if the later date lies in the drawn month.
            dc->SetTextColor(DateColour(*this, next, dayOff[c] != 0, sunday, saturday));
            dc->DrawText(DateText(below.day, style.twoDigitDates != 0), &second, secondFlags);
            continue;
        }
        // The order decides: a holiday in a neighbouring month stays small and is not set bold.
        if (!day.inMonth && adjacentSmall) {
            SelectIfMade(dc, smallFont);
        } else if (style.holidaysBold && (sunday || day.holiday)) {
            SelectIfMade(dc, boldFont);
        } else {
            SelectIfMade(dc, dateFont);
        }
        RECT numberBox = whole;
        if (placement == 6 || placement == 7) {
            numberBox = Shrink(whole, w / 12, h / 12);
        }
        // For placements 6 and 7 this tenth comes on top of the twelfth: a cell 120 wide goes to
        // 10..110 and then to 20..100.
        numberBox = Shrink(numberBox, (numberBox.right - numberBox.left) / 10,
                           (numberBox.bottom - numberBox.top) / 10);
        dc->SetTextColor(numberColour);
        dc->DrawText(DateText(date.day, style.twoDigitDates != 0), &numberBox,
                     AnchorFlags(style.dateAnchor));
        if (withItems) {
            DrawGridItems(dc, whole, day, g.rowH, dH);
        }
    }
    // Takes datePen out of the context before it and splitPen are destroyed at the end of the
    // function.
    dc->SelectObject(oldPen);
    dc->RestoreDC(saved);
}

// Works in one of two ways. Without the automatic layout each item goes into its own stored box,
// independent of the others, and the method returns early. With it, the items are stacked as lines
// in the part of the cell that the number, dH high, leaves free. DrawMonthGrid calls this only for
// cells that are not shared.
void CVxCalendarParts::DrawGridItems(CDC* dc, const RECT& cell, const DayFacts& day, int rowH,
                                     int dH) {
    // The moon age keeps its face and colour in style6, so its item number must not be used as an
    // index into the style3 arrays. The alignment table below does have a row for it.
    const auto itemFace = [this](int item) {
        return item == kItemMoonAge ? style6.moonAgeFace : style3.itemFaces[item];
    };
    const auto itemColour = [this](int item) {
        return item == kItemMoonAge ? style6.moonAgeColour : style3.itemColours[item];
    };
    const auto align = [this](int item) { return style6.itemAlign[item].align; };
    const auto autoSize = [this](int item) { return style6.itemAlign[item].autoSize != 0; };
    // A negative age stands for no age to show.
    const bool moon = style6.showMoonAge && day.moonAge >= 0.0;

    if (!style2.autoLayout) {
        const auto draw = [&](int item, const ItemBox& box, const CString& text) {
            const bool vertical =
                item == kItemMoonAge ? style6.moonAgeVertical != 0 : style3.itemVertical[item] != 0;
            DrawItemInBox(dc, cell, box, itemFace(item), itemColour(item), vertical, align(item),
                          autoSize(item), text);
        };
        if (style2.showHolidayName && day.holiday) {
            draw(kItemHolidayName, style2.holidayNameBox, day.holidayName);
        }
        if (style.showOldCalendar) {
            draw(kItemOldCalendar, style2.oldCalendarBox,
                 OldCalendarText(day.names, style3.itemVertical[kItemOldCalendar] != 0));
        }
        if (style.showRokuyo) {
            draw(kItemRokuyo, style2.rokuyoBox, day.names.rokuyo);
        }
        if (style.showSolarTerm) {
            draw(kItemSolarTerm, style2.solarTermBox, day.names.solarTerm);
        }
        if (style3.showZassetsu) {
            draw(kItemZassetsu, style3.zassetsuBox, day.names.zassetsu);
        }
        if (style.showSchedule && day.entry != nullptr) {
            draw(kItemSchedule, style2.scheduleTextBox, day.entry->memo);
        }
        if (moon) {
            // Kanji digits apply only to vertical text; the automatic layout, whose lines are all
            // horizontal, passes false instead.
            const bool kanji = style6.moonAgeVertical && style6.kanjiDigitsVertical;
            draw(kItemMoonAge, style6.moonAgeBox, FormatMoonAge(day.moonAge, kanji, true));
        }
        return;
    }

    // Counts lines by the settings and not by what the day holds. Old calendar and rokuyo share a
    // line, as do solar term and zassetsu, so with all six items on there are 4 lines. The moon
    // age is not counted.
    const int lines =
        (style2.showHolidayName ? 1 : 0) + (style.showOldCalendar || style.showRokuyo ? 1 : 0) +
        (style.showSolarTerm || style3.showZassetsu ? 1 : 0) + (style.showSchedule ? 1 : 0);
    if (lines == 0 && !moon) {
        return;
    }
    const int T = cell.top;
    const int B = cell.bottom;
    const int H = B - T;
    const int W = cell.right - cell.left;
    int S = T;
    int E = B;
    // Dividing the anchor by 3 gives the row of the number: 0 top, 1 middle, 2 bottom. S and E
    // then bound the free space. Under a number at the top it starts at 56 percent of the height,
    // or lower if the number needs more: in a cell 100 high, dH 40 gives T + 56 and dH 60 gives T
    // + 60.
    switch (std::clamp(style.dateAnchor, 0, 8) / 3) {
    case 0:
        S = std::max(T + dH, T + MulDiv(H, 560, 1000));
        break;
    case 1:
        S = (T + B) / 2 + dH / 2;
        break;
    default:
        E = B - dH;
        break;
    }
    int lineH = MulDiv(rowH, 80, 1000);
    // Squeezes the lines when they do not fit: rowH 200 gives lines of 16, four of them need 64,
    // and with 40 free each becomes 10. The test for lines > 0 avoids a division by zero when only
    // the moon age is shown.
    if (lines > 0 && lines * lineH > E - S) {
        lineH = (E - S) / lines;
    }
    // With the number at the bottom the stack ends right above it: for E = 100 and three lines of
    // 16 it starts at 52.
    int lineTop = style.dateAnchor / 3 == 2 ? E - lines * lineH : S;
    const int shortLeft = cell.left + MulDiv(W, 100, 1000);
    const int shortRight = cell.left + MulDiv(W, 500, 1000);
    const int longRight = cell.left + MulDiv(W, 900, 1000);
    // Leaves an eighth of each line empty as spacing: a line of 16 holds text 14 high.
    const int textH = MulDiv(lineH, 70, 80);
    const auto draw = [&](int item, RECT box, const CString& text) {
        DrawFittedText(dc, box, itemFace(item), itemColour(item), false, align(item),
                       autoSize(item), text);
    };
    if (style2.showHolidayName) {
        if (day.holiday) {
            draw(kItemHolidayName, RECT{shortLeft, lineTop, shortRight, lineTop + textH},
                 day.holidayName);
        }
        // Advances on ordinary days too, so the lines below stand at the same height in every cell
        // of a row.
        lineTop += lineH;
    }
    if (style.showOldCalendar || style.showRokuyo) {
        RECT box{shortLeft, lineTop, shortRight, lineTop + textH};
        if (style.showOldCalendar) {
            draw(kItemOldCalendar, box, OldCalendarText(day.names, false));
            // Moves the box from 10..50 to 50..90 percent of the width. Without the old calendar
            // the rokuyo keeps the left place.
            box.left += MulDiv(W, 400, 1000);
            box.right += MulDiv(W, 400, 1000);
        }
        if (style.showRokuyo) {
            draw(kItemRokuyo, box, day.names.rokuyo);
        }
        lineTop += lineH;
    }
    if (style.showSolarTerm || style3.showZassetsu) {
        RECT box{shortLeft, lineTop, shortRight, lineTop + textH};
        if (style.showSolarTerm) {
            draw(kItemSolarTerm, box, day.names.solarTerm);
            box.left += MulDiv(W, 40, 100);
            box.right += MulDiv(W, 40, 100);
        }
        if (style3.showZassetsu) {
            draw(kItemZassetsu, box, day.names.zassetsu);
        }
        lineTop += lineH;
    }
    // Unlike the lines above, this one is used up only when the day has an entry; otherwise the
    // moon age moves up into its place.
    if (style.showSchedule && day.entry != nullptr) {
        draw(kItemSchedule, RECT{shortLeft, lineTop, longRight, lineTop + textH}, day.entry->memo);
        lineTop += lineH;
    }
    if (moon) {
        draw(kItemMoonAge, RECT{shortLeft, lineTop, longRight, lineTop + textH},
             FormatMoonAge(day.moonAge, false, true));
    }
}
