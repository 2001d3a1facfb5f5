// The five attribute blocks of a calendar part. Documents, the profile and the property sheet
// keep them as raw little-endian records of these exact sizes, so every field sits at a fixed
// offset; each block lists its fields once, for writing, reading and bounding.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CArchive;

using CalendarFace = char[32];

// Per mille of a day cell's width or height.
struct ItemBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
static_assert(sizeof(ItemBox) == 16);

struct ItemAlign {
    // 0 left, 1 centre, 2 right, 3 justified.
    std::int32_t align = 0;
    std::int32_t autoSize = 0;
};
static_assert(sizeof(ItemAlign) == 8);

// The display items, in the order of every per-item array.
enum CalendarItem : int {
    kItemHolidayName = 0,
    kItemOldCalendar = 1,
    kItemRokuyo = 2,
    kItemSolarTerm = 3,
    kItemZassetsu = 4,
    kItemSchedule = 5,
    kItemMoonAge = 6,
};

struct CalendarStyleBlock {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t startDay = 1;
    std::int32_t layoutKind = 0;
    std::int32_t rangeKind = 0;
    std::int32_t datePlacement = 0;
    std::int32_t reserved24 = 0;
    std::int32_t weekdayFormat = 1;
    std::int32_t weekdayAnchor = 0;
    CalendarFace weekdayFace = {};
    std::int32_t weekdaySize = 150;
    std::int32_t weekdayBold = 0;
    std::int32_t weekdayUnderline = 0;
    std::int32_t weekdayItalic = 0;
    std::int32_t weekdayBackKind = 0;
    COLORREF weekdayBackColour1 = 0xFFFFC0;
    COLORREF weekdayBackColour2 = 0xC0FFC0;
    std::int32_t reserved96[5] = {};
    COLORREF weekdayColour = 0x000000;
    COLORREF weekdaySaturdayColour = 0xFF0000;
    COLORREF weekdaySundayColour = 0x0000FF;
    std::int32_t dateAnchor = 0;
    CalendarFace dateFace = {};
    std::int32_t dateSize = 150;
    std::int32_t dateBold = 0;
    std::int32_t dateUnderline = 0;
    std::int32_t dateItalic = 0;
    std::int32_t dateBackKind = 0;
    COLORREF dateBackColour1 = 0xFFFFC0;
    COLORREF dateBackColour2 = 0xC0FFC0;
    std::int32_t reserved192[5] = {};
    COLORREF dateColour = 0x000000;
    COLORREF dateSaturdayColour = 0xFF0000;
    COLORREF dateSundayColour = 0x0000FF;
    CalendarFace spareFace1 = {};
    std::int32_t reserved256 = 0;
    CalendarFace spareFace2 = {};
    std::int32_t reserved292 = 0;
    std::int32_t dateLineWidth = 0;
    COLORREF dateLineColour = 0x000000;
    std::int32_t mondayFirst = 0;
    std::int32_t twoDigitDates = 1;
    std::int32_t weekdayFirst = 0;
    std::int32_t holidaysBold = 0;
    std::int32_t showAdjacentMonths = 1;
    std::int32_t adjacentMonthsSmall = 1;
    std::int32_t showSchedule = 0;
    std::int32_t showOldCalendar = 0;
    std::int32_t showRokuyo = 0;
    std::int32_t showSolarTerm = 0;

    CalendarStyleBlock();
};
static_assert(sizeof(CalendarStyleBlock) == 344 &&
              offsetof(CalendarStyleBlock, weekdayFace) == 36 &&
              offsetof(CalendarStyleBlock, weekdayColour) == 116 &&
              offsetof(CalendarStyleBlock, dateFace) == 132 &&
              offsetof(CalendarStyleBlock, spareFace1) == 224 &&
              offsetof(CalendarStyleBlock, spareFace2) == 260 &&
              offsetof(CalendarStyleBlock, dateLineWidth) == 296 &&
              offsetof(CalendarStyleBlock, showSolarTerm) == 340);

