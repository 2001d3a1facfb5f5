/*
 * Checks barcode parts from the measured size to the symbol read back. The tests set a part's
 * fields directly, usually from the defaults of its kind; where a frame is needed, the natural
 * size is measured first and the points are made from it. Measured sizes are in tenths of a
 * millimetre, while module width and bar height are kept as text. The decoding tests render the
 * placed part to an image and compare the text read from it, so wrong bars or check digits show.
 * The file tests compare stored bytes and load damaged ones.
 */
#include "dataparts/VxBarcodeParts.h"

#include "dataparts/BarcodeKinds.h"
#include "dataparts/DataPartFrames.h"
#include "dataparts/DataPartsTestSupport.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/Profile.h"
#include "platform/libs/BarcodeRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// A part of the kind with the kind's default sizes and ratio.
std::unique_ptr<CVxBarcodeParts> MakeBarcode(int kind, const char* data, bool check = true,
                                             bool margins = true, bool text = true) {
    auto part = std::make_unique<CVxBarcodeParts>();
    const BarcodeKindRow& row = BarcodeKindTable[static_cast<size_t>(kind)];
    part->kind = kind;
    part->data = data;
    part->heightText = row.heightText;
    part->moduleText = row.moduleText;
    part->ratioText = row.ratioText;
    part->checkDigit = check ? 1 : 0;
    part->sideMargins = margins ? 1 : 0;
    part->showText = text ? 1 : 0;
    return part;
}

// Places the part at (100, 100) with its natural size.
void Place(CVxBarcodeParts& part) {
    // The order matters: UpdateNaturalSize fills the width and height that the points are made
    // from, and the draw points are updated last, from the new frame.
    ScreenInfoDC dc;
    part.UpdateNaturalSize(&dc);
    const DPoint pts[2] = {{100, 100}, {100.0 + part.naturalWidth, 100.0 + part.naturalHeight}};
    part.SetPoints(pts, 2);
    part.UpdateDrawPoints();
}

// The bytes of the frame part's own data, which come first.
size_t BaseSize(CVxBarcodeParts& part) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // The qualified call bypasses the barcode's own Serialize, so only the base class data is
    // written. Close comes before the length is read, so that buffered bytes are in the file.
    part.CVxRectParts::Serialize(ar);
    ar.Close();
    return static_cast<size_t>(file.GetLength());
}

} // namespace

TEST(BarcodeMeasure, WidthsFollowTheKindFormulas) {
    struct Case {
        const char* name;
        int kind;
        const char* data;
        bool check;
        bool margins;
        int width;
    };
    // Quiet zones are 65 (6.5 mm) each unless ten wide elements are wider.
    const Case cases[] = {
        {"JAN-13 at 0.33 mm: bars 314, zones 65", kBarcodeJan13, "490123456789", true, true, 443},
        {"JAN-8: 67 modules", kBarcodeJan8, "4901234", true, true, 221 + 130 - 1},
        {"UPC-E: 51 modules", kBarcodeUpcE, "123456", true, true, 168 + 130 - 1},
        {"ITF of 5 digits and check counts 6", kBarcodeItf, "12345", true, true, 113 + 130 - 1},
        {"ITF of 6 digits and check counts 8", kBarcodeItf, "123456", true, true, 145 + 130 - 1},
        {"ITF of 6 digits without check", kBarcodeItf, "123456", false, false, 113 - 1},
        {"GTIN-14 of 13 digits and check", kBarcodeGtin14, "1490123456789", true, false,
         RoundHalfAway(10 * (0.5 + 1.2 + 1.6 * 14)) - 1},
        {"CODE 39 with check", kBarcodeCode39, "AB1", true, false,
         RoundHalfAway(10 * (2.7 * 6 + 0.2 * 5)) - 1},
        {"NW-7: 2 digits of 2 wide, start and stop of 3", kBarcodeNw7, "A12B", false, false,
         RoundHalfAway(10 * (0.2 * 3 + 2.0 * 2 + 2.3 * 2)) - 1},
        {"CODE 128 of two lower-case letters: no change", kBarcodeCode128, "ab", true, false,
         RoundHalfAway(10 * 0.2 * (24 + 22 + 11)) - 1},
        {"CODE 128 'Aa' counts one change", kBarcodeCode128, "Aa", true, false,
         RoundHalfAway(10 * 0.2 * (24 + 22 + 11 + 11)) - 1},
    };
    // CODE 39 data AB1 makes 6 characters with start, stop and check, and 5 gaps: 16.2 + 1.0 =
    // 17.2 mm, expected as 171. In CODE 128 a set change costs another 11 modules, so Aa takes 68
    // modules or 13.6 mm, against 57 and 11.4 mm for ab.
    for (const Case& c : cases) {
        auto part = MakeBarcode(c.kind, c.data, c.check, c.margins, true);
        ScreenInfoDC dc;
        EXPECT_EQ(part->MeasureSize(&dc).cx, c.width) << c.name;
    }
}

