// The sheet view's bulk change of calendar dates, with calendar, year and month parts as plain
// fields of a fake part.
#include "SheetViewFixture.h"
#include "view/EditingPartKinds.h"

namespace {

// Runs the sheet view's date-shift command against a fake set of part kinds and checks which parts
// change and by how much. The fake stands in for the year and month dialog too: Shift stores the
// answer, then sends the command, and the view reads and writes the parts through the registered
// fake. Tests keep the pointers that Add returns and look at the parts' fields afterwards.
// MakeView has to come first in each test, since Add needs the view's current page.
enum class Dated { calendar, year, month };

class DatedPart : public CVxRectParts {
public:
    DatedPart(Dated kind, int year, int month) : kind(kind), year(year), month(month) {}
    CVxParts* Clone() const override { return new DatedPart(*this); }

    Dated kind;
    int year;
    int month;
};

class FakeDateKinds : public EditingPartKinds {
public:
    // Registration is global and holds this object's address, so the destructor clears it and
    // copying is disabled: a copy's destructor would unregister the original.
    FakeDateKinds() { SetEditingPartKinds(this); }
    ~FakeDateKinds() override { SetEditingPartKinds(nullptr); }
    FakeDateKinds(const FakeDateKinds&) = delete;
    FakeDateKinds& operator=(const FakeDateKinds&) = delete;

    bool RefusesPointEdit(CVxParts&) override { return false; }
    void LayoutAfterCreation(CVxParts&, CVxEventDefine*) override { ++layouts; }
    // On false, year and month keep the caller's values.
    bool GetCalendarMonth(CVxParts& part, int& year, int& month) override {
        DatedPart* p = As(part, Dated::calendar);
        if (p != nullptr) {
            year = p->year;
            month = p->month;
        }
        return p != nullptr;
    }
    bool SetCalendarMonth(CVxParts& part, int year, int month) override {
        DatedPart* p = As(part, Dated::calendar);
        if (p != nullptr) {
            p->year = year;
            p->month = month;
        }
        return p != nullptr;
    }
    CalendarLabel LabelKindOf(CVxParts& part) override {
        if (As(part, Dated::year) != nullptr) {
            return CalendarLabel::year;
        }
        return As(part, Dated::month) != nullptr ? CalendarLabel::month : CalendarLabel::none;
    }
    // Only for parts that LabelKindOf reports as year or month; the month lookup is dereferenced
    // without a test.
    int GetLabelValue(CVxParts& part) override {
        DatedPart* p = As(part, Dated::year);
        return p != nullptr ? p->year : As(part, Dated::month)->month;
    }
    void SetLabelValue(CVxParts& part, int value, CDC* dc) override {
        // A label is laid out to its new text on a device context of the view.
        layouts += dc != nullptr ? 1 : 0;
        if (DatedPart* p = As(part, Dated::year)) {
            p->year = value;
        } else {
            As(part, Dated::month)->month = value;
        }
    }
    bool AskYearAndMonth(int& year, int& month) override {
        // Recorded before the answer is looked at, so a cancelled dialog still shows what it was
        // opened with.
        askedWith = {year, month};
        if (!answer) {
            return false;
        }
        year = answerYear;
        month = answerMonth;
        return true;
    }

    bool answer = true;
    int answerYear = 0;
    int answerMonth = 0;
    std::pair<int, int> askedWith{0, 0};
    // Counts LayoutAfterCreation calls as well as label changes that came with a device context.
    int layouts = 0;

private:
    // Null both for a part of another class, such as ShapePart, and for a DatedPart of another
    // kind.
    static DatedPart* As(CVxParts& part, Dated kind) {
        auto* p = dynamic_cast<DatedPart*>(&part);
        return p != nullptr && p->kind == kind ? p : nullptr;
    }
};

class SheetViewDatesTest : public SheetViewTest {
protected:
    DatedPart* Add(Dated kind, int year, int month, bool selected = false) {
        auto* part = new DatedPart(kind, year, month);
        view->GetCurrentPage()->AddPart(part);
        if (selected) {
            view->GetCurrentPage()->Select(part, 0);
        }
        return part;
    }
    void Shift(int year, int month) {
        kinds.answerYear = year;
        kinds.answerMonth = month;
        view->SendMessage(WM_COMMAND, ID_SHEET_SHIFT_DATES, 0);
    }