struct CalendarStyle2Block {
    COLORREF weekdayHolidayColour = 0x0000FF;
    COLORREF weekdayDayOffColour = 0x0000FF;
    COLORREF dateHolidayColour = 0x0000FF;
    COLORREF dateDayOffColour = 0x0000FF;
    std::int32_t adjacentMonthsPale = 0;
    std::int32_t showHolidayName = 0;
    std::int32_t autoLayout = 0;
    ItemBox holidayNameBox = {100, 560, 500, 630};
    ItemBox oldCalendarBox = {100, 640, 500, 710};
    ItemBox rokuyoBox = {500, 640, 900, 710};
    ItemBox solarTermBox = {100, 720, 500, 790};
    ItemBox scheduleTextBox = {100, 800, 900, 870};
};
static_assert(sizeof(CalendarStyle2Block) == 108 &&
              offsetof(CalendarStyle2Block, holidayNameBox) == 28 &&
              offsetof(CalendarStyle2Block, scheduleTextBox) == 92);

// The largest row height a part holds, in percent of the layout's row unit.
constexpr std::int32_t kMaxRowPercent = 1000;

struct CalendarStyle3Block {
    std::int32_t fiveWeeks = 0;
    std::int32_t weekdayRowHeight = 100;
    std::int32_t dateRowHeight = 100;
    std::int32_t weekdayPlacement = 0;
    std::int32_t weekdayLineWidth = 0;
    COLORREF weekdayLineColour = 0x000000;
    std::int32_t showZassetsu = 0;
    ItemBox zassetsuBox = {500, 720, 900, 790};
    ItemBox scheduleMarkBox = {650, 650, 950, 950};
    CalendarFace itemFaces[6] = {};
    COLORREF itemColours[6] = {0x0000FF, 0, 0, 0, 0, 0};
    std::int32_t itemVertical[6] = {};
    std::int32_t reserved300[2] = {};

    CalendarStyle3Block();
};
static_assert(sizeof(CalendarStyle3Block) == 308 &&
              offsetof(CalendarStyle3Block, zassetsuBox) == 28 &&
              offsetof(CalendarStyle3Block, itemFaces) == 60 &&
              offsetof(CalendarStyle3Block, itemColours) == 252 &&
              offsetof(CalendarStyle3Block, itemVertical) == 276);

struct CalendarStyle5Block {
    std::int32_t splitKind = 0;
    std::int32_t splitTextSize = 2;
    std::int32_t splitTextAnchor = 0;
    std::int32_t splitCentreLine = 0;
    std::int32_t splitLineLength = 2;
    std::int32_t splitLineWidth = 1;
    COLORREF splitLineColour = 0x000000;
};
static_assert(sizeof(CalendarStyle5Block) == 28);

struct CalendarStyle6Block {
    std::int32_t showMoonAge = 0;
    ItemBox moonAgeBox = {100, 880, 900, 960};
    std::int32_t showMoonImage = 0;
    ItemBox moonImageBox = {330, 650, 630, 950};
    CalendarFace moonAgeFace = {};
    COLORREF moonAgeColour = 0x000000;
    std::int32_t moonAgeVertical = 0;
    std::int32_t kanjiDigitsVertical = 1;
    ItemAlign itemAlign[7] = {};

    CalendarStyle6Block();
};
static_assert(sizeof(CalendarStyle6Block) == 140 &&
              offsetof(CalendarStyle6Block, moonAgeFace) == 40 &&
              offsetof(CalendarStyle6Block, moonAgeColour) == 72 &&
              offsetof(CalendarStyle6Block, itemAlign) == 84);

// Each raises CArchiveException on a wrong direction or a short file. The readers end every face
// with NUL and bring every value that the drawing code uses to pick a table entry, a list entry
// or a place inside a cell into its range, since a stored part is outside input.
CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyleBlock& b);
CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyleBlock& b);
CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle2Block& b);
CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle2Block& b);
CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle3Block& b);
CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle3Block& b);
CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle5Block& b);
CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle5Block& b);
CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle6Block& b);
CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle6Block& b);
