/*
 * Ties a text part to a year: SetYear regenerates the text from the new year and the current
 * format, while cloning and archiving carry both numbers along.
 */
#include "calendar/VexaYearParts.h"

#include "calendar/CalendarDates.h"
#include "calendar/CalendarLabels.h"
#include "platform/base/CArchive.h"

#include <new>

IMPLEMENT_SERIAL(CVexaYearParts, CVexaTextParts, VERSIONABLE_SCHEMA | 0)

CVexaYearParts::CVexaYearParts() : year(CurrentLocalMonth().year) {}

CVexaYearParts::CVexaYearParts(const CVexaYearParts& source, int share)
    : CVexaTextParts(source, share), year(source.year), format(source.format) {}

CVexaTextParts* CVexaYearParts::Clone(int share) const {
    // Yields null instead of throwing when memory runs out, so callers need to check the result.
    return new (std::nothrow) CVexaYearParts(*this, share);
}

void CVexaYearParts::Serialize(CArchive& ar) {
    CVexaTextParts::Serialize(ar);
    if (ar.IsStoring()) {
        ar << year << format;
    } else {
        ar >> year >> format;
    }
}

void CVexaYearParts::SetYear(int newYear) {
    year = newYear;
    m_text = MakeYearLabel(format, newYear);
}
