/*
 * Checks a calendar part from end to end: what a new one holds, how it is stored and read back,
 * who owns its pictures when it is copied, how its cells are painted and which names a day gets.
 * The storage tests turn a part into bytes with Stored and rebuild it with ReadBack, so writing
 * and reading are held against each other. Expected positions are sums: FrameLength and FillLength
 * measure the frame and the fill, and the calendar's own blocks add 344, 108, 308, 28 and 140
 * bytes. If a block changes size, those sums change in several tests together.
 */
#include "calendar/VxCalendarParts.h"

#include "CellPicture.h"
#include "engine/ArchiveBytes.h"
#include "engine/PartsArchive.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/GdiTestSupport.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Copies the four bytes out, as the position need not be aligned for an int. There is no bounds
// check: pos + 4 must lie within the string, which is why callers assert the total size first.
std::int32_t Int32At(const std::string& bytes, size_t pos) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + pos, 4);
    return v;
}

// Serialize handles both directions and is told by the archive which one is wanted; here it
// writes. The part is taken by non-const reference for that call.
std::string Stored(CObject& part) {
    return StoreToBytes([&](CArchive& ar) { part.Serialize(ar); });
}

// Reads into a freshly built part, so nothing of the stored one can leak into the result. An
// exception from Serialize passes through to the caller, and the tests with cut input depend on
// that.
std::unique_ptr<CVxCalendarParts> ReadBack(const std::string& bytes) {
    auto part = std::make_unique<CVxCalendarParts>();
    LoadFromBytes(bytes, [&](CArchive& ar) { part->Serialize(ar); });
    return part;
}

// A calendar framed at (10, 20)-(310, 220) with a known month.
std::unique_ptr<CVxCalendarParts> MayCalendar() {
    auto part = std::make_unique<CVxCalendarParts>();
    const DPoint pts[2] = {{10, 20}, {310, 220}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    // A new part takes today's year and month, so both are fixed here to keep the expected bytes
    // the same on whatever day the tests run.
    part->style.year = 2019;
    part->style.month = 5;
    return part;
}

// Builds a bare frame from the calendar and stores that, which leaves out everything the calendar
// adds. The length is therefore the offset at which the calendar's own blocks begin.
size_t FrameLength(const CVxCalendarParts& part) {
    CVxRectParts frame(part);
    return Stored(frame).size();
}

// Measured by writing the fill itself, so a test sets up the fill before it asks for the length.
size_t FillLength(const FillAttr& fill) {
    return StoreToBytes([&](CArchive& ar) { WriteFillAttr(ar, fill); }).size();
}

// An item holding a 2 x 1 picture.
CVxImageItem* Picture() {
    // The raw pointer is meant to go straight into SetImageItem. The part then counts as its one
    // holder and releases it.
    auto* item = new CVxImageItem;
    EXPECT_TRUE(item->AttachDib(dibtest::Make24(2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)})));
    return item;
}

} // namespace

TEST(VxCalendarParts, ANewPartShowsTheCurrentMonthWithTheItemsOff) {
    const CVxCalendarParts part;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, while the part holds the calendar year and
    // months 1 to 12.
    EXPECT_EQ(part.style.year, local.tm_year + 1900);
    EXPECT_EQ(part.style.month, local.tm_mon + 1);
    EXPECT_EQ(part.style.twoDigitDates, 1);
    EXPECT_EQ(part.style.showAdjacentMonths, 1);
    EXPECT_EQ(part.style.adjacentMonthsSmall, 1);
    // Adding the switches tests all seven at once: a single one left at 1 makes the sum differ
    // from 0.
    EXPECT_EQ(part.style.showSchedule + part.style.showOldCalendar + part.style.showRokuyo +
                  part.style.showSolarTerm + part.style2.showHolidayName +
                  part.style3.showZassetsu + part.style6.showMoonAge,
              0);
    EXPECT_EQ(part.fill.colour1, 0xC0C0C0u);
    EXPECT_EQ(part.fillFit, 3);
    EXPECT_EQ(part.GetImageItem(), nullptr);
    EXPECT_STREQ(part.style3.itemFaces[5], "ＭＳ 明朝"_sj);
}

