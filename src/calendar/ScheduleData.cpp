/*
 * Reads and writes one schedule entry as a fixed run of fields, followed by the illustration only
 * when the flag before it is not 0.
 */
#include "calendar/ScheduleData.h"

#include "calendar/ScheduleMark.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CScheduleData, CObject, 0)

void CScheduleData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The reading branch below must take the fields in this same order.
        ar << year << month << day << memo << dayOff << markName << (mark ? 1 : 0);
        if (mark) {
            mark->Serialize(ar);
        }
        return;
    }
    int hasMark = 0;
    ar >> year >> month >> day >> memo >> dayOff >> markName >> hasMark;
    if (month < 0 || month > 12 || day < 0 || day > 31 || dayOff < kDayOffNone ||
        dayOff > kDayOffLast) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    mark.reset();
    if (hasMark != 0) {
        std::unique_ptr<CObject> read = CreateScheduleMark();
        if (!read) {
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        // Read into a local first, so that mark stays empty if this throws.
        read->Serialize(ar);
        mark = std::move(read);
    }
}
