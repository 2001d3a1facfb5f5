// The year, month and photo parts of a calendar block: what they add to the archive forms of
// the text and picture parts, how their copies keep their kind and their pictures, how a photo
// reads older files and damaged ones, and its frame picture following it when it is drawn.
#include "calendar/VexaMonthParts.h"
#include "calendar/VexaYearParts.h"
#include "images/DibTestUtil.h"
#include "images/ImageAdjustSettings.h"
#include "images/VexaPhotoParts.h"
#include "images/VxImageFrameParts.h"
#include "images/VxImageItem.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "shapes/ShapeTestSupport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace {

using dibtest::Flat;
using dibtest::Make24;

// The four bytes of v as they lie in memory, lowest first on a little-endian machine: 13 gives 0D
// 00 00 00. Used to spell out the values expected in the archive forms.
std::string Le32(std::int32_t v) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &v, 4);
    return s;
}

// What the text part alone stores of a label.
std::string TextForm(const CVexaTextParts& label) {
    // Building a plain text part from the label leaves out the year or month and the format, so
    // only the text part's own bytes are stored.
    CVexaTextParts text(label, 1);
    return StorePart(text);
}

// What the picture part alone stores of a photo.
std::string PictureForm(const CVexaPhotoParts& photo) {
    CVxImageParts picture(photo);
    // The pictures go over in a step of their own after the copy; the result is a plain picture
    // part, without the photo's shadow record and frame picture.
    photo.CopyPicturesInto(picture, 1);
    return StorePart(picture);
}

// A photo from (10, 10) to (60, 40), so its centre is (35, 25), the point the drawing test
// samples.
std::unique_ptr<CVexaPhotoParts> RedPhoto() {
    auto photo = PartWithPoints<CVexaPhotoParts>({10, 10}, {60, 40});
    EXPECT_EQ(photo->SetDib(Make24(2, 2, Flat(4, RGB(255, 0, 0)))), 1);
    return photo;
}

// The corners are the frame picture's own. The drawing test places them away from the photo to
// show that they are not used there.
std::unique_ptr<CVxImageFrameParts> BlueOverlayAt(DPoint a, DPoint b) {
    auto overlay = PartWithPoints<CVxImageFrameParts>(a, b);
    EXPECT_EQ(overlay->SetDib(Make24(2, 2, Flat(4, RGB(0, 0, 255)))), 1);
    return overlay;
}

// Puts the whole layout into one array, so that a single comparison covers each field and a
// failure prints them all. The expected lists below follow this order.
std::array<std::int32_t, 8> Fields(const PhotoLayout& l) {
    return {l.shadowOn,      static_cast<std::int32_t>(l.shadowColour),
            l.shadowOffsetX, l.shadowOffsetY,
            l.unused1,       l.unused2,
            l.shadowBlur,    l.last};
}

// The format is set first because SetYear writes the text from the format it finds; a format set
// afterwards would leave the old text standing.
std::unique_ptr<CVexaYearParts> YearLabel(int format, int year) {
    auto label = std::make_unique<CVexaYearParts>();
    label->format = format;
    label->SetYear(year);
    return label;
}

// The same order as in YearLabel: SetMonth uses the format that is set at that moment.
std::unique_ptr<CVexaMonthParts> MonthLabel(int format, int month) {
    auto label = std::make_unique<CVexaMonthParts>();
    label->format = format;
    label->SetMonth(month);
    return label;
}

} // namespace

TEST(CalendarLabelParts, NewLabelsShowTheCurrentYearAndMonthInFormatZero) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const CVexaYearParts year;
    const CVexaMonthParts month;
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    EXPECT_EQ(year.year, local.tm_year + 1900);
    EXPECT_EQ(month.month, local.tm_mon + 1);
    EXPECT_EQ(year.format + month.format, 0);
    EXPECT_TRUE(year.m_text.IsEmpty()) << "the text waits for the first SetYear";
}

