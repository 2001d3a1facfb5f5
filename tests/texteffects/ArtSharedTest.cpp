/*
 * Checks how CArtShared turns an ArtTextStyle record into GDI fonts, brushes, attribute records
 * and character measurements, and how the record survives an archive. Style fills a record and
 * keeps its byte and character counts in step with the text. MadeFont reads a created font back as
 * a LOGFONT, so the font tests compare what GDI holds. The last test goes through
 * WriteArtTextStyle and ReadArtTextStyle instead, with counts that do not fit the text.
 */
#include "texteffects/ArtShared.h"

#include "engine/FontList.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Copies at most one byte less than each buffer holds, so the last byte stays as MakeArtTextStyle
// set it. textLength counts bytes and charCount counts characters; the two differ once the text
// has double-byte characters.
ArtTextStyle Style(const char* face, std::uint16_t size, const CString& text) {
    ArtTextStyle s = MakeArtTextStyle();
    std::strncpy(s.faceName, face, sizeof s.faceName - 1);
    s.size = size;
    std::strncpy(s.text, text, sizeof s.text - 1);
    s.textLength = static_cast<std::uint16_t>(std::strlen(s.text));
    s.charCount = static_cast<std::uint16_t>(CArtShared::CountChars(s.text));
    return s;
}

// The angle goes in as radians. A failed creation is reported but does not stop the test, because
// EXPECT_TRUE lets the function go on to return the LOGFONT.
LOGFONT MadeFont(const CArtShared& shared, const ArtTextStyle& s, double angle) {
    CFont font;
    EXPECT_TRUE(shared.CreateArtFont(font, &s, angle));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    return lf;
}

TEST(ArtSharedTest, FontFromTheStyle) {
    const CArtShared shared(254.0);
    ArtTextStyle s = Style("\x82\x6c\x82\x72 \x96\xbe\x92\xa9", 120, "A");
    // Size is in tenths of a point and the scale in units per inch: 120 * 254 / 720 = 42.33, cut
    // to 42. The minus sign asks GDI for the character height without the internal leading.
    EXPECT_EQ(MadeFont(shared, s, 0.0).lfHeight, -42);
    EXPECT_EQ(MadeFont(shared, s, std::numbers::pi / 2).lfEscapement, 900);
    EXPECT_EQ(MadeFont(shared, s, std::numbers::pi / 2).lfOrientation, 900);
    // The three low bits together give bold, italic and underline; 0x80 must not turn into
    // strikeout.
    s.styleBits = 1 | 2 | 4 | 0x80;
    const LOGFONT lf = MadeFont(shared, s, 0.0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfStrikeOut);
    s.size = 0;
    EXPECT_EQ(MadeFont(shared, s, 0.0).lfHeight, 0);
}

TEST(ArtSharedTest, AFaceThatIsNotInstalledFallsBackToTheJapaneseGothic) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    FontList installed;
    ASSERT_TRUE(installed.Enumerate(dc));
    // The font list is passed by address, so it has to be filled before a font is made and must
    // outlive the use of shared.
    const CArtShared shared(254.0, &installed);
    const ArtTextStyle s = Style("No Such Face", 120, "A");
    const LOGFONT lf = MadeFont(shared, s, 0.0);
    EXPECT_STREQ(lf.lfFaceName, CArtShared::kFallbackFace);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
}

