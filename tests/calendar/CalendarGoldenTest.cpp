// Calendars as a person sees them, against reviewed pictures: month grids with every display
// item, the months of a year as rows under a year label and beside month labels, a row and a
// column of days, and a half-transparent calendar over a picture.
#include "calendar/Holiday.h"
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "calendar/VxCalendarParts.h"
#include "images/DIB.h"
#include "images/DibTestUtil.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"
#include "view/BlockViewFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests share the holiday table and start from one common calendar, which each adapts before
// drawing. The result goes through Check, which compares it with a stored picture.
class CalendarGolden : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the holidays are there for every calendar
    // drawn below.
    static void SetUpTestSuite() { LoadHolidayFile(VX_DATA_DIR "/Holiday.ini"); }

    // Takes UTF-8 and stores the name in the code page the part uses. The clearing and the
    // shortened copy keep it closed by a zero.
    static void SetFace(CalendarFace& face, const char* utf8) {
        const CString name = SJ(utf8);
        std::memset(face, 0, sizeof(CalendarFace));
        std::strncpy(face, name.c_str(), sizeof(CalendarFace) - 1);
    }

    // A calendar of that month in Gothic with every display item of a day cell on.
    static std::unique_ptr<CVxCalendarParts> Calendar(int year, int month) {
        auto part = std::make_unique<CVxCalendarParts>();
        part->style.year = year;
        part->style.month = month;
        SetFace(part->style.weekdayFace, "ＭＳ ゴシック");
        SetFace(part->style.dateFace, "ＭＳ ゴシック");
        for (CalendarFace& face : part->style3.itemFaces) {
            SetFace(face, "ＭＳ ゴシック");
        }
        SetFace(part->style6.moonAgeFace, "ＭＳ ゴシック");
        part->fill.type = 1;
        part->fill.colour1 = RGB(255, 252, 240);
        part->style.showOldCalendar = 1;
        part->style.showRokuyo = 1;
        part->style.showSolarTerm = 1;
        part->style2.showHolidayName = 1;
        part->style3.showZassetsu = 1;
        part->style6.showMoonAge = 1;
        part->style6.showMoonImage = 1;
        for (ItemAlign& a : part->style6.itemAlign) {
            a.autoSize = 1;
        }
        return part;
    }

    // A label in dark Gothic letters of size tenths of a point, over the frame.
    static void Label(CVexaTextParts& label, double left, double top, double width, double height,
                      int size) {
        const CString face = SJ("ＭＳ ゴシック");
        std::memcpy(label.m_decoration.faceName, face.c_str(), face.GetLength());
        label.m_decoration.size = static_cast<std::uint16_t>(size);
        label.m_decoration.letterFill.type = 1;
        label.m_decoration.letterFill.colour1 = RGB(40, 60, 110);
        // SetFrame takes edges, not extents: the year label at 10 with a width of 940 ends at 950.
        label.SetFrame(left, top, left + width, top + height);
    }

    // The picture is saved before it is compared, so a failing test still leaves its result to
    // look at.
    static void Check(const QImage& image, const std::string& name) {
        SaveForReview(image, name);
        EXPECT_TRUE(MatchesGolden(image, "calendar/" + name + ".png", 200));
    }
    static void Check(const MemoryCanvas& canvas, const std::string& name) {
        Check(canvas.Image(), name);
    }

    // Each test runs on its own fixture object, so it gets its own profile and settings do not
    // carry over.
    ScopedProfile profile;
};

} // namespace

// 1 May 2019 is a Wednesday, so from Sunday the month fills 3 + 31 = 34 of 35 cells. The days of
// April and June around it are drawn pale but at full size.
TEST_F(CalendarGolden, MayOf2019InAGridWithEveryItemLaidOutBelowTheNumbers) {
    MemoryCanvas canvas(840, 720);
    auto part = Calendar(2019, 5);
    part->style.weekdayFormat = 9;
    part->style.datePlacement = 5;
    part->style3.weekdayPlacement = 5;
    part->style.weekdayBackKind = 1;
    part->style.weekdayBackColour1 = RGB(230, 236, 250);
    part->style.holidaysBold = 1;
    part->style.dateSize = 120;
    part->style2.autoLayout = 1;
    part->style2.adjacentMonthsPale = 1;
    part->style.adjacentMonthsSmall = 0;
    part->DrawLayout(&canvas.dc, 10, 10, 830, 710, 3);
    Check(canvas, "grid_2019_05");
}