    // TearDown destroys the view before the fixture's members go, so the fake stays registered for
    // as long as the view lives.
    FakeDateKinds kinds;
};

TEST_F(SheetViewDatesTest, CalendarsMoveByTheDistanceOfTheEarliestAndLabelsFollow) {
    MakeView(400, 300);
    DatedPart* november = Add(Dated::calendar, 2025, 11);
    DatedPart* december = Add(Dated::calendar, 2025, 12);
    DatedPart* monthLabel = Add(Dated::month, 0, 12);
    DatedPart* yearLabel = Add(Dated::year, 2025, 0);
    // From November 2025 to February 2026 is 3 months, so December 2025 becomes March 2026 and the
    // month label goes 12 + 3 = 15, which wraps to 3.
    Shift(2026, 2);
    EXPECT_EQ(std::make_pair(november->year, november->month), std::make_pair(2026, 2));
    EXPECT_EQ(std::make_pair(december->year, december->month), std::make_pair(2026, 3));
    EXPECT_EQ(monthLabel->month, 3);
    EXPECT_EQ(yearLabel->year, 2026);
    // One layout for each of the two labels; SetCalendarMonth adds nothing to the count.
    EXPECT_EQ(kinds.layouts, 2);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(SheetViewDatesTest, OnlyTheSelectionMovesWhenThereIsOne) {
    MakeView(400, 300);
    DatedPart* selected = Add(Dated::calendar, 2024, 1, true);
    DatedPart* other = Add(Dated::calendar, 2020, 6);
    // The distance must come from the selected calendar alone, 3 months. Measured from the
    // unselected June 2020 it would be 46 months, and the selected one would land in November
    // 2027.
    Shift(2024, 4);
    EXPECT_EQ(std::make_pair(selected->year, selected->month), std::make_pair(2024, 4));
    EXPECT_EQ(std::make_pair(other->year, other->month), std::make_pair(2020, 6));
}

TEST_F(SheetViewDatesTest, MonthsWrapBackwardsAcrossTheYear) {
    MakeView(400, 300);
    DatedPart* calendar = Add(Dated::calendar, 2025, 2);
    DatedPart* monthLabel = Add(Dated::month, 0, 2);
    // February 2025 to November 2024 is -3 months; the label's 2 - 3 = -1 wraps to 11.
    Shift(2024, 11);
    EXPECT_EQ(std::make_pair(calendar->year, calendar->month), std::make_pair(2024, 11));
    EXPECT_EQ(monthLabel->month, 11);
}

// Without a calendar the labels themselves show where the design stands, rather than a fixed
// year: a year label of 2025 moved to 2027 shows 2027.
TEST_F(SheetViewDatesTest, WithoutACalendarTheLabelsMoveToTheYearAndMonthAskedFor) {
    MakeView(400, 300);
    DatedPart* yearLabel = Add(Dated::year, 2025, 0);
    DatedPart* monthLabel = Add(Dated::month, 0, 4);
    Shift(2027, 6);
    EXPECT_EQ(yearLabel->year, 2027);
    EXPECT_EQ(monthLabel->month, 6);
}

TEST_F(SheetViewDatesTest, TheDialogStartsAtTodayAndCancelChangesNothing) {
    MakeView(400, 300);
    DatedPart* calendar = Add(Dated::calendar, 2025, 11);
    kinds.answer = false;
    // The 2030 and 1 stored here never reach the view, because AskYearAndMonth returns false
    // before it writes them.
    Shift(2030, 1);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, while the dialog takes a full year and a month
    // from 1 to 12.
    EXPECT_EQ(kinds.askedWith, std::make_pair(local.tm_year + 1900, local.tm_mon + 1));
    EXPECT_EQ(std::make_pair(calendar->year, calendar->month), std::make_pair(2025, 11));
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(SheetViewDatesTest, TheCommandNeedsADatedPartAmongThePartsItWouldChange) {
    MakeView(400, 300);
    EXPECT_FALSE(Update(ID_SHEET_SHIFT_DATES).enabled);
    Add(Dated::calendar, 2025, 11);
    EXPECT_TRUE(Update(ID_SHEET_SHIFT_DATES).enabled);
    // A selection without calendars hides the calendars beside it.
    auto* plain = new ShapePart(false, RGB(0, 0, 0), {0, 0, 10, 10});
    // To the fake this part is neither a calendar nor a label, so selecting it leaves the command
    // nothing to change.
    view->GetCurrentPage()->AddPart(plain);
    view->GetCurrentPage()->Select(plain, 0);
    EXPECT_FALSE(Update(ID_SHEET_SHIFT_DATES).enabled);
}

} // namespace
