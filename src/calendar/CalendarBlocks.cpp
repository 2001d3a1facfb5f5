/*
 * Moves the calendar's attribute blocks between memory and an archive, field by field. One
 * VisitFields overload per block names its fields in stored order, and the same list serves
 * FieldWriter and FieldReader, so the two directions cannot drift apart. WriteBlock and ReadBlock
 * check the archive's direction and run the visitor. The public readers then limit selected
 * values, because the raw read accepts whatever number is stored. The records carry no field names
 * or lengths, so the order of the calls is the format itself.
 */
#include "calendar/CalendarBlocks.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

void SetDefaultFace(CalendarFace& face) {
    const CString& name = "ＭＳ 明朝"_sj;
    // Clearing all 32 bytes first leaves no stray bytes after the name in a stored record. The
    // copy stops at 31 bytes, so the terminating NUL survives.
    std::memset(face, 0, sizeof(CalendarFace));
    std::memcpy(face, static_cast<LPCSTR>(name),
                std::min<size_t>(static_cast<size_t>(name.GetLength()), sizeof(CalendarFace) - 1));
}

// Calls field once per stored field of the block, in stored order: an int32 or a colour, or a
// 32-byte face.
template <class Box, class F>
void VisitBox(Box& box, F& field) {
    field(box.left);
    field(box.top);
    field(box.right);
    field(box.bottom);
}

// Block is const when writing and plain when reading; remove_const lets both match this overload,
// and the requires clause keeps the other blocks out.
template <class Block, class F>
void VisitFields(Block& b,
                 F& field) requires std::is_same_v<std::remove_const_t<Block>, CalendarStyleBlock> {
    field(b.year);
    field(b.month);
    field(b.startDay);
    field(b.layoutKind);
    field(b.rangeKind);
    field(b.datePlacement);
    // Reserved fields must be visited too. Six 4-byte fields precede this one, so it sits at
    // offset 24; leaving it out would shift everything after it by four bytes.
    field(b.reserved24);
    field(b.weekdayFormat);
    field(b.weekdayAnchor);
    field(b.weekdayFace);
    field(b.weekdaySize);
    field(b.weekdayBold);
    field(b.weekdayUnderline);
    field(b.weekdayItalic);
    field(b.weekdayBackKind);
    field(b.weekdayBackColour1);
    field(b.weekdayBackColour2);
    // Five values fill offsets 96 to 115, which puts weekdayColour at 116, as the header asserts.
    for (auto& v : b.reserved96) {
        field(v);
    }
    field(b.weekdayColour);
    field(b.weekdaySaturdayColour);
    field(b.weekdaySundayColour);
    field(b.dateAnchor);
    field(b.dateFace);
    field(b.dateSize);
    field(b.dateBold);
    field(b.dateUnderline);
    field(b.dateItalic);
    field(b.dateBackKind);
    field(b.dateBackColour1);
    field(b.dateBackColour2);
    for (auto& v : b.reserved192) {
        field(v);
    }
    field(b.dateColour);
    field(b.dateSaturdayColour);
    field(b.dateSundayColour);
    field(b.spareFace1);
    field(b.reserved256);
    field(b.spareFace2);
    field(b.reserved292);
    field(b.dateLineWidth);
    field(b.dateLineColour);
    field(b.mondayFirst);
    field(b.twoDigitDates);
    field(b.weekdayFirst);
    field(b.holidaysBold);
    field(b.showAdjacentMonths);
    field(b.adjacentMonthsSmall);
    field(b.showSchedule);
    field(b.showOldCalendar);
    field(b.showRokuyo);
    field(b.showSolarTerm);
}

template <class Block, class F>
void VisitFields(
    Block& b, F& field) requires std::is_same_v<std::remove_const_t<Block>, CalendarStyle2Block> {
    field(b.weekdayHolidayColour);
    field(b.weekdayDayOffColour);
    field(b.dateHolidayColour);
    field(b.dateDayOffColour);
    field(b.adjacentMonthsPale);
    field(b.showHolidayName);
    field(b.autoLayout);
    VisitBox(b.holidayNameBox, field);
    VisitBox(b.oldCalendarBox, field);
    VisitBox(b.rokuyoBox, field);
    VisitBox(b.solarTermBox, field);
    VisitBox(b.scheduleTextBox, field);
}

