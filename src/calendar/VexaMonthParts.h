// The month label of a calendar block: a decorated text whose text is made from a month and a
// display format, like the year label beside it.
#pragma once

#include "text/VexaTextParts.h"

class CVexaMonthParts : public CVexaTextParts {
    DECLARE_SERIAL(CVexaMonthParts)

public:
    // The current local month (0 when the clock cannot be read), format 0 and the text part's
    // default text until the first SetMonth.
    CVexaMonthParts();
    CVexaMonthParts(const CVexaMonthParts& source, int share);

    using CVexaTextParts::Clone;
    CVexaTextParts* Clone(int share) const override;
    // The text part's form, then the month and the format.
    void Serialize(CArchive& ar) override;
    bool IsCalendarElement() override { return true; }

    // Stores the month as given (a bulk change may pass one beyond 1..12) and shows the label
    // of the month brought into range.
    void SetMonth(int newMonth);

    std::int32_t month = 0;
    // 0..14, as MakeMonthLabel reads it.
    std::int32_t format = 0;
};