TEST(BarcodeMeasure, DigitsOutsideTheBarsWidenRetailSymbolsWithoutMargins) {
    ScreenInfoDC dc;
    auto plain = MakeBarcode(kBarcodeJan13, "490123456789", true, false, false);
    // Without zones and text this is the bars alone, 313. The number serves both cases below, as
    // JAN-13 and UPC-A are both 95 modules wide.
    const int bars = plain->MeasureSize(&dc).cx;
    CFont font;
    ASSERT_TRUE(plain->CreateTextFont(font));
    CFont* old = dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The font must leave the context here: declared after dc, it is destroyed first.
    dc.SelectObject(old);
    const struct {
        int kind;
        const char* data;
        int sides;
    } cases[] = {{kBarcodeJan13, "490123456789", 1}, {kBarcodeUpcA, "01234567890", 2}};
    for (const auto& c : cases) {
        auto part = MakeBarcode(c.kind, c.data, true, false, true);
        const CSize s = part->MeasureSize(&dc);
        EXPECT_EQ(s.cx, bars + c.sides * (tm.tmAveCharWidth + 1)) << c.data;
        EXPECT_EQ(s.cy, 254 + tm.tmHeight + 3 - 1) << "bars of 2.54 cm and the text line";
    }
}

TEST(BarcodeMeasure, FarOffStoredSizesSaturateInsteadOfOverflowing) {
    // A damaged file's module width and height: the quiet zones and text line added to bars
    // that already fill an int must not wrap round to a small or negative size.
    auto part = MakeBarcode(kBarcodeJan13, "490123456789");
    part->moduleText = "1e300";
    part->heightText = "1e300";
    ScreenInfoDC dc;
    const CSize s = part->MeasureSize(&dc);
    EXPECT_EQ(s.cx, INT_MAX);
    EXPECT_EQ(s.cy, INT_MAX);
}

TEST(BarcodeMeasure, Code128SetChanges) {
    struct Case {
        const char* name;
        std::string data;
        std::vector<int> codes;
        int changes;
    };
    // The mark holds a place in the data and the matching entry of codes says what stands there,
    // so each case has as many marks as codes.
    const std::string mark(1, static_cast<char>(kSpecialCodeMark));
    // With 64 after the a, the symbol starts in set B and must go to A: one change. With 95 in the
    // same place set B can hold it and nothing changes. With 77 first, it starts in A and changes
    // to B for the a.
    const Case cases[] = {
        {"lower-case letters start in set B", "ab", {}, 0},
        {"upper then lower changes once", "Aa", {}, 1},
        {"FNC1 before a lower-case letter starts in set B", mark + "a", {-1}, 0},
        {"a control code needs set A", "a" + mark, {64}, 1},
        {"DEL is held by set B", "a" + mark, {95}, 0},
        {"a control code first starts in set A", mark + "a", {77}, 1},
        {"FNC marks alone start in set A", mark + mark, {-1, -4}, 0},
    };
    for (const Case& c : cases) {
        auto part = MakeBarcode(kBarcodeCode128, c.data.c_str());
        part->specialCodeCount = static_cast<int>(c.codes.size());
        std::copy(c.codes.begin(), c.codes.end(), part->specialCodes);
        EXPECT_EQ(part->CountCode128SetChanges(), c.changes) << c.name;
    }
}