TEST(CalendarLabelParts, SetYearAndSetMonthRewriteTheTextWhichIsKeptOtherwise) {
    struct Case {
        int format;
        int value;
        const char* text;
    };
    // Format 6 counts the years of the era: 2037 is 2037 - 2018 = 19, while the first year, 2019,
    // is written 元年 and not with a 1. Formats 1 and 3 keep the last two digits of the year.
    const Case years[] = {{1, 2037, "37"},
                          {7, 2037, "巳年"},
                          {6, 2037, "令和19年"},
                          {6, 2019, "令和元年"},
                          {3, 2018, "18年"}};
    for (const Case& c : years) {
        const auto label = YearLabel(c.format, c.value);
        EXPECT_EQ(label->year, c.value);
        EXPECT_STREQ(label->m_text, SJ(c.text)) << c.format << " " << c.value;
    }
    // A bulk change may carry the month past December: it is kept, the label stays in range.
    const Case months[] = {
        {2, 13, "December"}, {2, 0, "January"}, {8, 6, "水無月"}, {20, 3, "3月･MAR"}};
    for (const Case& c : months) {
        const auto label = MonthLabel(c.format, c.value);
        // The value stays as given, 13 or 0, and only the text is brought into range: 13 reads
        // December and 0 reads January.
        EXPECT_EQ(label->month, c.value);
        EXPECT_STREQ(label->m_text, SJ(c.text)) << c.format << " " << c.value;
    }

    CVexaYearParts retyped;
    retyped.SetYear(2019);
    // Text typed by the user stands until the year is set again; changing the format alone does
    // not replace it.
    retyped.m_text = "Happy 2019"_sj;
    retyped.format = 2;
    EXPECT_STREQ(retyped.m_text, "Happy 2019"_sj) << "a new format waits for the next SetYear";
}

TEST(CalendarLabelParts, TheFormsAreTheTextPartsFollowedByTheValueAndTheFormat) {
    const auto year = YearLabel(8, 2019);
    // Month 13 is out of range on purpose: the file has to keep the value itself, not the December
    // the label shows.
    const auto month = MonthLabel(12, 13);

    const std::string yearBytes = StorePart(*year);
    // The order is fixed: the text part's form, then the value, then the format, each of the last
    // two in 32 bits.
    EXPECT_EQ(yearBytes, TextForm(*year) + Le32(2019) + Le32(8));
    const std::string monthBytes = StorePart(*month);
    EXPECT_EQ(monthBytes, TextForm(*month) + Le32(13) + Le32(12));

    const auto yearRead = LoadPart<CVexaYearParts>(yearBytes, kCurrentFileVersion);
    EXPECT_EQ(yearRead->year, 2019);
    EXPECT_EQ(yearRead->format, 8);
    EXPECT_STREQ(yearRead->m_text, "令和元年・亥年"_sj);
    const auto monthRead = LoadPart<CVexaMonthParts>(monthBytes, kCurrentFileVersion);
    EXPECT_EQ(monthRead->month, 13);
    EXPECT_EQ(monthRead->format, 12);

    // The value and the format are what the text part's form is followed by: without them the
    // file ends too soon.
    EXPECT_THROW(LoadPart<CVexaYearParts>(TextForm(*year) + Le32(2019), kCurrentFileVersion),
                 CArchiveException);
}

