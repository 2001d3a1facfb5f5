/*
 * Checks the stored form of pictures and of the image adjustment settings by writing them to
 * memory, inspecting or altering the bytes, and reading them back. Offsets are worked out from the
 * field sizes, so a change in what is written breaks these tests even if reader and writer still
 * agree. Older forms are put together by hand from pieces of the current one. Extra bytes after
 * the object show whether the reader stopped exactly at its end, since anything stored behind it
 * would otherwise be misread.
 */
#include "ArchiveTestUtil.h"
#include "DibTestUtil.h"
#include "images/DIB.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/HeldFileVersion.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace dibtest;
using archivetest::Load;
using archivetest::Store;

namespace {

// The byte count is taken from the allocation once the handle exists, so it covers header, palette
// and rows without repeating the sum here.
DibMaskBlock Mask(int w, int h) {
    DibMaskBlock m{MakeGreyDib8(w, h, TRUE), 0, w, h};
    m.size = static_cast<DWORD>(GlobalSize(m.hMask));
    return m;
}

// The layout is 12 bytes of fields, the image, 12 bytes of mask fields and the mask. Two 24-bit
// pixels take 6 bytes, padded to a row of 8, after a 40-byte header. The mask has a 40-byte
// header, 256 palette entries of 4 bytes and a row of 2 padded to 4. Together that is 12 + 48 + 12
// + 1068 = 1140 bytes.
TEST(DibArchive, RoundTripWithMaskAndItsLayout) {
    CDIB src;
    DibMaskBlock mask = Mask(2, 1);
    ASSERT_EQ(src.Attach(Make24(2, 1, {RGB(1, 2, 3), RGB(4, 5, 6)}), &mask), kDibOk);
    const std::string bytes = Store([&](CArchive& ar) { src.Serialize(ar); });
    const size_t image = 40 + 8, maskBytes = 40 + 1024 + 4;
    ASSERT_EQ(bytes.size(), 12 + image + 12 + maskBytes);
    int w, size;
    // The width is the first of the three fields in front of the image and the byte count the
    // third, at offset 8.
    std::memcpy(&w, bytes.data(), 4);
    std::memcpy(&size, bytes.data() + 8, 4);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(size, static_cast<int>(image));
    CDIB back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Pixels(back), Pixels(src));
    EXPECT_EQ(back.GetMask().size, maskBytes);
    EXPECT_EQ(back.GetMask().width, 2);
}

TEST(DibArchive, AnEmptyPictureReadsBackEmptyAndLeavesTheRestReadable) {
    CDIB empty;
    const std::string bytes = Store([&](CArchive& ar) {
        empty.Serialize(ar);
        ar << 7;
    });
    CDIB back;
    int after = 0;
    Load(bytes, [&](CArchive& ar) {
        back.Serialize(ar);
        ar >> after;
    });
    EXPECT_EQ(back.GetWidth(), 0);
    EXPECT_EQ(after, 7) << "the stored form after the picture is read as it was written";
}