TEST(BarcodeMeasure, PrintDirectSnapsToPrinterDots) {
    TempDir dir;
    CProfile& profile = GetUserProfile();
    // The profile object is shared, so its path is pointed into a temporary folder and the setting
    // written below does not land in the user's own file.
    const std::string saved = profile.GetPath();
    profile.SetPath(dir / "Vexarin.ini");
    auto part = MakeBarcode(kBarcodeItf, "123456", false, false, false);
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(600 / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(600 / 0.0254)));
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(&image));
    dc.SetPrinting(TRUE);
    // The printing context is measured first without and then with the setting; the last measure
    // has the setting on but printing off. This tests each condition by itself.
    const int typed = part->MeasureSize(&dc).cx;
    profile.WriteProfileInt("Config", "PrintDirect", 1);
    const int snapped = part->MeasureSize(&dc).cx;
    dc.SetPrinting(FALSE);
    const int screen = part->MeasureSize(&dc).cx;
    profile.SetPath(saved);
    EXPECT_EQ(typed, 113 - 1) << "without PrintDirect the widths are the typed ones";
    // Whole dots: the narrow width rounded, the wide one 2.5 times that, rounded.
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    // At 600 dpi, 0.2 mm is 4.72 dots, so 5, and 2.5 times that is 12.5, so 13. Back in
    // millimetres that is 0.212 and 0.550, and the symbol measures 12.23 mm, expected as 121
    // against the 112 of the typed widths.
    const double g = std::round(0.2 * dpi / 25.4);
    const double h = std::round(g * 2.5);
    const double d = g * 25.4 / dpi;
    const double e = h * 25.4 / dpi;
    EXPECT_EQ(snapped, RoundHalfAway(10 * (e + 6 * d + (2 * e + 3 * d) * 6)) - 1);
    EXPECT_EQ(screen, typed) << "only a printing context snaps";
}

