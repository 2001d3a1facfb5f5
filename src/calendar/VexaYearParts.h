// The year label of a calendar block: a decorated text whose text is made from a year and a
// display format, so that moving a design to another year rewrites every label. The text is
// kept as it is between changes of the year, so the user may also retype it.
#pragma once

#include "text/VexaTextParts.h"

class CVexaYearParts : public CVexaTextParts {
    DECLARE_SERIAL(CVexaYearParts)

public:
    // The current local year (0 when the clock cannot be read), format 0 and the text part's
    // default text until the first SetYear.
    CVexaYearParts();
    CVexaYearParts(const CVexaYearParts& source, int share);

    using CVexaTextParts::Clone;
    CVexaTextParts* Clone(int share) const override;
    // The text part's form, then the year and the format.
    void Serialize(CArchive& ar) override;
    bool IsCalendarElement() override { return true; }

    // Stores the year and replaces the text by its label; the caller lays the text out again.
    void SetYear(int newYear);

    std::int32_t year = 0;
    // 0..8, as MakeYearLabel reads it.
    std::int32_t format = 0;
};
