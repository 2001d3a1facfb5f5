// The bulk change of calendar dates (年月の一括変更) that the block view and the sheet view share:
// the earliest month of the calendars among the parts moves to the month asked for and every
// other calendar keeps its distance from it; year labels move by the years, month labels by the
// months. Without calendars the earliest year label and month label are where the design
// stands, so that a lone year label showing 2025 changed to 2026 shows 2026.
#pragma once

#include <vector>

class CDC;
class CVxParts;
class EditingPartKinds;

struct CalendarShift {
    // Added to year labels.
    int years = 0;
    // Added to calendars' and month labels' months.
    int months = 0;
    bool IsNone() const { return years == 0 && months == 0; }
};

// The shift that brings the parts' reference month (the earliest calendar month, else the
// earliest year and month labels, 2001 and 1 where there is none) to year and month.
CalendarShift FindCalendarShift(EditingPartKinds& kinds, const std::vector<CVxParts*>& parts,
                                int year, int month);
// Moves the calendars and labels of parts; a label is set with dc, on which its frame takes its
// whole new text (see EditingPartKinds::SetLabelValue).
void ApplyCalendarShift(EditingPartKinds& kinds, const std::vector<CVxParts*>& parts,
                        const CalendarShift& shift, CDC* dc);