TEST(BarcodeRecord, GtinIsHandedOverAsItfAndSpecialCodesOnlyForCode128) {
    auto gtin = MakeBarcode(kBarcodeGtin14, "1490123456789");
    // Set on purpose on a kind without special codes: the packed count must be 0 all the same.
    gtin->specialCodeCount = 2;
    const auto record = gtin->MakeParams(gtin->data).Pack();
    std::int32_t kind = 0;
    std::int32_t count = -1;
    std::memcpy(&kind, record.data(), 4);
    std::memcpy(&count, record.data() + 212, 4);
    EXPECT_EQ(kind, kBarcodeItf);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(record.size(), 736u);

    // The literal is in two pieces because a hex escape takes in all hex digits after it, and the
    // letter a is one.
    auto code128 = MakeBarcode(kBarcodeCode128, "\xDB"
                                                "a");
    code128->specialCodeCount = 1;
    code128->specialCodes[0] = -1;
    const auto r2 = code128->MakeParams(code128->data).Pack();
    std::int32_t code = 0;
    std::memcpy(&count, r2.data() + 212, 4);
    std::memcpy(&code, r2.data() + 216, 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(code, -1);
}

TEST(BarcodeFile, RoundTripKeepsTheSpecialCodeBlockOnlyForCode128) {
    auto jan = MakeBarcode(kBarcodeJan13, "490123456789");
    Place(*jan);
    auto code128 = MakeBarcode(kBarcodeCode128, "A");
    Place(*code128);
    // The special code block is 132 bytes, a count and 32 codes of 4 bytes each. The JAN data is
    // 11 characters longer, so the CODE 128 file must be 121 bytes longer in all.
    const std::string janBytes = StoredBytes(*jan);
    const std::string codeBytes = StoredBytes(*code128);
    // Same texts but for the data and the default texts of the kinds.
    EXPECT_EQ(codeBytes.size() - janBytes.size(), 132u - (12u - 1u));

    code128->data = "\xDB"
                    "b";
    code128->specialCodeCount = 1;
    code128->specialCodes[0] = 65;
    std::strcpy(code128->faceName, "IPAGothic");
    CVxBarcodeParts back;
    LoadBytes(back, StoredBytes(*code128));
    EXPECT_EQ(back.kind, kBarcodeCode128);
    EXPECT_EQ(back.data, code128->data);
    EXPECT_EQ(back.specialCodeCount, 1);
    EXPECT_EQ(back.specialCodes[0], 65);
    EXPECT_STREQ(back.faceName, "IPAGothic");
    EXPECT_EQ(back.naturalWidth, code128->naturalWidth);
    EXPECT_EQ(back.moduleText, CString("0.20"));
}

TEST(BarcodeFile, DamagedRecordsAreRefused) {
    auto part = MakeBarcode(kBarcodeCode128, "A");
    Place(*part);
    const std::string good = StoredBytes(*part);
    // The special code block ends the file, so its count lies 132 bytes from the end.
    const size_t countAt = good.size() - 132;
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string tooMany = good;
    const std::int32_t big = 33;
    std::memcpy(tooMany.data() + countAt, &big, 4);
    std::string negative = good;
    const std::int32_t minus = -1;
    std::memcpy(negative.data() + countAt, &minus, 4);
    const Case cases[] = {
        {"33 special codes", tooMany},
        {"a negative count", negative},
        {"cut inside the special codes", good.substr(0, good.size() - 10)},
        {"cut inside the natural size", good.substr(0, BaseSize(*part) + 4)},
    };
    for (const Case& c : cases) {
        CVxBarcodeParts back;
        EXPECT_THROW(LoadBytes(back, c.bytes), CArchiveException) << c.name;
        // The part outlives the refusal, so its count must still fit the specialCodes array: the
        // 33 of the first case may not be left in it.
        EXPECT_LE(back.specialCodeCount, kMaxSpecialCodes) << c.name;
    }
}

TEST(BarcodeFit, ShrinkingBelowTheSmallestBarsShrinksTheTextThenMarksTooSmall) {
    auto part = MakeBarcode(kBarcodeJan13, "490123456789");
    Place(*part);
    ScreenInfoDC dc;
    const CSize natural = part->MeasureSize(&dc);
    // 12 units are 1.2 mm. The bars stop at 0.10 cm, which is 10 units, and even a text line of
    // one point does not fit in the rest. So the part is marked too small, while its natural
    // height still becomes the frame's 12.
    std::int32_t size[2] = {natural.cx, 12};
    part->FitToSize(&dc, size);
    EXPECT_EQ(part->heightText, CString("0.10"));
    EXPECT_EQ(part->textSize, 10) << "the text shrinks down to one point";
    EXPECT_EQ(part->tooSmall, 1);
    EXPECT_EQ(part->naturalHeight, 12);

    std::int32_t roomy[2] = {natural.cx, natural.cy + 100};
    auto grown = MakeBarcode(kBarcodeJan13, "490123456789");
    grown->FitToSize(&dc, roomy);
    EXPECT_EQ(grown->tooSmall, 0);
    EXPECT_EQ(grown->MeasureSize(&dc).cy, roomy[1]) << "the bars grow to the frame";
}

TEST(BarcodeFit, ScalingWithoutFreeEditingKeepsTheAspect) {
    auto part = MakeBarcode(kBarcodeCode39, "ABC");
    Place(*part);
    part->SetAngle(30.0);
    // A turned frame outside point editing scales uniformly by the smaller factor.
    struct PointEditOff : CVxEventDefine {
        int IsPointEditMode(CVxParts*) override { return 0; }
    } off;
    const DPoint* pts = part->GetPoints();
    const double w = pts[1].x - pts[0].x;
    const double h = pts[1].y - pts[0].y;
    part->ScaleAbout(&off, 2.0, 1.5, 0.0, 0.0);
    EXPECT_EQ(part->naturalWidth, TruncateToInt(w * 1.5));
    EXPECT_EQ(part->naturalHeight, TruncateToInt(h * 1.5));
}

TEST(BarcodeFrame, VerticalFlipOfAHalfTurnFlippedPartFoldsBack) {
    auto part = MakeBarcode(kBarcodeJan13, "490123456789");
    Place(*part);
    part->SetAngle(180.0);
    // Flips in both directions equal a half turn. With the 180 degrees already set that is a full
    // turn, so neither angle nor flips remain.
    part->Flip(nullptr, 1);
    part->Flip(nullptr, 0);
    EXPECT_EQ(part->GetAngle(), 0.0);
    EXPECT_EQ(part->GetFlips(), 0);
}

TEST(BarcodeDraw, TooSmallShowsACrossedBoxOnScreenAndNothingInPrint) {
    auto part = MakeBarcode(kBarcodeJan13, "490123456789");
    Place(*part);
    part->tooSmall = 1;
    const DRect box = TurnedFrameBox(*part);
    auto darkPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return n;
    };
    const QImage screen = RenderPartAt(*part, box, 96);
    const QImage print = RenderPartAt(*part, box, 96, true);
    EXPECT_GT(darkPixels(screen), 100);
    EXPECT_EQ(darkPixels(print), 0);
    const int cx = screen.width() / 2;
    const int cy = screen.height() / 2;
    EXPECT_LT(qGray(screen.pixel(cx, cy)), 128) << "the diagonals cross at the centre";
}

