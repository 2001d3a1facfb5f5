// The calendar commands: the grid a number of calendars is laid out in, the month each starts
// at, their year and month labels, the bulk change of year and month and the copy of one
// calendar's look to others.
#include "EditCommandsFixture.h"
#include "FakeInsertKinds.h"
#include "view/CalendarPlacement.h"

#include <algorithm>

namespace {

TEST(CalendarPlacementTest, TheGridGivesTheLargestSquareAndTiesMoveOnToMoreColumns) {
    // The sizes fit this rule: the sheet's width over the columns and its height over the rows,
    // the smaller of the two times 0.8 for the pitch, and 0.9 of the pitch for the calendar. Three
    // on 1000 x 1000 in two columns give 500 * 0.8 = 400, then 360. The cap of half the smaller
    // side comes last: one calendar on 2000 x 1000 would get 720 and is held to 500.
    const struct {
        int n;
        double width;
        double height;
        int columns;
        int rows;
        double size;
    } cases[] = {
        {1, 2000, 1000, 1, 1, 500},  // one: half the smaller side
        {4, 2000, 1000, 4, 1, 360},  // 200, 400, 400, 400: the last of the ties
        {3, 1000, 1000, 2, 2, 360},  // 266.7, 400, then 266.7 ends the search
        {2, 4000, 400, 2, 1, 200},   // 288 would pass the cap of half the smaller side
        {12, 1000, 1000, 4, 3, 180}, // 4 x 3 ties 3 x 4 at 200; more columns win
    };
    for (const auto& k : cases) {
        const CalendarGrid grid = ChooseCalendarGrid(k.n, k.width, k.height);
        EXPECT_EQ(grid.columns, k.columns) << k.n;
        EXPECT_EQ(grid.rows, k.rows) << k.n;
        EXPECT_NEAR(grid.size, k.size, 1e-9) << k.n;
    }
}

TEST(CalendarPlacementTest, StartsStepByMonthsHalvesAndWeeks) {
    // Kind 0 steps by months, kinds 1 and 2 are the halves of a month, and kind 3 steps by seven
    // days. The step k counts from the first start, not from the one before. Two weeks after 22
    // February 2028 is day 36, and 36 - 29 = 7 March in that leap year.
    const struct {
        const char* name;
        CalendarStart first;
        int k;
        CalendarStart expected;
    } cases[] = {
        {"December itself", {0, 2026, 12, 1}, 0, {0, 2026, 12, 1}},
        {"one month after December", {0, 2026, 12, 1}, 1, {0, 2027, 1, 1}},
        {"eleven months after December", {0, 2026, 12, 1}, 11, {0, 2027, 11, 1}},
        {"first half, then second", {1, 2026, 3, 1}, 1, {2, 2026, 3, 1}},
        {"first half of the next month", {1, 2026, 3, 1}, 2, {1, 2026, 4, 1}},
        {"second half, then first of the next", {2, 2026, 12, 1}, 1, {1, 2027, 1, 1}},
        {"second half again", {2, 2026, 12, 1}, 2, {2, 2027, 1, 1}},
        {"a week over the year's end", {3, 2026, 12, 28}, 1, {3, 2027, 1, 4}},
        {"weeks over a leap day", {3, 2028, 2, 22}, 2, {3, 2028, 3, 7}},
    };
    for (const auto& k : cases) {
        CalendarStart out;
        ASSERT_TRUE(StepCalendarStart(k.first, k.k, out)) << k.name;
        EXPECT_EQ(out.kind, k.expected.kind) << k.name;
        EXPECT_EQ(out.year, k.expected.year) << k.name;
        EXPECT_EQ(out.month, k.expected.month) << k.name;
        EXPECT_EQ(out.day, k.expected.day) << k.name;
    }
    // A step of 0 still checks the start itself, so an impossible date is refused before anything
    // is moved.
    CalendarStart out;
    EXPECT_FALSE(StepCalendarStart({3, 1899, 12, 31}, 0, out)) << "before 1900";
    EXPECT_FALSE(StepCalendarStart({3, 2026, 2, 30}, 0, out)) << "no such day";
    EXPECT_FALSE(StepCalendarStart({3, 2026, 13, 1}, 0, out)) << "no such month";
}

// The undo depth is written to the profile in the constructor, ahead of MakeView in the test
// bodies. The insert member stands in for the answers to the insert commands, and kinds for those
// to the bulk change.
class CalendarCommandsTest : public EditCommandsTest {
protected:
    // Deep enough undo lists that a second step would show.
    CalendarCommandsTest() { profile.Get().WriteProfileInt("Config", "Undo", 10); }
    // Calendars are selected unless told otherwise, which matters to the commands that act on the
    // selection.
    FakeCalendarPart* AddCalendar(int year, int month, double l, double t, double r, double b,
                                  bool selected = true) {
        auto* calendar = AddFrame<FakeCalendarPart>(l, t, r, b, selected);
        calendar->year = year;
        calendar->month = month;
        return calendar;
    }
    FakeLabelPart* AddLabel(CalendarLabel which, int value, bool selected = true) {
        auto* label = AddFrame<FakeLabelPart>(0, 0, 100, 50, selected);
        label->which = which;
        label->value = value;
        return label;
    }