TEST_F(CalendarGolden, DecemberOf2033InTheLeapEleventhMonthWithItemsInTheirBoxes) {
    MemoryCanvas canvas(840, 720);
    auto part = Calendar(2033, 12);
    part->style.weekdayFormat = 7;
    // 1 December 2033 is a Thursday. With Monday first it falls in the fourth column instead of
    // the fifth.
    part->style.mondayFirst = 1;
    part->style.datePlacement = 6;
    part->style3.weekdayPlacement = 2;
    part->style.dateBackKind = 2;
    part->style.dateBackColour1 = RGB(250, 250, 255);
    part->style.dateBackColour2 = RGB(240, 248, 236);
    part->style.dateSize = 110;
    part->style.dateAnchor = 2;
    // Writing direction and colour are picked by the same item index, so only the old calendar's
    // text turns vertical and green.
    part->style3.itemVertical[kItemOldCalendar] = 1;
    part->style3.itemColours[kItemOldCalendar] = RGB(0, 100, 0);
    part->style2.oldCalendarBox = ItemBox{40, 60, 200, 900};
    part->style6.moonImageBox = ItemBox{250, 80, 450, 300};
    part->DrawLayout(&canvas.dc, 10, 10, 830, 710, 3);
    Check(canvas, "grid_2033_12");
}

TEST_F(CalendarGolden, TheTwelveMonthsOf2019AsRowsUnderTheYearWithEachMonthNamed) {
    constexpr int kTop = 90;
    // Twelve rows of 70 below the year label, with 10 to spare: 90 + 840 + 10 = 940.
    MemoryCanvas canvas(960, kTop + 12 * 70 + 10);
    CVexaYearParts year;
    year.format = 8;
    year.SetYear(2019);
    Label(year, 10, 10, 940, 70, 180);
    year.Draw(&canvas.dc, nullptr);
    for (int month = 1; month <= 12; ++month) {
        // December starts at 90 + 11 * 70 = 860. Each calendar uses 66 of its 70 units, which
        // leaves a gap of 4 between rows.
        const int top = kTop + (month - 1) * 70;
        CVexaMonthParts name;
        name.format = 13;
        name.SetMonth(month);
        Label(name, 10, top + 12, 150, 42, 100);
        name.Draw(&canvas.dc, nullptr);
        auto part = Calendar(2019, month);
        part->style.layoutKind = 1;
        part->style.datePlacement = 2;
        part->style.weekdayFormat = 1;
        part->style.weekdayFirst = 1;
        // A row of 780 units holds up to 31 days, about 25 for each, so the wider items are turned
        // off.
        part->style.showOldCalendar = 0;
        part->style.showSolarTerm = 0;
        part->style3.showZassetsu = 0;
        part->style6.showMoonImage = 0;
        // Odd months are warm and even months bluish, which makes a calendar that runs into its
        // neighbour's row visible.
        part->fill.colour1 = month % 2 == 1 ? RGB(255, 250, 235) : RGB(240, 248, 255);
        part->DrawLayout(&canvas.dc, 170, top, 950, top + 66, 3);
    }
    Check(canvas, "year_2019_rows");
}