// Every kind drawn on screen and at 600 dpi reads back to its data and check digit, at both
// ends of the wide:narrow ratio.
TEST(BarcodeDecode, EveryKindReadsBack) {
    // The 600 dpi round renders as print, the 300 one as screen. For kinds without a wide:narrow
    // ratio, both ratio rounds draw with the default text.
    for (const SymbolCase& c : EverySymbolKind()) {
        for (const char* ratio : {"2.5", "3.0"}) {
            for (int dpi : {300, 600}) {
                auto part = MakeBarcode(c.kind, c.data);
                if (IsRatioKind(c.kind)) {
                    part->ratioText = ratio;
                }
                Place(*part);
                const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), dpi, dpi == 600);
                std::string read = DecodeSymbol(image, c.format);
                // In CODE 39 the check character is optional, so the decoder hands it on as data.
                // It is dropped only when the text is exactly one character too long; any other
                // wrong length stays as read and fails.
                if (c.kind == kBarcodeCode39 && read.size() == std::strlen(c.expected) + 1) {
                    read.pop_back(); // the mod 43 check character
                }
                EXPECT_EQ(read, c.expected) << BarcodeKindNames[static_cast<size_t>(c.kind)]
                                            << " ratio " << ratio << " at " << dpi << " dpi";
            }
        }
    }
}

TEST(BarcodeDecode, Code39CheckCharacterIsModulo43) {
    auto part = MakeBarcode(kBarcodeCode39, "CODE39");
    const auto record = part->MakeParams(part->data).Pack();
    // C 12, O 24, D 13, E 14, 3 and 9 add up to 75; 75 mod 43 = 32 is "W".
    EXPECT_EQ(BarcodeEncodedText(record.data()), "CODE39W");
}

TEST(BarcodeDecode, TurnedAndMirroredSymbolsStillRead) {
    for (double angle : {90.0, 180.0, 270.0}) {
        auto part = MakeBarcode(kBarcodeJan13, "490123456789");
        Place(*part);
        part->SetAngle(angle);
        const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 300, false, 80);
        // The last 4 is the check digit: the twelve digits, weighted 1 and 3 by turns, add up to
        // 126, and 4 more reach 130.
        EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::EAN13)),
                  "4901234567894")
            << angle;
    }
}

TEST(BarcodeDecode, ItfWithBearerFrameReadsBack) {
    auto part = MakeBarcode(kBarcodeGtin14, "1540014128876");
    part->bearerFrame = 1;
    part->heightText = "1.50";
    Place(*part);
    const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 600, true);
    EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::ITF)), "15400141288763");
}

// A sheet draws symbols one after another: each reads back as its own data, whether it follows a
// symbol of other digits or the same digits without their check character.
TEST(BarcodeDecode, SymbolsDrawnOneAfterAnotherEachReadAsTheirOwn) {
    // The last two cases differ only in the check flag, so a picture kept from the third and found
    // again by kind and digits alone would read CODE39W in the fourth.
    const struct {
        int kind;
        const char* data;
        bool check;
        ZXing::BarcodeFormat format;
        const char* expected;
    } cases[] = {
        {kBarcodeJan13, "490123456789", true, ZXing::BarcodeFormat::EAN13, "4901234567894"},
        {kBarcodeJan13, "978477413052", true, ZXing::BarcodeFormat::EAN13, "9784774130521"},
        {kBarcodeCode39, "CODE39", true, ZXing::BarcodeFormat::Code39, "CODE39W"},
        {kBarcodeCode39, "CODE39", false, ZXing::BarcodeFormat::Code39, "CODE39"},
    };
    // The second round makes the first case follow the last, so a retail symbol is also drawn
    // after a CODE 39 one.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            auto part = MakeBarcode(c.kind, c.data, c.check);
            Place(*part);
            const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 300);
            EXPECT_EQ(DecodeSymbol(image, static_cast<int>(c.format)), c.expected)
                << c.data << (c.check ? " with" : " without") << " its check, round " << round;
        }
    }
}
