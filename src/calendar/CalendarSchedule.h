// The schedule the calendars draw: the application's current schedule, which the main frame
// holds. The application installs the source at start-up; without one, calendars draw no
// schedule entries and no weekly days off.
#pragma once

class CScheduleDataArray;

using CalendarScheduleSource = CScheduleDataArray* (*)();

// Null removes the source.
void SetCalendarScheduleSource(CalendarScheduleSource source);
// The current schedule, or null.
CScheduleDataArray* GetCalendarSchedule();