// The order is frame, 344-byte block, fill, 108-byte block, the fitting as one 4-byte value, then
// blocks of 308, 28 and 140 bytes. The fitting is set to 2 because a new part has 3, so a default
// written by mistake would show.
TEST(VxCalendarParts, APlainPartIsStoredAsItsFrameBlocksFillAndOneFitting) {
    auto part = MayCalendar();
    part->fillFit = 2;
    const std::string bytes = Stored(*part);
    const size_t style = FrameLength(*part);
    const size_t style2 = style + 344 + FillLength(part->fill);
    const size_t fit = style2 + 108;
    ASSERT_EQ(bytes.size(), fit + 4 + 308 + 28 + 140);

    EXPECT_EQ(bytes.substr(0, style), Stored(*std::make_unique<CVxRectParts>(*part)));
    // Offsets are absolute, built from the start of the block a value lies in; 336 is 308 + 28 and
    // leads to the last block. Colours are stored as 0x00BBGGRR, so 0x0000FF is red and 0xFF0000
    // is blue.
    struct {
        size_t at;
        std::int32_t want;
    } const fields[] = {
        {style + 0, 2019},
        {style + 4, 5},
        {style + 8, 1},
        {style + 28, 1},
        {style + 68, 150},
        {style + 88, 0xFFFFC0},
        {style + 120, 0xFF0000},
        {style + 124, 0x0000FF},
        {style + 164, 150},
        {style + 308, 1},
        {style + 320, 1},
        {style + 324, 1},
        {style + 340, 0},
        {style2 + 0, 0x0000FF},
        {style2 + 28, 100},
        {style2 + 32, 560},
        {style2 + 104, 870},
        {fit, 2},
        {fit + 4 + 4, 100},
        {fit + 4 + 44, 650},
        {fit + 4 + 252, 0x0000FF},
        {fit + 4 + 256, 0},
        {fit + 4 + 308 + 4, 2},
        {fit + 4 + 308 + 20, 1},
        {fit + 4 + 336 + 8, 880},
        {fit + 4 + 336 + 28, 650},
        {fit + 4 + 336 + 80, 1},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(Int32At(bytes, f.at), f.want) << "at " << f.at;
    }
    const CString& face = "ＭＳ 明朝"_sj;
    // Each face name fills a slot of 32 bytes. In Shift_JIS the name takes 9 bytes, four
    // double-byte characters and one space, and the other 23 must be zero. Comparing the whole
    // slot also catches stray bytes behind the name.
    for (size_t at : {style + 36, style + 132, style + 224, style + 260, fit + 4 + 60,
                      fit + 4 + 60 + 5 * 32, fit + 4 + 336 + 40}) {
        EXPECT_EQ(bytes.substr(at, 32), std::string(face) + std::string(32 - 9, '\0')) << at;
    }

    // Storing the reread part again compares the whole stored form without naming each field.
    const auto back = ReadBack(bytes);
    EXPECT_EQ(Stored(*back), bytes);
}

// With fill type 4 the picture follows the fill, and the fitting comes right behind it. The
// fitting is then written again at its usual place after the 108-byte block, so the total grows by
// the picture and 4 bytes.
TEST(VxCalendarParts, AnImageFillStoresThePictureAndTheFittingTwice) {
    auto part = MayCalendar();
    part->fill.type = 4;
    part->fillFit = 1;
    part->SetImageItem(Picture());
    const std::string bytes = Stored(*part);

    const size_t picture = FrameLength(*part) + 344 + FillLength(part->fill);
    const size_t pictureLength = Stored(*part->GetImageItem()).size();
    ASSERT_EQ(bytes.size(), picture + pictureLength + 4 + 108 + 4 + 308 + 28 + 140);
    EXPECT_EQ(Int32At(bytes, picture + pictureLength), 1);
    EXPECT_EQ(Int32At(bytes, picture + pictureLength + 4 + 108), 1);

    const auto back = ReadBack(bytes);
    EXPECT_EQ(back->fillFit, 1);
    ASSERT_NE(back->GetImageItem(), nullptr);
    // The reader creates a picture of its own, with the reread part as its single holder.
    EXPECT_EQ(back->GetImageItem()->m_nUseCount, 1);
    EXPECT_EQ(Stored(*back), bytes);
}

