// 挿入 ▸ カレンダー's answers: the calendar sheet on the saved defaults, the number of calendars
// it asks for, and one calendar per month with the sheet's look, drawn for a person to check.
#include "app/AppInsertKinds.h"
#include "calendar/Holiday.h"
#include "calendar/VxCalendarParts.h"
#include "dialogs/CalendarSheet.h"
#include "platform/gdi/GdiTestSupport.h"
#include "platform/ui/UiDefs.h"
#include "resources/CalendarSheetTemplates.h"
#include "support/GoldenImage.h"
#include "support/MessageRecorder.h"
#include "support/SheetAnswer.h"
#include "view/BlockViewFixture.h"
#include "view/CalendarPlacement.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Fills in a field as a user would: after the text is set, the page gets the edit control's change
// notice, with the id in the low word, EN_CHANGE in the high word and the control's handle in
// lParam.
void Type(CWnd& page, int id, const char* text) {
    page.SetDlgItemText(id, text);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}

// Answers the sheet with December 2026 and a count of 12, then steps from that start to make and
// draw each month's calendar.
TEST(AppCalendarSheet, TwelveCalendarsFromDecemberRunToNovember) {
    LoadHolidayFile(VX_DATA_DIR "/Holiday.ini");
    ScopedProfile profile;
    MessageRecorder messages;
    AppInsertKinds kinds;
    // Must be in place before OpenCalendarSheet, which runs it in place of a user.
    SheetAnswer answer([](CPropertySheet& sheet) -> INT_PTR {
        sheet.ShowWindow(SW_SHOW);
        CPropertyPage& format = *sheet.GetPage(0);
        Type(format, IDC_FORMAT_YEAR, "2026");
        Type(format, IDC_FORMAT_MONTH, "12");
        Type(format, IDC_FORMAT_COUNT, "12");
        // If the page rejects the typed values, the sheet is cancelled and the check for 12 below
        // fails.
        return format.OnKillActive() ? IDOK : IDCANCEL;
    });
    ASSERT_EQ(kinds.OpenCalendarSheet(), 12);
    const CalendarStart first = kinds.GetSheetCalendarStart();
    EXPECT_EQ(first.kind, 0);
    EXPECT_EQ(first.year, 2026);
    EXPECT_EQ(first.month, 12);

    constexpr int kWidth = 300;
    constexpr int kHeight = 250;
    MemoryCanvas canvas(4 * kWidth, 3 * kHeight);
    for (int k = 0; k < 12; ++k) {
        CalendarStart start;
        ASSERT_TRUE(StepCalendarStart(first, k, start));
        std::unique_ptr<CVxParts> made(kinds.NewCalendarFromSheet(start));
        auto* calendar = dynamic_cast<CVxCalendarParts*>(made.get());
        ASSERT_NE(calendar, nullptr);
        // Only k = 0 falls in 2026. From k = 1 the index equals the month: 1 is January 2027 and
        // 11 is November.
        EXPECT_EQ(calendar->style.year, k == 0 ? 2026 : 2027) << k;
        EXPECT_EQ(calendar->style.month, k == 0 ? 12 : k) << k;
        // Four calendars to a row: k = 5 lands in column 1, row 1, at 300, 250. The 5 pixel inset
        // on every side leaves 290 by 240 to draw in.
        const int left = (k % 4) * kWidth;
        const int top = (k / 4) * kHeight;
        calendar->DrawTransparent(&canvas.dc, left + 5, top + 5, left + kWidth - 5,
                                  top + kHeight - 5);
    }
    SaveForReview(canvas.Image(), "twelve_from_december");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "calendar/twelve_from_december.png", 200));
    EXPECT_TRUE(messages.texts.empty());
}

TEST(AppCalendarSheet, CancelMakesNoCalendar) {
    ScopedProfile profile;
    AppInsertKinds kinds;
    SheetAnswer answer([](CPropertySheet&) -> INT_PTR { return IDCANCEL; });
    EXPECT_EQ(kinds.OpenCalendarSheet(), 0);
    // After a cancel there is no sheet answer to build from, so even a direct request yields null.
    EXPECT_EQ(kinds.NewCalendarFromSheet({}), nullptr);
}

} // namespace