TEST_F(CalendarGolden, ARowAndAColumnOfDays) {
    // Both layouts share one picture: the row ends at 420 and the column starts at 430, so neither
    // may draw outside its own rectangle.
    MemoryCanvas canvas(900, 700);
    auto row = Calendar(2019, 5);
    row->style.layoutKind = 1;
    row->style.rangeKind = 1;
    row->style.datePlacement = 8;
    row->style.weekdayFormat = 1;
    row->style.dateBackKind = 2;
    row->style.dateBackColour2 = RGB(236, 244, 255);
    row->style.showSchedule = 0;
    row->DrawLayout(&canvas.dc, 10, 10, 890, 420, 3);

    auto column = Calendar(2019, 5);
    column->style.layoutKind = 2;
    column->style.rangeKind = 3;
    column->style.startDay = 1;
    column->style.datePlacement = 6;
    column->style.weekdayFormat = 12;
    column->style.weekdayFirst = 1;
    column->style.weekdayBackKind = 1;
    column->style.weekdayBackColour1 = RGB(250, 236, 236);
    column->style2.adjacentMonthsPale = 1;
    column->style.adjacentMonthsSmall = 0;
    column->DrawLayout(&canvas.dc, 10, 430, 890, 690, 3);
    Check(canvas, "row_and_column");
}

TEST_F(CalendarGolden, AHalfTransparentCalendarOverAPicture) {
    MemoryCanvas canvas(640, 480);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The factors keep each channel within a byte: at most 63 * 4 = 252 for red and 120 +
            // 47 = 167 for green, and at least 255 - 189 = 66 for blue.
            pixels.push_back(RGB(x * 4, 120 + y, 255 - x * 3));
        }
    }
    CDIB picture;
    dibtest::Attach(picture, dibtest::Make24(64, 48, pixels));
    // Each of the 64 x 48 pixels covers 10 x 10 on the canvas.
    picture.DrawInRect(&canvas.dc, RECT{0, 0, 640, 480}, FALSE, FALSE);
    auto part = Calendar(2019, 5);
    part->style.datePlacement = 5;
    part->style3.weekdayPlacement = 5;
    part->style.dateLineWidth = 2;
    part->style2.autoLayout = 1;
    part->transparency = 50;
    // The frame leaves a border of 40 at the sides and 30 above and below, where the picture stays
    // unblended for comparison.
    const DPoint frame[2] = {{40, 30}, {600, 450}};
    part->SetPoints(frame, 2);
    part->UpdateDrawPoints();
    // This test goes through Draw and not DrawLayout, since the transparency is applied to the
    // part as a whole and needs its frame.
    part->Draw(&canvas.dc, nullptr);
    Check(canvas, "transparent_over_picture");
}

// The sheet view and the picture files draw each label into a bitmap made for the display,
// which shows text as the screen does: the 1.7 mm day numbers of a small calendar at 68 % stay
// figures a person can read.
TEST_F(CalendarGolden, SmallDayNumbersAt68PercentInABitmapMadeForTheDisplay) {
    constexpr int kWidth = 104;
    constexpr int kHeight = 80;
    CDC screen;
    ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    CDC band;
    CBitmap bitmap;
    ASSERT_TRUE(band.CreateCompatibleDC(&screen));
    // The bitmap is made for the screen and not for band: a new memory context holds a monochrome
    // bitmap, and one compatible with it would have no colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight));
    CBitmap* old = band.SelectObject(&bitmap);
    // Filled before the mapping mode changes, while the width and height still count pixels.
    band.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    // Design units of 0.1 mm on a display of 96 dots an inch, shown at 68 %.
    band.SetMapMode(MM_ANISOTROPIC);
    // The extents take effect only after the mode is set. One unit becomes 6528 / 25400, about
    // 0.26 pixels, so the right edge at 380 lands near pixel 98 of 104 and a figure of 17 units is
    // little more than 4 pixels high.
    band.SetWindowExt(254 * 100, 254 * 100);
    band.SetViewportExt(96 * 68, 96 * 68);
    auto part = Calendar(2019, 5);
    part->style.showOldCalendar = 0;
    part->style.showRokuyo = 0;
    part->style.showSolarTerm = 0;
    part->style2.showHolidayName = 0;
    part->style3.showZassetsu = 0;
    part->style6.showMoonAge = 0;
    part->style6.showMoonImage = 0;
    part->DrawLayout(&band, 10, 10, 380, 290, 3);
    // The copy holds its own pixels, so it stays valid after the bitmap has been taken out of the
    // context.
    const QImage image = bitmap.Image()->copy();
    band.SelectObject(old);
    Check(image, "small_days_68");
}