TEST(DibArchive, OldFilesHaveNoMaskFields) {
    CDIB src;
    ASSERT_EQ(src.Attach(Make24(1, 1, {RGB(9, 9, 9)})), kDibOk);
    std::string bytes = Store([&](CArchive& ar) { src.Serialize(ar); });
    // Cuts off the mask fields. What stays is the 12 bytes in front, the 40-byte header and one
    // pixel padded from 3 to 4 bytes.
    bytes.resize(12 + 44);
    bytes += "tail";
    // Set after storing, so the bytes are written in the current form and just the reading below
    // sees the old version. If the reader still looked for mask fields, it would swallow the tail.
    CHeldFileVersionScope version(0xFF);
    CDIB back;
    Load(bytes, [&](CArchive& ar) {
        back.Serialize(ar);
        char tail[4];
        EXPECT_EQ(ar.Read(tail, 4), 4u);
        EXPECT_EQ(std::string(tail, 4), "tail");
    });
    EXPECT_EQ(back.GetPixel(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(back.GetMask().hMask, nullptr);
}

TEST(DibArchive, DamagedAndShortFormsAreBounded) {
    CDIB src;
    ASSERT_EQ(src.Attach(Make24(2, 2, Flat(4, RGB(1, 1, 1)))), kDibOk);
    // The whole form has 12 + 56 + 12 = 80 bytes. The cuts below fall in the leading fields (4 and
    // 10), in the bitmap header (30), right after the image (68) and one byte before the end (79).
    const std::string good = Store([&](CArchive& ar) { src.Serialize(ar); });
    // Short: end of file.
    for (size_t cut : {size_t{4}, size_t{10}, size_t{30}, good.size() - 12, good.size() - 1}) {
        CDIB back;
        EXPECT_THROW(Load(good.substr(0, cut), [&](CArchive& ar) { back.Serialize(ar); }),
                     CArchiveException)
            << cut;
        EXPECT_TRUE(back.IsEmpty());
    }
    // A size no document holds is refused before anything is allocated for it.
    std::string huge = good;
    // Written over the image's byte count at offset 8; it claims almost 4 GiB.
    const UINT lie = 0xFFFFFFF0;
    std::memcpy(huge.data() + 8, &lie, 4);
    CDIB back;
    EXPECT_THROW(Load(huge, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException);
    // A header that does not describe its bytes: consumed, left out, the stream stays in step.
    std::string lying = good;
    // Goes to offset 12 + 8, the height field of the bitmap header. 5000 rows of 8 bytes would
    // need 40000 bytes, while the image has 56 in all.
    const LONG rows = 5000;
    std::memcpy(lying.data() + 12 + 8, &rows, 4);
    lying += "next";
    CDIB dropped;
    Load(lying, [&](CArchive& ar) {
        dropped.Serialize(ar);
        char next[4];
        ar.Read(next, 4);
        EXPECT_EQ(std::string(next, 4), "next");
    });
    EXPECT_TRUE(dropped.IsEmpty());
    // A mask of another size than the image is dropped.
    CDIB masked;
    // Attach accepts this 5 by 5 mask on a 2 by 2 picture; it is the loading that leaves it out,
    // and the picture itself is kept.
    DibMaskBlock mask = Mask(5, 5);
    ASSERT_EQ(masked.Attach(Make24(2, 2, Flat(4, 0)), &mask), kDibOk);
    CDIB loaded;
    Load(Store([&](CArchive& ar) { masked.Serialize(ar); }),
         [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.IsEmpty());
    EXPECT_EQ(loaded.GetMask().hMask, nullptr);
}

// Settings with values spread over the whole record, so that a field that is skipped or read in
// the wrong order shows up as a difference.
ImageAdjustSettings Varied() {
    ImageAdjustSettings s;
    s.lineFrameOn = 1;
    s.lineFrameColour = 0x123456;
    s.keyColoursOn = 1;
    s.keyColours[1] = 0x00FF00;
    s.frameShapeKind = 255;
    s.frameWidth = 70;
    s.frameOffsetY = -20;
    s.frameAngle = 33.5;
    s.brightness = -40;
    s.gamma = 2.5;
    s.softEdge[0] = 2;
    s.softEdge[5] = 1;
    s.filterKind = 7;
    s.freeLineBoxWidth = 320;
    s.freeLinePointCount = 2;
    // A point is packed with x in the low and y in the high 16 bits. The cast to WORD keeps the
    // bit pattern of -5, which reads back as -5 when taken as a signed 16-bit value.
    s.freeLinePoints[0] = MAKELONG(static_cast<WORD>(-5), 300);
    s.freeLinePoints[1] = MAKELONG(7, 8);
    s.toneCurveOn = 0;
    s.toneCurve[1][1] = POINT{50, 90};
    return s;
}

// The sum of the fields is 264 bytes. It includes 8 bytes for the two points in use, so the
// record's length depends on freeLinePointCount.
TEST(SettingsArchive, CurrentFormRoundTripsByteForByte) {
    const ImageAdjustSettings s = Varied();
    const std::string bytes = Store([&](CArchive& ar) { WriteImageAdjustSettings(ar, s); });
    EXPECT_EQ(bytes.size(),
              4 * 4 + 16 + 2 + 16 + 8 + 8 + 8 + 4 * 6 + 24 + 4 * 5 + 2 + 8 + 4 + 8 + 4 + 96);
    // The point (-5, 300) is stored as two 16-bit values.
    const size_t points = bytes.size() - 96 - 4 - 8;
    // Counted from the end, the 96 bytes of tone curves, their 4-byte flag and the two points come
    // to 108, so the first point starts at 264 - 108 = 156.
    SHORT xy[2];
    std::memcpy(xy, bytes.data() + points, 4);
    EXPECT_EQ(xy[0], -5);
    EXPECT_EQ(xy[1], 300);
    ImageAdjustSettings back;
    back.freeLinePoints[2500] = 77; // slots beyond the count come back zero
    Load(bytes, [&](CArchive& ar) { ReadImageAdjustSettings(ar, back, 0x510); });
    EXPECT_TRUE(back == s);
}

TEST(SettingsArchive, OlderForms) {
    ImageAdjustSettings s = Varied();
    // 0x300..0x310: one value in place of the key colours and no tone curves.
    const std::string mid = Store([&](CArchive& ar) {
        ar << s.lineFrameOn << static_cast<UINT>(s.lineFrameColour) << s.lineFrameWidth
           << s.keyColoursOn << 0x11111111;
        // The current form is written to an archive of its own so that a slice can be cut out:
        // bytes 32 to 164, without the four leading values, the four key colours, the tone curve
        // flag and the curves.
        std::string all = Store([&](CArchive& inner) { WriteImageAdjustSettings(inner, s); });
        // rows 6 to 28 of the current form
        const size_t from = 16 + 16, to = all.size() - 4 - 96;
        ar.Write(all.data() + from, static_cast<UINT>(to - from));
    });
    ImageAdjustSettings back;
    // Set to values the old form does not contain, to show that the reader puts defaults in place
    // of missing fields instead of leaving them as they were.
    back.toneCurveOn = 0;
    back.keyColours[2] = 5;
    Load(mid + "X", [&](CArchive& ar) {
        ReadImageAdjustSettings(ar, back, 0x310);
        char x;
        ar.Read(&x, 1);
        EXPECT_EQ(x, 'X');
    });
    // The single old value 0x11111111 is read past and not taken over as a key colour; slot 0
    // becomes white and slot 2 empty.
    EXPECT_EQ(back.keyColours[0], 0xFFFFFFu);
    EXPECT_EQ(back.keyColours[2], 0xFFFFFFFFu);
    EXPECT_EQ(back.toneCurveOn, 1);
    EXPECT_EQ(back.toneCurve[1][1].x, 64);
    EXPECT_EQ(back.frameAngle, 33.5);
    EXPECT_EQ(back.freeLinePointCount, 2);

    // Below 0x300: the raw record of 152 bytes.
    std::string raw(152, '\0');
    const int brightness = 25;
    const double gamma = 1.5;
    const WORD kind = 8;
    std::memcpy(raw.data() + 64, &brightness, 4);
    std::memcpy(raw.data() + 72, &gamma, 8);
    std::memcpy(raw.data() + 32, &kind, 2);
    // Starts from filled settings, so fields absent from the old record have to be reset: the
    // point count goes from 2 to 0 and the box width from 320 to 256.
    ImageAdjustSettings old = Varied();
    Load(raw, [&](CArchive& ar) { ReadImageAdjustSettings(ar, old, 0x2FF); });
    EXPECT_EQ(old.brightness, 25);
    EXPECT_EQ(old.gamma, 1.5);
    EXPECT_EQ(old.frameShapeKind, 8);
    EXPECT_EQ(old.toneCurveOn, 1);
    EXPECT_EQ(old.toneCurve[1][1].y, 64);
    EXPECT_EQ(old.freeLinePointCount, 0);
    EXPECT_EQ(old.freeLineBoxWidth, 256);
}

// The reader keeps at most kFreeLineMaxPoints but still has to consume all 3002 stored points. If
// it stopped reading at the limit, the tone curve flag would be taken from point data.
TEST(SettingsArchive, FreeLineCountsBeyondTheRecordAreCut) {
    ImageAdjustSettings s;
    std::string bytes = Store([&](CArchive& ar) { WriteImageAdjustSettings(ar, s); });
    // Replace the count (0) by 3002 and insert 3002 points before the tone curves.
    const size_t countAt = bytes.size() - 100 - 4;
    const int count = 3002;
    std::memcpy(bytes.data() + countAt, &count, 4);
    bytes.insert(countAt + 4, std::string(4 * 3002, '\x01'));
    ImageAdjustSettings back;
    Load(bytes, [&](CArchive& ar) { ReadImageAdjustSettings(ar, back, 0x510); });
    EXPECT_EQ(back.freeLinePointCount, kFreeLineMaxPoints);
    EXPECT_EQ(back.toneCurveOn, 1) << "still in step after the extra points";
    // A negative count gives no length to skip, so it has to be refused as damage and not cut to
    // the limit.
    const int negative = -1;
    std::memcpy(bytes.data() + countAt, &negative, 4);
    EXPECT_THROW(Load(bytes, [&](CArchive& ar) { ReadImageAdjustSettings(ar, back, 0x510); }),
                 CArchiveException);
}

} // namespace