// Weekday kind 3 and date kind 5 each add a 4-byte flag after the 108-byte block, weekday first: 0
// when no picture is set, 1 when the picture's own stored form follows. A part without these kinds
// has no flags at all, so the kinds must be known before this stretch is read.
TEST(VxCalendarParts, PictureCellBackgroundsStoreTheirPicturesBehindAPresenceFlag) {
    auto part = MayCalendar();
    part->style.weekdayBackKind = 3;
    part->style.dateBackKind = 5;
    const std::string bytes = Stored(*part);
    const size_t flags = FrameLength(*part) + 344 + FillLength(part->fill) + 108;
    ASSERT_EQ(bytes.size(), flags + 4 + 4 + 4 + 308 + 28 + 140);
    EXPECT_EQ(Int32At(bytes, flags), 0);
    EXPECT_EQ(Int32At(bytes, flags + 4), 0);
    EXPECT_EQ(Stored(*ReadBack(bytes)), bytes);

    const auto weekday = CellPicture(RGB(200, 0, 0));
    const auto date = CellPicture(RGB(0, 0, 200));
    part->SetWeekdayCellImage(weekday.get());
    part->SetDateCellImage(date.get());
    const std::string withPictures = Stored(*part);
    const std::string weekdayForm = Stored(*weekday);
    const std::string dateForm = Stored(*date);
    // The length 4 is given because a string built from a plain literal would end at its first
    // zero byte.
    EXPECT_EQ(withPictures.substr(flags, 4 + weekdayForm.size() + 4 + dateForm.size()),
              std::string("\x01\0\0\0", 4) + weekdayForm + std::string("\x01\0\0\0", 4) + dateForm);
    const auto back = ReadBack(withPictures);
    ASSERT_NE(back->GetWeekdayCellImage(), nullptr);
    ASSERT_NE(back->GetDateCellImage(), nullptr);
    EXPECT_EQ(dibtest::Pixels(*back->GetDateCellImage()->m_pBitmap),
              dibtest::Flat(2, RGB(0, 0, 200)));
    EXPECT_EQ(Stored(*back), withPictures);

    // A picture cut short is damage, never a part read halfway.
    EXPECT_THROW(ReadBack(withPictures.substr(0, flags + 4 + weekdayForm.size() - 2)),
                 CArchiveException);
}

TEST(VxCalendarParts, EveryPartHoldsCellPicturesOfItsOwn) {
    auto part = MayCalendar();
    const auto picture = CellPicture(RGB(0, 150, 0));
    part->SetDateCellImage(picture.get());
    CCellImageItem* held = part->GetDateCellImage();
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, picture.get()) << "the caller keeps its own";
    // Hands the part its own picture. Copying it and dropping the old one would change the
    // pointer, so the part has to notice that it is the same object.
    part->SetDateCellImage(held);
    EXPECT_EQ(part->GetDateCellImage(), held) << "the held picture changes nothing";

    part->SetImageItem(Picture());
    part->fill.type = 4;
    // The share flag concerns the background picture alone. Cell pictures are copied in both
    // cases, so a clone can outlive its source without sharing them.
    for (const bool share : {false, true}) {
        std::unique_ptr<CVxCalendarParts> copy(part->Clone(share));
        ASSERT_NE(copy->GetDateCellImage(), nullptr) << share;
        EXPECT_NE(copy->GetDateCellImage(), held) << share;
        EXPECT_EQ(copy->GetImageItem() == part->GetImageItem(), share);
    }

    CVxCalendarParts other;
    // The target starts with a weekday picture that the source lacks, to show that copying clears
    // it and does not merge the two sets.
    other.SetWeekdayCellImage(picture.get());
    other.CopyAttributes(*part);
    EXPECT_EQ(other.GetWeekdayCellImage(), nullptr) << "the source had none";
    ASSERT_NE(other.GetDateCellImage(), nullptr);
    EXPECT_NE(other.GetDateCellImage(), held);

    part->SetDateCellImage(nullptr);
    EXPECT_EQ(part->GetDateCellImage(), nullptr);
}

// White is expected both for a picture kind without a picture and for kind 0: the colour passed in
// is not used there. Kind 1 paints that colour even though pictures are set.
TEST(VxCalendarParts, ACellOfAPictureKindShowsItsPictureAndOtherKindsTheirColour) {
    struct Case {
        int weekdayKind;
        int dateKind;
        bool withPictures;
        COLORREF weekdayCell;
        COLORREF dateCell;
    };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF colour = RGB(0, 255, 0);
    const Case cases[] = {
        {3, 5, true, RGB(200, 0, 0), RGB(0, 0, 200)},
        {3, 5, false, white, white},
        {1, 1, true, colour, colour},
        {0, 0, true, white, white},
    };
    for (const Case& c : cases) {
        auto part = MayCalendar();
        part->style.weekdayBackKind = c.weekdayKind;
        part->style.dateBackKind = c.dateKind;
        if (c.withPictures) {
            // The temporary picture is gone at the end of this statement, so the painting below
            // works from the copy the part made.
            part->SetWeekdayCellImage(CellPicture(RGB(200, 0, 0)).get());
            part->SetDateCellImage(CellPicture(RGB(0, 0, 200)).get());
        }
        MemoryCanvas canvas(100, 50);
        part->FillWeekdayCell(&canvas.dc, RECT{0, 0, 40, 40}, colour);
        part->FillDateCell(&canvas.dc, RECT{50, 0, 90, 40}, colour);
        EXPECT_EQ(canvas.At(20, 20), c.weekdayCell) << c.weekdayKind << " " << c.withPictures;
        EXPECT_EQ(canvas.At(70, 20), c.dateCell) << c.dateKind << " " << c.withPictures;
    }
}

