/*
 * Moves calendars and date labels together by one common shift. FindCalendarShift only reads the
 * parts and derives the shift from their reference month; ApplyCalendarShift then writes it to the
 * parts. Find the shift before applying it, as applying changes the dates it is measured from.
 */
#include "view/CalendarDateShift.h"

#include "view/EditingPartKinds.h"

namespace {

constexpr int kFirstYear = 2001;

// Months since year 0, month 1 being 0.
int MonthIndex(int year, int month) {
    // A single count lets month arithmetic cross years: March 2025 gives 24302, and dividing by 12
    // returns year 2025 with remainder 2, month 3.
    return year * 12 + month - 1;
}

} // namespace

CalendarShift FindCalendarShift(EditingPartKinds& kinds, const std::vector<CVxParts*>& parts,
                                int year, int month) {
    bool calendar = false;
    int earliest = 0;
    int earliestYear = 0;
    int earliestMonth = 0;
    for (CVxParts* part : parts) {
        int y = 0;
        int m = 0;
        if (kinds.GetCalendarMonth(*part, y, m)) {
            if (!calendar || MonthIndex(y, m) < earliest) {
                earliest = MonthIndex(y, m);
            }
            calendar = true;
            continue;
        }
        const CalendarLabel label = kinds.LabelKindOf(*part);
        if (label == CalendarLabel::none) {
            continue;
        }
        const int value = kinds.GetLabelValue(*part);
        // Zero means that no label has been found yet.
        if (label == CalendarLabel::year && (earliestYear == 0 || value < earliestYear)) {
            earliestYear = value;
        }
        if (label == CalendarLabel::month && (earliestMonth == 0 || value < earliestMonth)) {
            earliestMonth = value;
        }
    }
    int fromYear = kFirstYear;
    int fromMonth = 1;
    if (calendar) {
        fromYear = earliest / 12;
        fromMonth = earliest % 12 + 1;
    } else {
        fromYear = earliestYear != 0 ? earliestYear : fromYear;
        fromMonth = earliestMonth != 0 ? earliestMonth : fromMonth;
    }
    // The years ignore the months: from November 2024 to February 2025 is 1 year and 3 months.
    return {year - fromYear, MonthIndex(year, month) - MonthIndex(fromYear, fromMonth)};
}

void ApplyCalendarShift(EditingPartKinds& kinds, const std::vector<CVxParts*>& parts,
                        const CalendarShift& shift, CDC* dc) {
    for (CVxParts* part : parts) {
        int y = 0;
        int m = 0;
        if (kinds.GetCalendarMonth(*part, y, m)) {
            const int t = MonthIndex(y, m) + shift.months;
            kinds.SetCalendarMonth(*part, t / 12, t % 12 + 1);
            continue;
        }
        const CalendarLabel label = kinds.LabelKindOf(*part);
        if (label == CalendarLabel::none) {
            continue;
        }
        const int value = kinds.GetLabelValue(*part);
        if (label == CalendarLabel::year) {
            kinds.SetLabelValue(*part, value + shift.years, dc);
        } else {
            // Month labels wrap within 1 to 12. The added 12 handles negative remainders: month 2
            // shifted by -3 gives -2, then 10, then month 11.
            kinds.SetLabelValue(*part, ((value - 1 + shift.months) % 12 + 12) % 12 + 1, dc);
        }
    }
}
