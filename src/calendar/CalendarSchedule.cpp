/*
 * Keeps one function pointer that is called anew whenever the schedule is asked for.
 */
#include "calendar/CalendarSchedule.h"

namespace {

CalendarScheduleSource g_source = nullptr;

} // namespace

void SetCalendarScheduleSource(CalendarScheduleSource source) {
    g_source = source;
}

CScheduleDataArray* GetCalendarSchedule() {
    return g_source != nullptr ? g_source() : nullptr;
}