TEST(ArtSharedTest, BrushesByFillKindAndHatchIndex) {
    const CArtShared shared(254.0);
    struct Case {
        const char* name;
        std::uint16_t kind;
        std::uint16_t hatch;
        BOOL made;
        UINT style;
        LONG hatchStyle;
    };
    // The hatch index is not the GDI hatch number: index 2 gives HS_BDIAGONAL, whose value is 3.
    // An index of 6 and the gradient kind make no brush and return FALSE.
    const Case cases[] = {
        {"solid", 1, 0, TRUE, BS_SOLID, 0},
        {"hatch backward diagonal", 2, 2, TRUE, BS_HATCHED, HS_BDIAGONAL},
        {"hatch diagonal cross", 2, 5, TRUE, BS_HATCHED, HS_DIAGCROSS},
        {"hatch index 6", 2, 6, FALSE, 0, 0},
        {"gradient", 3, 0, FALSE, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ArtTextStyle s = Style("", 120, "A");
        s.fillKind = k.kind;
        s.hatchIndex = k.hatch;
        s.hatchColour = RGB(1, 2, 3);
        CBrush brush;
        ASSERT_EQ(shared.CreateFillBrush(brush, &s), k.made);
        if (k.made) {
            LOGBRUSH lb{};
            brush.GetLogBrush(&lb);
            EXPECT_EQ(lb.lbStyle, k.style);
            // Only a hatched brush is compared by colour, since the loop sets hatchColour but no
            // solid fill colour.
            if (k.style == BS_HATCHED) {
                EXPECT_EQ(static_cast<LONG>(lb.lbHatch), k.hatchStyle);
                EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
            }
        }
    }
}

TEST(ArtSharedTest, AttributeRecordsNegateTheGradientAngle) {
    const CArtShared shared(254.0);
    ArtTextStyle s = Style("", 120, "A");
    s.outlineKind = 1;
    s.outlineWidth = 7;
    s.fillKind = 3;
    GradientAttr g;
    g.angle = 30.0;
    g.resolution = 16;
    s.SetGradient(g);
    LineAttr line;
    FillAttr fill;
    shared.BuildAttributes(&line, &fill, &s, TRUE);
    EXPECT_EQ(line.width, 7.0);
    EXPECT_EQ(fill.type, 3);
    // The angle is negated and brought back into a full turn: 360 - 30 = 330. The last argument
    // decides the resolution: TRUE raises 16 to 256, FALSE keeps the stored 16.
    EXPECT_EQ(fill.gradient.angle, 330.0);
    EXPECT_EQ(fill.gradient.resolution, 256);
    shared.BuildAttributes(nullptr, &fill, &s, FALSE);
    EXPECT_EQ(fill.gradient.resolution, 16);
}

TEST(ArtSharedTest, MeasuringCountsADoubleByteCharacterOnce) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const CArtShared shared(254.0);
    ArtTextStyle s =
        Style("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", 120, SJ("ABCDEFGHIJあい"));
    // Ten one-byte letters and two double-byte kana make 14 bytes but 12 characters, so the
    // measured arrays are filled up to index 11.
    EXPECT_EQ(+s.textLength, 14);
    EXPECT_EQ(+s.charCount, 12);
    ASSERT_EQ(shared.MeasureText(&dc, &s), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_GT(+s.advances[i], 0) << i;
        EXPECT_GT(+s.descents[i], 0) << i;
    }
    EXPECT_EQ(+s.advances[12], 0);
    EXPECT_GT(+s.advances[10], +s.advances[0]); // a full-width kana is wider than a letter
    EXPECT_GT(+s.measuredWidth, 0);
    EXPECT_GT(+s.measuredHeight, 0);
    // Ten single bytes come before it, so 10 is the first kana by bytes and by characters alike.
    // Its lead byte 0x82 and trail byte 0xA0 come back as one code.
    int index = 10;
    EXPECT_EQ(CArtShared::GetCharAt(&s, index), 0x82A0u);
    EXPECT_EQ(index, 11);
}

TEST(ArtSharedTest, ReadingBoundsTheTextOfADamagedRecord) {
    ArtTextStyle s = MakeArtTextStyle();
    std::memset(s.text, 'x', sizeof s.text); // no terminator
    s.textLength = 9999;
    s.charCount = 200;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteArtTextStyle(ar, s);
    }
    // The storing archive has to go out of scope first, since its destructor flushes the buffered
    // bytes into the file.
    EXPECT_EQ(file.GetLength(), 676u);
    file.SeekToBegin();
    ArtTextStyle read;
    {
        CArchive ar(&file, CArchive::load);
        ReadArtTextStyle(ar, read);
    }
    // The last of the 64 text bytes is kept for the terminator, so both counts are cut to 63.
    EXPECT_EQ(+read.textLength, 63);
    EXPECT_EQ(+read.charCount, 63);
    EXPECT_EQ(+read.text[63], '\0');
    // A short archive raises and leaves the record as it was.
    CMemFile shortFile;
    shortFile.Write(&s, 100);
    shortFile.SeekToBegin();
    ArtTextStyle kept = MakeArtTextStyle();
    CArchive ar(&shortFile, CArchive::load);
    EXPECT_THROW(ReadArtTextStyle(ar, kept), CArchiveException);
    EXPECT_EQ(+kept.textLength, 0);
}

} // namespace
