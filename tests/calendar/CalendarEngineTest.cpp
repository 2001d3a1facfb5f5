// The functions the calendar layouts share: fitted and condensed text, moon-age texts and
// pictures, picture fitting, and the weekly days off of the current schedule.
#include "calendar/CalendarSchedule.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/VxCalendarParts.h"
#include "images/WMF.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "view/BlockViewFixture.h"

#include <gtest/gtest.h>

namespace {

const char* Gothic() {
    static const CString face = "ＭＳ ゴシック"_sj;
    return face.c_str();
}

// The smallest rectangle around every pixel that is not white.
RECT Ink(const MemoryCanvas& canvas) {
    RECT r{canvas.Image().width(), canvas.Image().height(), -1, -1};
    for (int y = 0; y < canvas.Image().height(); ++y) {
        for (int x = 0; x < canvas.Image().width(); ++x) {
            if (canvas.At(x, y) != RGB(255, 255, 255)) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    }
    return r;
}

// Three full-width characters drawn into a 60-unit high box of the given width.
RECT FittedInk(int width, bool autoSize, int align) {
    MemoryCanvas canvas(400, 100);
    CVxCalendarParts::DrawFittedText(&canvas.dc, RECT{20, 20, 20 + width, 80}, Gothic(), 0, false,
                                     align, autoSize, "日本語"_sj);
    return Ink(canvas);
}

CScheduleDataArray* g_schedule = nullptr;
CScheduleDataArray* TestSchedule() {
    return g_schedule;
}

} // namespace

TEST(CalendarEngine, TextLongerThanItsBoxIsCondensedThroughTheWidthThenTheHeight) {
    const RECT natural = FittedInk(300, true, 0);
    const int length = natural.right - natural.left;
    ASSERT_GT(length, 150);
    // At 70 percent of the text's length the characters keep their height, narrower and spread
    // over the whole box.
    const RECT seventy = FittedInk(126, true, 0);
    EXPECT_LE(seventy.right, 20 + 126 + 1);
    EXPECT_GE(seventy.right, 20 + 126 - 12);
    EXPECT_LE(seventy.left, natural.left);
    EXPECT_NEAR(seventy.bottom - seventy.top, natural.bottom - natural.top, 2);
    // At 50 percent the height too becomes 50/60 of the box's.
    const RECT half = FittedInk(90, true, 0);
    EXPECT_LE(half.right, 20 + 90 + 1);
    const double ratio =
        static_cast<double>(half.bottom - half.top) / (natural.bottom - natural.top);
    EXPECT_NEAR(ratio, 50.0 / 60.0, 0.08);
    // Without automatic size the text starts at the box's left and runs past its right.
    const RECT overflow = FittedInk(90, false, 2);
    EXPECT_EQ(overflow.left, natural.left);
    EXPECT_GT(overflow.right, 20 + 90 + 20);
}

TEST(CalendarEngine, AlignmentsPlaceAShortText) {
    // Three characters of 60 units leave 120 of the 300 free.
    const RECT natural = FittedInk(300, true, 0);
    const struct {
        int align;
        int shiftLeft;
        int shiftRight;
    } cases[] = {{1, 60, 60}, {2, 120, 120}, {3, 0, 120}};
    for (const auto& c : cases) {
        const RECT ink = FittedInk(300, true, c.align);
        EXPECT_NEAR(ink.left - natural.left, c.shiftLeft, 2) << c.align;
        EXPECT_NEAR(ink.right - natural.right, c.shiftRight, 2) << c.align;
    }
}

TEST(CalendarEngine, MoonAgeTexts) {
    ScopedProfile profile;
    EXPECT_EQ(CVxCalendarParts::FormatMoonAge(12.3, true, true), "月齢 一二・三"_sj);
    EXPECT_EQ(CVxCalendarParts::FormatMoonAge(12.34, false, false), "月齢12.3"_sj);
    EXPECT_EQ(CVxCalendarParts::FormatMoonAge(0.05, false, true), "月齢 0.1"_sj);
    profile.Get().WriteProfileInt("Config", "AddGetsureiPrefix", 0);
    EXPECT_EQ(CVxCalendarParts::FormatMoonAge(12.3, true, true), "一二・三"_sj);
    EXPECT_EQ(CVxCalendarParts::FormatMoonAge(29.9, false, true), CString("29.9"));
}

TEST(CalendarEngine, PicturesKeepTheirAspectCentredInTheirBox) {
    const struct {
        RECT box;
        int width, height;
        RECT fitted;
    } cases[] = {
        {{0, 0, 200, 100}, 256, 256, {50, 0, 150, 100}},
        {{0, 0, 100, 200}, 256, 256, {0, 50, 100, 150}},
        {{10, 10, 110, 110}, 200, 100, {10, 35, 110, 85}},
        {{0, 0, 0, 0}, 256, 256, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const RECT r = CVxCalendarParts::FitPictureBox(c.box, c.width, c.height);
        EXPECT_EQ(r.left, c.fitted.left);
        EXPECT_EQ(r.top, c.fitted.top);
        EXPECT_EQ(r.right, c.fitted.right);
        EXPECT_EQ(r.bottom, c.fitted.bottom);
    }
}

TEST(CalendarEngine, AMoonPictureIsACentredSquareWithoutItsBlackBackground) {
    ScopedProfile profile;
    MemoryCanvas canvas(200, 100);
    // The full moon of age 14.
    CVxCalendarParts::DrawMoonMark(&canvas.dc, RECT{0, 0, 200, 100}, 7825);
    const RECT ink = Ink(canvas);
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 150);
    EXPECT_GT(ink.right - ink.left, 80);
    const COLORREF centre = canvas.At(100, 50);
    EXPECT_GT(GetRValue(centre), 200);
    EXPECT_GT(GetGValue(centre), 150);
    EXPECT_LT(GetBValue(centre), 120);
    // The black around the disc is left out; drawn opaque when transparency is off.
    EXPECT_EQ(canvas.At(52, 2), RGB(255, 255, 255));
    profile.Get().WriteProfileInt("Config", "GetsureiTrans", 0);
    CVxCalendarParts::DrawMoonMark(&canvas.dc, RECT{0, 0, 200, 100}, 7825);
    EXPECT_EQ(canvas.At(52, 2), RGB(0, 0, 0));
    // A number that is no picture draws nothing.
    MemoryCanvas empty(50, 50);
    CVxCalendarParts::DrawMoonMark(&empty.dc, RECT{0, 0, 50, 50}, 7824);
    EXPECT_EQ(Ink(empty).right, -1);
}

TEST(CalendarEngine, WeeklyDaysOffComeFromTheScheduleOfThatMonth) {
    TempDir dir;
    CScheduleDataArray schedule(CString(dir.path().string().c_str()));
    const struct { int month, dayOff; } entries[] = {{6, 2}, {6, 8}, {6, 1}, {7, 4}, {6, 0}};
    for (const auto& e : entries) {
        auto entry = std::make_unique<CScheduleData>();
        entry->year = 2019;
        entry->month = e.month;
        entry->day = 3;
        entry->dayOff = e.dayOff;
        schedule.entries.push_back(std::move(entry));
    }
    g_schedule = &schedule;
    SetCalendarScheduleSource(TestSchedule);
    CVxCalendarParts part;
    int flags[7] = {9, 9, 9, 9, 9, 9, 9};
    part.GetWeeklyDaysOff(flags, 6);
    EXPECT_EQ(std::vector<int>(flags, flags + 7), std::vector<int>({0, 0, 0, 0, 0, 0, 0}));
    part.style.showSchedule = 1;
    part.GetWeeklyDaysOff(flags, 6);
    // Every Monday (2) and every Sunday (8) of June; a single date and July's Wednesdays not.
    EXPECT_EQ(std::vector<int>(flags, flags + 7), std::vector<int>({1, 1, 0, 0, 0, 0, 0}));
    SetCalendarScheduleSource(nullptr);
    part.GetWeeklyDaysOff(flags, 6);
    EXPECT_EQ(std::vector<int>(flags, flags + 7), std::vector<int>({0, 0, 0, 0, 0, 0, 0}));
    g_schedule = nullptr;
}

namespace {

int InkIn(MemoryCanvas& canvas, const RECT& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            ink += canvas.At(x, y) != RGB(255, 255, 255);
        }
    }
    return ink;
}

} // namespace

