/*
 * Keeps a month and a display format beside the inherited text, which SetMonth rebuilds from both.
 * Assigning format alone leaves the old text in place until the next SetMonth.
 */
#include "calendar/VexaMonthParts.h"

#include "calendar/CalendarDates.h"
#include "calendar/CalendarLabels.h"
#include "platform/base/CArchive.h"

#include <new>

IMPLEMENT_SERIAL(CVexaMonthParts, CVexaTextParts, VERSIONABLE_SCHEMA | 0)

CVexaMonthParts::CVexaMonthParts() : month(CurrentLocalMonth().month) {}

CVexaMonthParts::CVexaMonthParts(const CVexaMonthParts& source, int share)
    : CVexaTextParts(source, share), month(source.month), format(source.format) {}

CVexaTextParts* CVexaMonthParts::Clone(int share) const {
    return new (std::nothrow) CVexaMonthParts(*this, share);
}

void CVexaMonthParts::Serialize(CArchive& ar) {
    // The base form comes first, and both branches must handle month and format in the same order.
    CVexaTextParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << month << format;
    } else {
        ar >> month >> format;
    }
}

void CVexaMonthParts::SetMonth(int newMonth) {
    month = newMonth;
    m_text = MakeMonthLabel(format, newMonth);
}