// The undo snapshots and the arch feedback copy decorated texts through the text part's own
// copy: a label copied that way must stay a label.
TEST(CalendarLabelParts, EveryCopyOfALabelIsALabelWithItsValue) {
    const auto year = YearLabel(2, 2030);
    const auto month = MonthLabel(1, 7);
    for (const int share : {0, 1}) {
        // Called through the base class, as a caller that knows only text parts would do. The copy
        // must still be a year label, whether it shares or not.
        std::unique_ptr<CVexaTextParts> yearCopy(
            static_cast<const CVexaTextParts&>(*year).Clone(share));
        auto* y = dynamic_cast<CVexaYearParts*>(yearCopy.get());
        ASSERT_NE(y, nullptr) << share;
        EXPECT_EQ(y->year, 2030);
        EXPECT_EQ(y->format, 2);
        EXPECT_STREQ(y->m_text, "2030年"_sj);
        std::unique_ptr<CVexaTextParts> monthCopy(
            static_cast<const CVexaTextParts&>(*month).Clone(share));
        auto* m = dynamic_cast<CVexaMonthParts*>(monthCopy.get());
        ASSERT_NE(m, nullptr) << share;
        EXPECT_EQ(m->month, 7);
        EXPECT_STREQ(m->m_text, "7月"_sj);
    }
    // The copy made through the root class, which takes no share argument, has to keep the kind as
    // well.
    std::unique_ptr<CVxParts> plain(static_cast<const CVxParts&>(*month).Clone());
    EXPECT_NE(dynamic_cast<CVexaMonthParts*>(plain.get()), nullptr);
    EXPECT_TRUE(plain->IsCalendarElement());
    EXPECT_TRUE(year->IsCalendarElement());
    CVexaTextParts text;
    // The mark belongs to the labels: the text part they are built on does not carry it.
    EXPECT_FALSE(text.IsCalendarElement());
}

TEST(CalendarPhotoParts, ANewPhotoHasItsShadowDefaultsAndNoFrameOverIt) {
    CVexaPhotoParts photo;
    // In the order of Fields: shadow off, colour 0, both offsets 6, the unused pair 3 and 1, blur
    // 5 and last 0.
    EXPECT_EQ(Fields(photo.m_photoLayout), (std::array<std::int32_t, 8>{0, 0, 6, 6, 3, 1, 5, 0}));
    EXPECT_EQ(photo.GetFrameOverlay(), nullptr);
    EXPECT_TRUE(photo.IsCalendarElement());
    EXPECT_EQ(photo.GetImageItem(), nullptr);
}

TEST(CalendarPhotoParts, TheFormIsThePicturesFollowedByTheShadowAndTheFrameOverIt) {
    auto photo = RedPhoto();
    photo->m_photoLayout.shadowOn = 1;
    photo->m_photoLayout.shadowColour = RGB(1, 2, 3);
    const std::string shadow =
        StoreToBytes([&](CArchive& ar) { WritePhotoLayout(ar, photo->m_photoLayout); });
    // After the shadow record comes a 32-bit flag. It is 0 here, and nothing follows it.
    EXPECT_EQ(StorePart(*photo), PictureForm(*photo) + shadow + Le32(0));

    auto overlay = BlueOverlayAt({0, 0}, {5, 5});
    // Stored before the move below, which leaves overlay empty.
    const std::string overlayBytes = StorePart(*overlay);
    photo->SetFrameOverlay(std::move(overlay));
    const std::string bytes = StorePart(*photo);
    // The flag is now 1 and the frame picture's own complete form follows it.
    EXPECT_EQ(bytes, PictureForm(*photo) + shadow + Le32(1) + overlayBytes);

    const auto read = LoadPart<CVexaPhotoParts>(bytes, kCurrentFileVersion);
    EXPECT_EQ(Fields(read->m_photoLayout), Fields(photo->m_photoLayout));
    ASSERT_NE(read->GetFrameOverlay(), nullptr);
    ASSERT_NE(read->GetFrameOverlay()->GetDib(), nullptr);
    EXPECT_EQ(dibtest::Pixels(*read->GetFrameOverlay()->GetDib()), Flat(4, RGB(0, 0, 255)));
    ASSERT_NE(read->GetDib(), nullptr);
    EXPECT_EQ(dibtest::Pixels(*read->GetDib()), Flat(4, RGB(255, 0, 0)));
}