template <class Block, class F>
void VisitFields(
    Block& b, F& field) requires std::is_same_v<std::remove_const_t<Block>, CalendarStyle3Block> {
    field(b.fiveWeeks);
    field(b.weekdayRowHeight);
    field(b.dateRowHeight);
    field(b.weekdayPlacement);
    field(b.weekdayLineWidth);
    field(b.weekdayLineColour);
    field(b.showZassetsu);
    VisitBox(b.zassetsuBox, field);
    VisitBox(b.scheduleMarkBox, field);
    // Arrays are stored one after another, not item by item: six faces from offset 60, six colours
    // from 252, six upright flags from 276.
    for (auto& face : b.itemFaces) {
        field(face);
    }
    for (auto& v : b.itemColours) {
        field(v);
    }
    for (auto& v : b.itemVertical) {
        field(v);
    }
    for (auto& v : b.reserved300) {
        field(v);
    }
}

template <class Block, class F>
void VisitFields(
    Block& b, F& field) requires std::is_same_v<std::remove_const_t<Block>, CalendarStyle5Block> {
    field(b.splitKind);
    field(b.splitTextSize);
    field(b.splitTextAnchor);
    field(b.splitCentreLine);
    field(b.splitLineLength);
    field(b.splitLineWidth);
    field(b.splitLineColour);
}

template <class Block, class F>
void VisitFields(
    Block& b, F& field) requires std::is_same_v<std::remove_const_t<Block>, CalendarStyle6Block> {
    field(b.showMoonAge);
    VisitBox(b.moonAgeBox, field);
    field(b.showMoonImage);
    VisitBox(b.moonImageBox, field);
    field(b.moonAgeFace);
    field(b.moonAgeColour);
    field(b.moonAgeVertical);
    field(b.kanjiDigitsVertical);
    // Here the two values of an item stay together: align, autoSize, then the next item's pair.
    // Seven pairs of 8 bytes from offset 84 end the block at 140.
    for (auto& a : b.itemAlign) {
        field(a.align);
        field(a.autoSize);
    }
}

// The overload is picked by the field's type, so signed numbers, colours and faces each take their
// own path.
struct FieldWriter {
    CArchive& ar;
    void operator()(const std::int32_t& v) { ar << static_cast<int>(v); }
    void operator()(const std::uint32_t& v) { ar << static_cast<UINT>(v); }
    void operator()(const CalendarFace& face) { ar.Write(face, sizeof(CalendarFace)); }
};

// The parameters are non-const references, so a field of a type without an overload here does not
// compile.
struct FieldReader {
    CArchive& ar;
    void operator()(std::int32_t& v) {
        int value = 0;
        ar >> value;
        v = value;
    }
    void operator()(std::uint32_t& v) {
        UINT value = 0;
        ar >> value;
        v = value;
    }
    void operator()(CalendarFace& face) {
        // A face cut short by the end of the file counts as an error, so a partly filled name is
        // never accepted.
        if (ar.Read(face, sizeof(CalendarFace)) != sizeof(CalendarFace)) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        // A stored face may use all 32 bytes. Ending it here, at the cost of its last byte, lets
        // later code treat it as a string.
        face[sizeof(CalendarFace) - 1] = '\0';
    }
};

template <class Block>
CArchive& WriteBlock(CArchive& ar, const Block& b) {
    if (!ar.IsStoring()) {
        AfxThrowArchiveException(CArchiveException::readOnly);
    }
    FieldWriter writer{ar};
    VisitFields(b, writer);
    return ar;
}

template <class Block>
CArchive& ReadBlock(CArchive& ar, Block& b) {
    if (ar.IsStoring()) {
        AfxThrowArchiveException(CArchiveException::writeOnly);
    }
    // Reading goes into a local block. If the archive throws halfway, b still holds its former
    // values instead of a mixture of old and new.
    Block read;
    FieldReader reader{ar};
    VisitFields(read, reader);
    b = read;
    return ar;
}

void Bound(std::int32_t& v, std::int32_t low, std::int32_t high) {
    v = std::clamp(v, low, high);
}

// A background kind beyond the list is no background: clamping it could turn it into the picture
// kind, whose picture the writer never stored.
void BoundKind(std::int32_t& v, std::int32_t last) {
    if (v < 0 || v > last) {
        v = 0;
    }
}

// Item boxes are per mille of the day cell and may reach past it: the box editor lets a box out
// a little beyond the cell, and turning an item upright swaps the box's width and height. Up to
// ten cells either side is kept as stored; further off a box shows nothing, and its text would
// ask for a font no device holds.
constexpr std::int32_t kItemBoxReach = 10000;