// A schedule entry's illustration is played into the bottom-right of its day's cell in the grid
// (per mille 650..950 of the cell), and into the far end of its day in a row or a column.
TEST(CalendarEngine, ScheduleIllustrationsAreDrawnInTheirDays) {
    TempDir dir;
    CScheduleDataArray schedule(CString(dir.path().string().c_str()));
    auto entry = std::make_unique<CScheduleData>();
    entry->year = 2015;
    entry->month = 2;
    entry->day = 18;
    schedule.entries.push_back(std::move(entry));
    g_schedule = &schedule;
    SetCalendarScheduleSource(TestSchedule);
    const auto setMark = [&](bool on) {
        auto mark = std::make_unique<CWMF>();
        const std::string path = std::string(VX_FIXTURES_DIR) + "/images/metafiles/shapes.wmf";
        ASSERT_EQ(mark->LoadFile(path.c_str()), kWmfOk);
        schedule.entries.front()->mark = on ? std::move(mark) : nullptr;
    };

    CVxCalendarParts part;
    part.style.year = 2015;
    part.style.month = 2;
    part.style.showSchedule = 1;
    part.fill.type = 0;
    const RECT whole{0, 0, 700, 700};
    // February 2015 starts on a Sunday: the 18th is the Wednesday of the third week, in a grid of
    // a label row and four weeks of 100 x 100 cells.
    const RECT markBox{300 + 65, 300 + 65, 300 + 95, 300 + 95};
    const RECT numberCorner{300 + 5, 300 + 65, 300 + 35, 300 + 95};
    for (const int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        part.style.layoutKind = layout;
        setMark(true);
        MemoryCanvas with(700, 700);
        part.DrawLayout(&with.dc, 0, 0, 700, 700, 3);
        setMark(false);
        MemoryCanvas without(700, 700);
        part.DrawLayout(&without.dc, 0, 0, 700, 700, 3);
        EXPECT_GT(InkIn(with, whole), InkIn(without, whole) + 100);
        if (layout == 0) {
            EXPECT_GT(InkIn(with, markBox), InkIn(without, markBox) + 100);
            EXPECT_EQ(InkIn(with, numberCorner), InkIn(without, numberCorner));
        }
    }

    // Neither another object nor none draws anything.
    MemoryCanvas empty(50, 50);
    CScheduleData other;
    CVxCalendarParts::DrawScheduleMark(&empty.dc, RECT{0, 0, 50, 50}, &other);
    CVxCalendarParts::DrawScheduleMark(&empty.dc, RECT{0, 0, 50, 50}, nullptr);
    EXPECT_EQ(InkIn(empty, RECT{0, 0, 50, 50}), 0);
    SetCalendarScheduleSource(nullptr);
    g_schedule = nullptr;
}