// The picture form of a file of version 0x310: one value in place of the key colours and no
// tone curves in the adjustment settings.
std::string OlderPictureForm(const CVexaPhotoParts& photo) {
    // Built by cutting up the current form: 16 bytes after the rectangle part are replaced by one
    // 32-bit value and the tone curves are left out. What follows the settings stays as it is.
    const std::string bytes = PictureForm(photo);
    CVxRectParts frame(photo);
    // The size of the rectangle part's form, which comes before the settings, so base is the
    // offset at which the settings begin.
    const size_t base = StorePart(frame).size();
    const std::string settings =
        StoreToBytes([&](CArchive& ar) { WriteImageAdjustSettings(ar, photo.m_settings); });
    // The curves close the settings and have a 4-byte value in front of them, which goes with
    // them.
    const size_t curves = 4 + sizeof photo.m_settings.toneCurve;
    // Kept are the bytes up to base + 16, then those from base + 32 to the start of the curves,
    // then all that follows the settings. The result is 12 bytes plus the curves shorter.
    return bytes.substr(0, base + 16) + Le32(0) +
           bytes.substr(base + 32, settings.size() - 32 - curves) +
           bytes.substr(base + settings.size());
}

TEST(CalendarPhotoParts, AnOlderFileHoldsTheShortShadowRecordAndNothingAfterIt) {
    auto photo = RedPhoto();
    // The short record has four values: shadow on, colour and the two offsets. The file ends
    // there, so reading a frame flag from it would fail.
    const std::string bytes =
        OlderPictureForm(*photo) + Le32(1) + Le32(RGB(9, 8, 7)) + Le32(12) + Le32(-4);
    const auto read = LoadPart<CVexaPhotoParts>(bytes, 0x310);
    // The four values come from the file; the other four, 3, 1, 5 and 0, keep the defaults of a
    // new photo.
    EXPECT_EQ(Fields(read->m_photoLayout),
              (std::array<std::int32_t, 8>{1, static_cast<std::int32_t>(RGB(9, 8, 7)), 12, -4, 3, 1,
                                           5, 0}));
    EXPECT_EQ(read->GetFrameOverlay(), nullptr);
}

// A cut anywhere in a photo with a frame over it is a damaged file, never a part read halfway.
TEST(CalendarPhotoParts, ACutFileIsDamaged) {
    auto photo = RedPhoto();
    photo->SetFrameOverlay(BlueOverlayAt({0, 0}, {5, 5}));
    const std::string bytes = StorePart(*photo);
    const size_t pictureEnd = PictureForm(*photo).size();
    // The shadow record is eight fields of 4 bytes, 32 in all. The cuts fall inside it, just after
    // it where the flag is missing, after the flag where the frame picture is missing, and one
    // byte before the end.
    for (const size_t cut : {pictureEnd + 10, pictureEnd + 32, pictureEnd + 36, bytes.size() - 1}) {
        EXPECT_THROW(LoadPart<CVexaPhotoParts>(bytes.substr(0, cut), kCurrentFileVersion),
                     CArchiveException)
            << cut;
    }
}

TEST(CalendarPhotoParts, ClonesShareThePictureOnlyWhenAskedAndCopyTheFrameOverIt) {
    auto photo = RedPhoto();
    photo->SetFrameOverlay(BlueOverlayAt({0, 0}, {5, 5}));
    // Differs from the default of 3, so a clone that started from a fresh layout would be noticed.
    photo->m_photoLayout.unused1 = 17;
    for (const int share : {0, 1}) {
        std::unique_ptr<CVxImageParts> copy(photo->Clone(share));
        auto* clone = dynamic_cast<CVexaPhotoParts*>(copy.get());
        ASSERT_NE(clone, nullptr);
        // The picture item is the same object exactly when sharing was asked for.
        EXPECT_EQ(clone->GetImageItem() == photo->GetImageItem(), share == 1) << share;
        ASSERT_NE(clone->GetDib(), nullptr);
        EXPECT_EQ(dibtest::Pixels(*clone->GetDib()), Flat(4, RGB(255, 0, 0)));
        EXPECT_EQ(clone->m_photoLayout.unused1, 17);
        ASSERT_NE(clone->GetFrameOverlay(), nullptr);
        // The frame picture is copied even when the photo's picture is shared, so each photo owns
        // its own.
        EXPECT_NE(clone->GetFrameOverlay(), photo->GetFrameOverlay());
        ASSERT_NE(clone->GetFrameOverlay()->GetDib(), nullptr);
    }
    // Both clones were destroyed at the end of their pass through the loop, so only the photo's
    // own use is left.
    EXPECT_EQ(photo->GetImageItem()->m_nUseCount, 1) << "every shared use was given back";
}