    FakeInsertKinds insert;
};

TEST_F(CalendarCommandsTest, FourCalendarsAreSetInARowCentredOnTheCellAsOneUndoStep) {
    // The sheet is that of the four-calendar grid case above, so one row of four calendars of size
    // 360 is expected.
    MakeView(640, 480, PlainPaper(2000.0, 1000.0));
    // A count of 0 stands for a cancelled dialog: no part and no undo step may remain.
    insert.calendarCount = 0;
    Command(ID_INSERT_CALENDAR);
    EXPECT_TRUE(Block()->GetParts().IsEmpty()) << "cancelled";
    EXPECT_FALSE(view->GetEvent().CanUndo());

    insert.calendarCount = 4;
    insert.sheetStart = {0, 2026, 11, 1};
    Command(ID_INSERT_CALENDAR);
    std::vector<CVxParts*> parts = Order();
    ASSERT_EQ(parts.size(), 4u);
    // Order() lists the newest part first, so it is turned round to match the months.
    std::reverse(parts.begin(), parts.end()); // the first made first
    // The calendar is 0.9 of its pitch, so the pitch is 360 / 0.9 = 400.
    const double pitch = 360.0 / 0.9;
    const int months[4][2] = {{2026, 11}, {2026, 12}, {2027, 1}, {2027, 2}};
    for (size_t a = 0; a < 4; ++a) {
        auto* calendar = dynamic_cast<FakeCalendarPart*>(parts[a]);
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->year, months[a][0]) << a;
        EXPECT_EQ(calendar->month, months[a][1]) << a;
        // The row runs from -800 to 800 about the cell's centre at 0. The inset of 18 is 0.05 of
        // the size 360, so the first calendar starts at -782 and the second at -382.
        EXPECT_NEAR(Min(calendar).x, -2.0 * pitch + pitch * static_cast<double>(a) + 18.0, 1e-6)
            << a;
        EXPECT_NEAR(Min(calendar).y, -0.5 * pitch + 18.0, 1e-6) << a;
        EXPECT_NEAR(calendar->GetPoints()[1].x - Min(calendar).x, 360.0, 1e-6) << a;
        EXPECT_TRUE(view->IsSelected(calendar)) << a;
    }
    EXPECT_TRUE(Modified());
    // A single undo must remove all four calendars and leave nothing more to undo.
    view->GetEvent().Undo();
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
    EXPECT_FALSE(view->GetEvent().CanUndo()) << "the layout made no step of its own";
}

TEST_F(CalendarCommandsTest, AWeekCalendarWithoutAValidStartMakesNothing) {
    MakeView(640, 480);
    insert.calendarCount = 2;
    // 31 February does not exist, so the start is refused although the count of 2 is valid.
    insert.sheetStart = {3, 2026, 2, 31};
    Command(ID_INSERT_CALENDAR);
    EXPECT_TRUE(Block()->GetParts().IsEmpty());
    EXPECT_FALSE(view->GetEvent().CanUndo());
}

TEST_F(CalendarCommandsTest, AYearOrMonthLabelIsCentredAndKeptWithinTheCell) {
    MakeView(640, 480, PlainPaper(1000.0, 600.0));
    insert.labelAnswer = false;
    Command(ID_INSERT_YEAR);
    EXPECT_TRUE(Block()->GetParts().IsEmpty()) << "cancelled";

    insert.labelAnswer = true;
    // The cell is 1000 wide, half of it 500. A label of 300 fits and keeps its width. One of 1200
    // would reach from -600 to 600; with its right edge drawn in to 0.8 * 500 = 400, a width of
    // 1000 remains.
    const struct {
        UINT id;
        CalendarLabel which;
        double width;
        double expected;
    } cases[] = {
        {ID_INSERT_YEAR, CalendarLabel::year, 300.0, 300.0},
        {ID_INSERT_MONTH, CalendarLabel::month, 1200.0,
         1000.0}, // right edge to 0.8 of the half cell
    };
    for (const auto& k : cases) {
        // Both the parts and the undo list are emptied, so that the single part and the single
        // undo step found below belong to this case.
        Block()->DeleteAll();
        view->GetEvent().ClearUndoRedo();
        insert.labelWidth = k.width;
        Command(k.id);
        ASSERT_EQ(Order().size(), 1u) << k.id;
        auto* label = dynamic_cast<FakeLabelPart*>(Order().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->which, k.which);
        EXPECT_NEAR(label->GetPoints()[1].x - Min(label).x, k.expected, 1e-6) << k.id;
        EXPECT_TRUE(view->IsSelected(label));
        // The status bar shows where the centred label stands, from the cell's corner.
        const double left = Min(label).x - static_cast<int>(view->GetCellRect().left);
        // Just the text before the comma is compared, which is the horizontal position. The pane
        // shows a tenth of the document value, so 350 from the corner reads 35.0.
        EXPECT_EQ(host.panes[2].Left(host.panes[2].Find(',')), FormatString("(%.1f", left / 10))
            << k.id;
        view->GetEvent().Undo();
        EXPECT_TRUE(Block()->GetParts().IsEmpty()) << k.id << ": one undo step";
    }
}