// Values are stored out of range and checked after reading. Numbers mostly move to the nearest
// limit, such as 99 to 16 or -4 to 0.
TEST(VxCalendarParts, StoredValuesUsedAsIndexesAreBroughtIntoRange) {
    auto part = MayCalendar();
    part->style.layoutKind = 7;
    part->style.rangeKind = -1;
    part->style.datePlacement = 12; // a row placement, beyond the grid's list once bounded
    part->style.weekdayFormat = 99;
    part->style.weekdayAnchor = 9;
    part->style.dateAnchor = -4;
    part->style.weekdayBackKind = 8;
    part->style.startDay = 40;
    part->style2.rokuyoBox = {-5, 2000, INT32_MIN, INT32_MAX};
    part->style3.weekdayPlacement = 10;
    // 196608 is 3 x 65536, so cutting it to 16 bits would give 0. The expected 1000 shows that the
    // full value is compared with the limit.
    part->style3.weekdayRowHeight = 196608;
    part->style3.dateRowHeight = -30;
    part->style5.splitTextSize = 3;
    part->style6.itemAlign[6].align = 4;
    part->fillFit = 9;
    // Leaves the face without a terminating zero. The reread name must have 31 characters, the
    // last byte of the slot being given up for the terminator.
    std::memset(part->style.dateFace, 'A', sizeof(CalendarFace));
    std::memset(part->style6.moonAgeFace, 'B', sizeof(CalendarFace));

    const auto back = ReadBack(Stored(*part));
    EXPECT_EQ(back->style.layoutKind, 2);
    EXPECT_EQ(back->style.rangeKind, 0);
    EXPECT_EQ(back->style.datePlacement, 12);
    EXPECT_EQ(back->style.weekdayFormat, 16);
    EXPECT_EQ(back->style.weekdayAnchor, 8);
    EXPECT_EQ(back->style.dateAnchor, 0);
    // A kind of 8 falls back to 0 and not to the nearest valid kind, unlike the values around it.
    EXPECT_EQ(back->style.weekdayBackKind, 0);
    EXPECT_EQ(back->style.startDay, 31);
    // Boxes may lie past the cell, though not without end.
    EXPECT_EQ(back->style2.rokuyoBox.left, -5);
    EXPECT_EQ(back->style2.rokuyoBox.top, 2000);
    // Edges are bounded one by one and not put in order: left stays -5 while right becomes -10000,
    // so code using a box must cope with right lying before left.
    EXPECT_EQ(back->style2.rokuyoBox.right, -10000);
    EXPECT_EQ(back->style2.rokuyoBox.bottom, 11000);
    EXPECT_EQ(back->style3.weekdayPlacement, 9);
    EXPECT_EQ(back->style3.weekdayRowHeight, 1000);
    EXPECT_EQ(back->style3.dateRowHeight, 0);
    EXPECT_EQ(back->style5.splitTextSize, 2);
    EXPECT_EQ(back->style6.itemAlign[6].align, 3);
    EXPECT_EQ(back->fillFit, 3);
    EXPECT_EQ(std::strlen(back->style.dateFace), 31u);
    EXPECT_EQ(std::strlen(back->style6.moonAgeFace), 31u);

    // The limit of the placement depends on the layout. The same stored 12 passes with layout 2
    // and drops to 9 with layout 0.
    part->style.layoutKind = 0;
    EXPECT_EQ(ReadBack(Stored(*part))->style.datePlacement, 9);
}