TEST(CalendarPhotoParts, APlainPictureBecomesAPhotoWithItsOwnCopyOfThePicture) {
    auto picture = PartWithPoints<CVxImageParts>({5, 6}, {45, 26});
    ASSERT_EQ(picture->SetDib(Make24(2, 2, Flat(4, RGB(0, 200, 0)))), 1);
    // This and the line frame below are set away from their defaults, so the checks show that
    // layout and settings come along.
    picture->m_photoLayout.shadowOn = 1;
    picture->m_settings.lineFrameOn = 1;
    const CVexaPhotoParts photo(*picture);
    ASSERT_NE(photo.GetImageItem(), nullptr);
    EXPECT_NE(photo.GetImageItem(), picture->GetImageItem());
    // The copy is counted from 1: the photo is its only user.
    EXPECT_EQ(photo.GetImageItem()->m_nUseCount, 1);
    EXPECT_EQ(dibtest::Pixels(*photo.GetDib()), Flat(4, RGB(0, 200, 0)));
    EXPECT_EQ(Fields(photo.m_photoLayout), Fields(picture->m_photoLayout));
    EXPECT_EQ(photo.m_settings.lineFrameOn, 1);
    EXPECT_EQ(photo.GetPoints()[1].x, 45.0);
    EXPECT_EQ(photo.GetFrameOverlay(), nullptr);
    // Destroys the source. The pixels read afterwards can only come from the photo's own item.
    picture.reset();
    EXPECT_EQ(dibtest::Pixels(*photo.GetDib()), Flat(4, RGB(0, 200, 0))) << "outlives the source";
}

TEST(CalendarPhotoParts, TheFrameOverThePhotoIsDrawnOnThePhotosFrame) {
    // Large enough for the photo and for the frame picture's own place beside it, so a frame drawn
    // there would be seen.
    MemoryCanvas canvas(100, 60);
    auto photo = RedPhoto();
    photo->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(35, 25), RGB(255, 0, 0));

    // The frame picture's own corners, (70, 45) to (90, 55), do not touch the photo, which ends at
    // (60, 40).
    photo->SetFrameOverlay(BlueOverlayAt({70, 45}, {90, 55}));
    // Without this the red left by the first drawing could still show in the checks.
    canvas.Clear(RGB(255, 255, 255));
    photo->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(35, 25), RGB(0, 0, 255));
    // The centre of the frame picture's own rectangle stays white, so the picture was fitted to
    // the photo instead.
    EXPECT_EQ(canvas.At(80, 50), RGB(255, 255, 255)) << "not where the frame picture was";

    photo->SetVisible(0);
    canvas.Clear(RGB(255, 255, 255));
    photo->Draw(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.At(35, 25), RGB(255, 255, 255)) << "hidden with the photo";
}

TEST(CalendarPhotoParts, TheShadowWidensWhatIsRepaint) {
    auto photo = PartWithPoints<CVexaPhotoParts>({0, 0}, {200, 100});
    // The leftmost x of the four corners, each time with a margin of 2. It is worked out anew at
    // every call, so it follows the changes to the layout below.
    const auto left = [&photo] {
        DPoint corners[4];
        photo->GetPaintCorners(corners, 2.0);
        return std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    };
    EXPECT_DOUBLE_EQ(left(), -2.0) << "shadow off: the margin asked for";
    photo->m_photoLayout.shadowOn = 1;
    // The sign does not matter and the larger offset counts: 9 against the default 6 across. 9 %
    // of 200 is 18, which takes the place of the margin of 2; added to it, the result would be
    // -20.
    photo->m_photoLayout.shadowOffsetY = -9;
    EXPECT_DOUBLE_EQ(left(), -18.0) << "9 % of the longer side";
}