TEST_F(CalendarCommandsTest, TheBulkChangeMovesEveryCalendarAndLabelByTheSameMonths) {
    MakeView(640, 480);
    auto* march = AddCalendar(2026, 3, 0, 0, 100, 100, false);
    auto* december = AddCalendar(2026, 12, 200, 0, 300, 100, false);
    auto* year = AddLabel(CalendarLabel::year, 2026, false);
    auto* month = AddLabel(CalendarLabel::month, 5, false);
    EXPECT_TRUE(Enabled(ID_CALENDAR_CHANGE_MONTH)) << "none selected: all parts count";

    // The earliest calendar, March 2026, is to become January 2027, a shift of ten months.
    // December 2026 then becomes October 2027, and the month label goes from 5 to 15, which wraps
    // to 3.
    kinds.askedYear = 2027;
    kinds.askedMonth = 1;
    Command(ID_CALENDAR_CHANGE_MONTH);
    EXPECT_EQ(march->year, 2027);
    EXPECT_EQ(march->month, 1);
    EXPECT_EQ(december->year, 2027);
    EXPECT_EQ(december->month, 10);
    EXPECT_EQ(year->value, 2027);
    EXPECT_EQ(month->value, 3);
    EXPECT_TRUE(Modified());

    // The undo list is cleared first, so that an entry found afterwards could come just from the
    // repeated command. The same answer now means a shift of zero months, which must not record a
    // step.
    view->GetEvent().ClearUndoRedo();
    Command(ID_CALENDAR_CHANGE_MONTH);
    EXPECT_EQ(march->month, 1) << "already the earliest: nothing changes";
    EXPECT_FALSE(view->GetEvent().CanUndo());

    kinds.yearMonthAnswer = false;
    kinds.askedMonth = 6;
    Command(ID_CALENDAR_CHANGE_MONTH);
    EXPECT_EQ(march->month, 1) << "cancelled";

    Block()->DeleteAll();
    // A plain frame is no calendar or label, so the command has nothing to act on and stays
    // disabled.
    AddFrame(0, 0, 10, 10);
    EXPECT_FALSE(Enabled(ID_CALENDAR_CHANGE_MONTH));
}

// The status bar names the selected calendar's month as soon as the bulk change moved it.
TEST_F(CalendarCommandsTest, TheStatusBarShowsTheMonthTheBulkChangeGaveTheCalendar) {
    MakeView(640, 480);
    AddCalendar(2026, 3, 0, 0, 100, 100, true);
    // The pane is filled by hand this once. After the command no such call is made, so the command
    // has to refresh it. The pane holds code page 932 text, converted for the comparison.
    view->UpdateSelectionStatus();
    EXPECT_EQ(cp932::ToUtf8(host.panes[1].c_str()), "2026年3月");
    kinds.askedYear = 2027;
    kinds.askedMonth = 1;
    Command(ID_CALENDAR_CHANGE_MONTH);
    EXPECT_EQ(cp932::ToUtf8(host.panes[1].c_str()), "2027年1月");
}

TEST_F(CalendarCommandsTest, APropertyCopyGivesTheOthersTheNewestCalendarsLookAndSize) {
    MakeView(640, 480);
    auto* other = AddCalendar(2026, 4, 500, 500, 600, 550);
    EXPECT_FALSE(Enabled(ID_CALENDAR_PROPERTY_COPY)) << "one calendar";
    // Added last, this is the newest calendar and so the source. It measures 300 x 200 against 100
    // x 50, so the other one grows by 3 across and 4 down from (500, 500), which puts its far
    // corner at (800, 700).
    auto* source = AddCalendar(2026, 1, 0, 0, 300, 200);
    source->look = 7;
    EXPECT_TRUE(Enabled(ID_CALENDAR_PROPERTY_COPY));

    Command(ID_CALENDAR_PROPERTY_COPY);
    EXPECT_EQ(other->look, 7);
    EXPECT_EQ(other->month, 4) << "its dates stay";
    EXPECT_NEAR(Min(other).x, 500.0, 1e-6) << "scaled about its first point";
    EXPECT_NEAR(other->GetPoints()[1].x, 800.0, 1e-6);
    EXPECT_NEAR(other->GetPoints()[1].y, 700.0, 1e-6);
    EXPECT_TRUE(view->GetEvent().CanUndo());
}

} // namespace