// 縦書 turns the old-calendar box 100, 640, 500, 710 into 100, 640, 170, 1040, and the box
// editor lets boxes out past the cell: a saved design and a copy on the clipboard give them back.
TEST(VxCalendarParts, ItemBoxesPastTheCellComeBackAsStored) {
    auto part = MayCalendar();
    part->style2.oldCalendarBox = {100, 640, 170, 1040};
    part->style2.holidayNameBox = {-30, -60, 1020, 990};
    part->style3.scheduleMarkBox = {950, 950, 1100, 1130};
    const auto back = ReadBack(Stored(*part));
    const auto same = [](const ItemBox& a, const ItemBox& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(same(back->style2.oldCalendarBox, part->style2.oldCalendarBox));
    EXPECT_TRUE(same(back->style2.holidayNameBox, part->style2.holidayNameBox));
    EXPECT_TRUE(same(back->style3.scheduleMarkBox, part->style3.scheduleMarkBox));
}

TEST(VxCalendarParts, AShortPartRaisesEndOfFile) {
    const std::string bytes = Stored(*MayCalendar());
    // The cuts take off one byte, exactly the last block, and 500 bytes. The tail behind the
    // 108-byte block is 4 + 308 + 28 + 140 = 480 bytes, so the last cut falls 20 bytes inside that
    // block. The second shows that a missing last block is an error and not an optional end.
    for (size_t cut : {bytes.size() - 1, bytes.size() - 140, bytes.size() - 500}) {
        try {
            ReadBack(bytes.substr(0, cut));
            ADD_FAILURE() << "read " << cut << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << cut;
        }
    }
}

// The list holds plain pointers and the test's part stays the owner. The reader returns base-class
// pointers, so the cast proves that the right class was created.
TEST(VxCalendarParts, TheDocumentReaderCreatesItByItsClassName) {
    CVxPartsPtrList parts;
    auto part = MayCalendar();
    part->style.month = 11;
    parts.AddTail(part.get());
    const std::string bytes = StoreToBytes([&](CArchive& ar) { WritePartsArchive(ar, parts); });
    std::vector<std::unique_ptr<CVxParts>> read;
    LoadFromBytes(bytes, [&](CArchive& ar) { read = ReadPartsArchive(ar); });
    ASSERT_EQ(read.size(), 1u);
    auto* calendar = dynamic_cast<CVxCalendarParts*>(read[0].get());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->style.month, 11);
    EXPECT_TRUE(calendar->IsCalendarElement());
}

// The five-week switch in style3 is copied like the rest of that block. What the target keeps is
// style5, style6 and its own points.
TEST(VxCalendarParts, CopyAttributesKeepsTheFiveWeekAndMoonSettingsAndTheFrame) {
    auto source = MayCalendar();
    source->transparency = 40;
    source->edgeBlur = 5;
    source->style.dateSize = 180;
    source->style2.autoLayout = 1;
    source->style3.fiveWeeks = 1;
    source->style5.splitKind = 1;
    source->style6.showMoonAge = 1;
    source->fill.type = 4;
    source->fillFit = 0;
    source->SetImageItem(Picture());

    CVxCalendarParts target;
    const DPoint pts[2] = {{0, 0}, {50, 60}};
    target.SetPoints(pts, 2);
    // Values that differ from the source's tell a block that was kept from one that was copied or
    // reset.
    target.style5.splitLineColour = 0x123456;
    target.style6.moonAgeColour = 0x654321;
    target.CopyAttributes(*source);

    EXPECT_EQ(target.transparency, 40);
    EXPECT_EQ(target.edgeBlur, 5);
    EXPECT_EQ(target.style.dateSize, 180);
    EXPECT_EQ(target.style.year, 2019);
    EXPECT_EQ(target.style2.autoLayout, 1);
    EXPECT_EQ(target.style3.fiveWeeks, 1);
    EXPECT_EQ(target.fillFit, 0);
    EXPECT_EQ(target.style5.splitKind, 0);
    EXPECT_EQ(target.style5.splitLineColour, 0x123456u);
    EXPECT_EQ(target.style6.showMoonAge, 0);
    EXPECT_EQ(target.style6.moonAgeColour, 0x654321u);
    EXPECT_EQ(target.GetPoints()[1].y, 60);
    ASSERT_NE(target.GetImageItem(), nullptr);
    // Both counts stay at 1: the target got a copy of the picture and did not join the source's
    // holders.
    EXPECT_NE(target.GetImageItem(), source->GetImageItem());
    EXPECT_EQ(target.GetImageItem()->m_nUseCount, 1);
    EXPECT_EQ(source->GetImageItem()->m_nUseCount, 1);
}

