// The bulk change of calendar dates both views share: the reference month with and without
// calendars, and how calendars and labels follow it.
#include "view/CalendarDateShift.h"

#include "FakeEditingKinds.h"
#include "platform/gdi/CDC.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One case of the bulk date change: the parts present, the month asked for and the values wanted
// afterwards. Zero labels are not built, and the wanted fields of absent parts are not compared.
// In "calendar leads the labels" the calendar goes from 2025/11 to 2026/2, three months on, so the
// month label 12 becomes 3 rather than the 2 asked for, and the year label 2025 becomes 2026.
struct ShiftCase {
    const char* name;
    bool calendar;
    int calendarYear;
    int calendarMonth;
    int yearLabel;  // 0: none
    int monthLabel; // 0: none
    int toYear;
    int toMonth;
    int wantCalendarYear;
    int wantCalendarMonth;
    int wantYearLabel;
    int wantMonthLabel;
};

// A lone label is its own reference: it shows what was asked for, not a distance from 2001.
const ShiftCase kCases[] = {
    {"lone year label", false, 0, 0, 2025, 0, 2026, 1, 0, 0, 2026, 0},
    {"lone month label", false, 0, 0, 0, 5, 2025, 8, 0, 0, 0, 8},
    {"year and month labels", false, 0, 0, 2025, 4, 2027, 6, 0, 0, 2027, 6},
    {"calendar leads the labels", true, 2025, 11, 2025, 12, 2026, 2, 2026, 2, 2026, 3},
    {"backwards across a year", true, 2025, 2, 0, 2, 2024, 11, 2024, 11, 0, 11},
};

TEST(CalendarDateShiftTest, TheReferenceMovesToTheMonthAskedFor) {
    for (const ShiftCase& c : kCases) {
        FakeEditingKinds kinds;
        // The vector owns the parts; the raw pointers taken below stay valid because moving a
        // unique_ptr does not move the object it holds.
        std::vector<std::unique_ptr<CVxParts>> owned;
        std::vector<CVxParts*> parts;
        FakeCalendarPart* calendar = nullptr;
        FakeLabelPart* year = nullptr;
        FakeLabelPart* month = nullptr;
        if (c.calendar) {
            auto part = std::make_unique<FakeCalendarPart>();
            part->year = c.calendarYear;
            part->month = c.calendarMonth;
            calendar = part.get();
            owned.push_back(std::move(part));
        }
        // A calendar, when there is one, was added first, so the list has the order calendar, year
        // label, month label.
        if (c.yearLabel != 0) {
            auto part = std::make_unique<FakeLabelPart>();
            part->which = CalendarLabel::year;
            part->value = c.yearLabel;
            year = part.get();
            owned.push_back(std::move(part));
        }
        if (c.monthLabel != 0) {
            auto part = std::make_unique<FakeLabelPart>();
            part->which = CalendarLabel::month;
            part->value = c.monthLabel;
            month = part.get();
            owned.push_back(std::move(part));
        }
        for (auto& part : owned) {
            parts.push_back(part.get());
        }
        CDC dc;
        // The shift is worked out from the untouched parts before any is changed; one shift then
        // serves the calendar and the labels alike.
        const CalendarShift shift = FindCalendarShift(kinds, parts, c.toYear, c.toMonth);
        ApplyCalendarShift(kinds, parts, shift, &dc);
        if (calendar != nullptr) {
            EXPECT_EQ(calendar->year, c.wantCalendarYear) << c.name;
            EXPECT_EQ(calendar->month, c.wantCalendarMonth) << c.name;
        }
        if (year != nullptr) {
            EXPECT_EQ(year->value, c.wantYearLabel) << c.name;
        }
        if (month != nullptr) {
            EXPECT_EQ(month->value, c.wantMonthLabel) << c.name;
        }
        // Every label is laid out to its new text on the views' device context.
        EXPECT_EQ(kinds.labelDcs,
                  std::vector<CDC*>(int{year != nullptr} + int{month != nullptr}, &dc))
            << c.name;
    }
}

TEST(CalendarDateShiftTest, NoCalendarNorLabelStartsFromTheFirstMonthOfTheTables) {
    FakeEditingKinds kinds;
    // With no parts the distance is counted from January 2001, so 2001/3 gives 0 years and 2
    // months.
    const CalendarShift shift = FindCalendarShift(kinds, {}, 2001, 3);
    EXPECT_EQ(shift.years, 0);
    EXPECT_EQ(shift.months, 2);
}

} // namespace