// Each side is limited by itself to -10000..11000, so a right side of 20000 becomes 11000. The
// sides are not put in order: left 500 with right 100 stays that way.
void Bound(ItemBox& box) {
    for (std::int32_t* side : {&box.left, &box.top, &box.right, &box.bottom}) {
        Bound(*side, -kItemBoxReach, 1000 + kItemBoxReach);
    }
}

// The placement lists of the grid and of the row and column layouts.
constexpr std::int32_t kLastGridPlacement = 9;
// Both limits are the last valid index, not a count.
constexpr std::int32_t kLastLinePlacement = 13;

} // namespace

CalendarStyleBlock::CalendarStyleBlock() {
    SetDefaultFace(weekdayFace);
    SetDefaultFace(dateFace);
    SetDefaultFace(spareFace1);
    SetDefaultFace(spareFace2);
}

// Only six faces here although there are seven display items; the moon age, the last item, has its
// face in CalendarStyle6Block.
CalendarStyle3Block::CalendarStyle3Block() {
    for (auto& face : itemFaces) {
        SetDefaultFace(face);
    }
}

CalendarStyle6Block::CalendarStyle6Block() {
    SetDefaultFace(moonAgeFace);
}

CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyleBlock& b) {
    return WriteBlock(ar, b);
}

CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyleBlock& b) {
    ReadBlock(ar, b);
    Bound(b.startDay, 1, 31);
    Bound(b.layoutKind, 0, 2);
    Bound(b.rangeKind, 0, 3);
    // Needs layoutKind already bounded, since that picks the limit. A stored placement of 12
    // becomes 9 in the grid layout (0) but stays 12 in the other two.
    Bound(b.datePlacement, 0, b.layoutKind == 0 ? kLastGridPlacement : kLastLinePlacement);
    Bound(b.weekdayFormat, 0, 16);
    Bound(b.weekdayAnchor, 0, 8);
    // A stored kind of 7 becomes 0 here, where Bound would have made it 3.
    BoundKind(b.weekdayBackKind, 3);
    Bound(b.dateAnchor, 0, 8);
    BoundKind(b.dateBackKind, 5);
    Bound(b.dateLineWidth, 0, 10);
    return ar;
}

CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle2Block& b) {
    return WriteBlock(ar, b);
}

CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle2Block& b) {
    ReadBlock(ar, b);
    // Only the boxes have a range; the colours and flags of this block stay as stored.
    for (ItemBox* box : {&b.holidayNameBox, &b.oldCalendarBox, &b.rokuyoBox, &b.solarTermBox,
                         &b.scheduleTextBox}) {
        Bound(*box);
    }
    return ar;
}

CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle3Block& b) {
    return WriteBlock(ar, b);
}

CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle3Block& b) {
    ReadBlock(ar, b);
    // Row heights are percentages of the row unit; beyond ten times it a row lies far off the
    // frame, and its text would ask for a font no device holds.
    Bound(b.weekdayRowHeight, 0, kMaxRowPercent);
    // A stored height of 2500 becomes 1000 and a negative one becomes 0.
    Bound(b.dateRowHeight, 0, kMaxRowPercent);
    Bound(b.weekdayPlacement, 0, kLastGridPlacement);
    Bound(b.weekdayLineWidth, 0, 10);
    Bound(b.zassetsuBox);
    Bound(b.scheduleMarkBox);
    return ar;
}

CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle5Block& b) {
    return WriteBlock(ar, b);
}

CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle5Block& b) {
    ReadBlock(ar, b);
    // These limits are inclusive, so splitKind has two choices and the size, length and width
    // three each.
    Bound(b.splitKind, 0, 1);
    Bound(b.splitTextSize, 0, 2);
    Bound(b.splitLineLength, 0, 2);
    Bound(b.splitLineWidth, 0, 2);
    return ar;
}

CArchive& WriteCalendarBlock(CArchive& ar, const CalendarStyle6Block& b) {
    return WriteBlock(ar, b);
}

CArchive& ReadCalendarBlock(CArchive& ar, CalendarStyle6Block& b) {
    ReadBlock(ar, b);
    Bound(b.moonAgeBox);
    Bound(b.moonImageBox);
    // All seven items are covered, in CalendarItem order; an align of 9 becomes 3, justified.
    for (auto& a : b.itemAlign) {
        Bound(a.align, 0, 3);
    }
    return ar;
}