// Clone carries over style5 and style6, which CopyAttributes leaves alone. Clone(true) adds a
// holder to the same picture, while Clone() makes a new picture with a count of 1.
TEST(VxCalendarParts, ClonesShareOrCopyTheBackgroundPictureAndKeepEveryBlock) {
    auto source = MayCalendar();
    source->style5.splitLineWidth = 2;
    source->style6.moonAgeVertical = 1;
    source->fill.type = 4;
    auto* picture = Picture();
    source->SetImageItem(picture);

    std::unique_ptr<CVxCalendarParts> shared(source->Clone(true));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetImageItem(), picture);
    EXPECT_EQ(picture->m_nUseCount, 2);
    EXPECT_EQ(shared->style5.splitLineWidth, 2);
    EXPECT_EQ(shared->style6.moonAgeVertical, 1);
    EXPECT_EQ(shared->GetPoints()[1].x, 310);

    std::unique_ptr<CVxParts> own(source->Clone());
    auto* ownCalendar = dynamic_cast<CVxCalendarParts*>(own.get());
    ASSERT_NE(ownCalendar, nullptr);
    ASSERT_NE(ownCalendar->GetImageItem(), nullptr);
    EXPECT_NE(ownCalendar->GetImageItem(), picture);
    EXPECT_EQ(ownCalendar->GetImageItem()->m_nUseCount, 1);

    // Deleting either holder leaves the other's picture intact (the sanitizers watch this).
    source.reset();
    // Deleting the source takes the count from 2 to 1, so the picture lives on for the clone.
    EXPECT_EQ(shared->GetImageItem()->m_nUseCount, 1);
    EXPECT_NE(shared->GetImageItem()->GetImage(), nullptr);
}

TEST(VxCalendarParts, SettingThePictureAlreadyHeldChangesNothing) {
    CVxCalendarParts part;
    auto* picture = new CVxImageItem;
    part.SetImageItem(picture);
    picture->m_nUseCount = 3; // as if other holders counted themselves
    part.SetImageItem(picture);
    EXPECT_EQ(picture->m_nUseCount, 3);
    part.SetImageItem(nullptr);
    EXPECT_EQ(part.GetImageItem(), nullptr);
    EXPECT_EQ(picture->m_nUseCount, 2);
    // The part gave up just its own hold, 3 to 2, and did not delete the picture, so the test has
    // to.
    delete picture;
}

// The rokuyo follow the usual rule, old month plus old day modulo 6: 12 + 11 = 23 leaves 5, 仏滅,
// and 2 + 1 = 3 gives 友引. Two zassetsu on one day are joined by a full-width slash.
TEST(VxCalendarParts, DayNamesComeFromTheOldCalendarTables) {
    struct {
        int y, m, d;
        int oldYear, oldMonth, oldDay;
        const char* rokuyo;
        const char* solarTerm;
        const char* zassetsu;
    } const cases[] = {
        {2001, 1, 5, 2000, 12, 11, "仏滅", "小寒", ""},
        {2034, 1, 20, 2033, 12, 1, "赤口", "大寒", ""},
        {2037, 3, 17, 2037, 2, 1, "友引", "", "社日／彼岸"},
        {2001, 3, 17, 2001, 2, 23, "赤口", "", "彼岸"},
        {2000, 12, 31, 0, 0, 0, "", "", ""},
        {2038, 1, 1, 0, 0, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        DayNames names;
        // The result is 1 even for the days just outside 2001 to 2037, so it does not tell whether
        // names were found. Zeros and empty strings do.
        EXPECT_EQ(CVxCalendarParts::GetDayNames(c.y, c.m, c.d, names), 1);
        EXPECT_EQ(names.oldYear, c.oldYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(names.oldMonth, c.oldMonth);
        EXPECT_EQ(names.oldDay, c.oldDay);
        EXPECT_EQ(names.rokuyo, SJ(c.rokuyo));
        EXPECT_EQ(names.solarTerm, SJ(c.solarTerm));
        EXPECT_EQ(names.zassetsu, SJ(c.zassetsu));
    }
}

TEST(VxCalendarParts, PaleColoursLiftEveryChannelTowardsWhite) {
    EXPECT_EQ(CVxCalendarParts::PaleColor(RGB(0, 0, 0)), RGB(113, 113, 113));
    // The lift is not a straight blend to white: from 113 to 255 that would put 128 at about 184,
    // not 213. A full channel stays at 255 and does not wrap.
    EXPECT_EQ(CVxCalendarParts::PaleColor(RGB(128, 0, 255)), RGB(213, 113, 255));
    EXPECT_EQ(CVxCalendarParts::PaleColor(RGB(255, 255, 255)), RGB(255, 255, 255));
}
