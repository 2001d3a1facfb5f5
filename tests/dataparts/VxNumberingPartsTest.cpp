/*
 * Builds numbering parts with known texts and checks them from the value outward: formatting the
 * number, laying out its characters, resizing and flipping the frame, storing and loading, and
 * drawing as text or barcode. MakeNumbering fills in the texts and font, and Place then measures
 * the part and sets a frame of that size, so a test that relies on the frame changes the texts
 * first. Drawing tests render to an image and count pixels or decode the symbol. Barcode tests
 * also pin down that a value which does not suit its kind gives a placeholder on screen and
 * nothing in print.
 */
#include "dataparts/VxNumberingParts.h"

#include "dataparts/DataPartFrames.h"
#include "dataparts/DataPartsTestSupport.h"
#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CMemFile.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Sizes are in tenths of a point, so 200 is 20 points. The start and step are texts, because the
// number of decimals typed in them decides how values are printed.
std::unique_ptr<CVxNumberingParts> MakeNumbering(const char* format, const char* start = "1",
                                                 const char* step = "1") {
    auto part = std::make_unique<CVxNumberingParts>();
    part->formatText = format;
    part->startText = start;
    part->incrementText = step;
    std::strcpy(part->textStyle.faceName, SJ("ＭＳ ゴシック").c_str());
    part->textStyle.size = 200;
    part->textStyle.colour = RGB(0, 0, 0);
    return part;
}

// UpdateNaturalSize has to run first, since the second corner is computed from the boxWidth and
// boxHeight it leaves behind. UpdateDrawPoints then brings the drawn corners in line with the new
// frame.
void Place(CVxNumberingParts& part) {
    ScreenInfoDC dc;
    part.UpdateNaturalSize(&dc);
    const DPoint pts[2] = {{100, 100}, {100.0 + part.boxWidth, 100.0 + part.boxHeight}};
    part.SetPoints(pts, 2);
    part.UpdateDrawPoints();
}

// Pure blue has a grey value of 39 in qGray and so counts as dark. A result of 0 therefore rules
// out the blue placeholder as well as black bars.
int DarkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

// FormatNumber leaves the text in displayText and returns a nominal length in characters. In these
// cases that length is prefix plus suffix plus the count of # signs, taken as at least three:
// LABEL# gives 5 + 3 = 8, and #,###YEN gives 4 + 3 = 7 because the separator is not counted.
TEST(NumberingFormat, FormatsValues) {
    struct Case {
        const char* name;
        const char* format;
        const char* start;
        const char* step;
        const char* value;
        const char* expected;
        int nominal;
    };
    // A leading 0 switches on zero fill and is no digit position itself, so 0#### turns 10 into
    // four digits, 0010. Decimals come from the start or the step: with a step of 0.25 the value 3
    // prints as 3.00.
    const Case cases[] = {
        {"zero fill", "0####", "1", "1", "10", "0010", 4},
        {"groups and suffix", "#,###YEN", "1", "1", "1000", "1,000YEN", 7},
        {"prefix", "LABEL#", "1", "1", "55", "LABEL55", 8},
        {"prefix right-aligns in the placeholders", "No.###", "1", "1", "5", "No.  5", 6},
        {"placeholders alone do not pad", "###", "1", "1", "5", "5", 3},
        {"zero fill keeps every digit of a longer number", "0##", "1", "1", "123", "123", 3},
        {"a short number leaves out the separator", "#,###", "1", "1", "12", "12", 4},
        {"two groups", "#,###,###", "1", "1", "1234567", "1,234,567", 7},
        {"decimals of the start", "#", "1.5", "1", "2.5", "2.5", 3},
        {"decimals of the increment", "#", "1", "0.25", "3", "3.00", 3},
        {"no placeholder prints the number alone", "ABC", "1", "1", "7", "7", 3},
        {"sixteen digits stay verbatim", "#", "1", "1", "1234567890123456789",
         "1234567890123456789", 3},
        {"a second comma starts the suffix", "#,,X", "1", "1", "5", "5,X", 5},
        {"an empty value formats as 0", "#", "1", "1", "", "0", 3},
    };
    for (const Case& c : cases) {
        auto part = MakeNumbering(c.format, c.start, c.step);
        EXPECT_EQ(part->FormatNumber(c.value), c.nominal) << c.name;
        EXPECT_EQ(part->displayText, CString(c.expected)) << c.name;
    }
    // Formatting can change the part's own format text, a side effect that the table above does
    // not check.
    auto cleared = MakeNumbering("ABC");
    cleared->FormatNumber("7");
    EXPECT_TRUE(cleared->formatText.IsEmpty()) << "a format without a placeholder is cleared";
}

// Spare width goes either before the text or between its characters. Centring halves it and rounds
// down, (100 - 61) / 2 = 19. Even distribution shares it over the gaps, (100 - 60) / 2 = 20 for
// three characters, and a single character has no gap to share it over. Text that is too wide gets
// a negative gap and no offset whatever its placement: (60 - 100) / 4 = -10 for five characters.
TEST(NumberingLayout, PlacementsAndSqueezing) {
    struct Case {
        const char* name;
        int placement;
        int count;
        int boxW;
        int textW;
        int spacing;
        int offset;
    };
    const Case cases[] = {
        {"left", 0, 3, 100, 60, 0, 0},
        {"centre", 1, 3, 100, 61, 0, 19},
        {"right", 2, 3, 100, 60, 0, 40},
        {"even distribution", 3, 3, 100, 60, 20, 0},
        {"even with one character", 3, 1, 100, 60, 0, 0},
        {"too wide squeezes under left", 0, 3, 60, 100, -20, 0},
        {"too wide squeezes under right", 2, 5, 60, 100, -10, 0},
    };
    for (const Case& c : cases) {
        auto part = MakeNumbering("#");
        part->textStyle.placement = c.placement;
        part->LayoutCharacters(c.count, c.boxW, 50, c.textW, 50);
        EXPECT_EQ(part->charSpacing, c.spacing) << c.name;
        EXPECT_EQ(part->textOffset, c.offset) << c.name;
    }
}

TEST(NumberingResize, OneCharacterNarrowerBecomesCondensedAndSizesStayBounded) {
    auto part = MakeNumbering("#", "7");
    Place(*part);
    ScreenInfoDC dc;
    part->FormatNumber("7");
    // About one percent of the natural width, far under the 10 percent limit. The added 1 keeps
    // the width above zero, because an empty frame is refused.
    const std::int32_t narrow[2] = {part->boxWidth / 100 + 1, part->boxHeight};
    ASSERT_TRUE(part->ApplyFrameSize(0, &dc, narrow));
    EXPECT_EQ(part->textStyle.widthMode, 1u);
    EXPECT_EQ(part->textStyle.widthPercent, 10) << "never below 10 percent";

    // A thousandfold height would ask for 20,000 points from the 20 point font, so the size has to
    // stop at its upper limit.
    const std::int32_t huge[2] = {part->boxWidth * 100, part->boxHeight * 1000};
    ASSERT_TRUE(part->ApplyFrameSize(0, &dc, huge));
    EXPECT_EQ(part->textStyle.size, 9990) << "999.0 points at most";

    const std::int32_t empty[2] = {0, 10};
    EXPECT_FALSE(part->ApplyFrameSize(0, &dc, empty));
}

// A half turn is the same as mirroring across both axes. Turning by 180 degrees and then flipping
// both ways therefore gives the original picture, and the part must hold it as angle 0 without
// flips rather than as 180 degrees with two flips.
TEST(NumberingFrame, VerticalFlipOfAHalfTurnFlippedPartFoldsBack) {
    auto part = MakeNumbering("#");
    Place(*part);
    part->SetAngle(180.0);
    part->Flip(nullptr, 1);
    part->Flip(nullptr, 0);
    EXPECT_EQ(part->GetAngle(), 0.0);
    EXPECT_EQ(part->GetFlips(), 0);
}

// The fields get values that differ from what MakeNumbering gives, so a field lost in storing
// shows up. Storing the loaded part again and comparing the bytes also covers fields that have no
// check of their own.
TEST(NumberingFile, RoundTripAndDamage) {
    auto part = MakeNumbering("No.0###", "5", "2");
    part->textStyle.style = 5;
    part->textStyle.placement = 3;
    part->textStyle.colour = RGB(10, 20, 30);
    part->barcodePart.kind = kBarcodeCode128;
    part->barcodePart.heightText = "1.27";
    part->barcodePart.specialCodeCount = 2;
    part->barcodePart.specialCodes[1] = -4;
    Place(*part);
    const std::string bytes = StoredBytes(*part);
    CVxNumberingParts back;
    LoadBytes(back, bytes);
    EXPECT_EQ(back.formatText, part->formatText);
    EXPECT_EQ(back.startText, CString("5"));
    EXPECT_EQ(back.incrementText, CString("2"));
    EXPECT_EQ(back.boxWidth, part->boxWidth);
    EXPECT_EQ(back.textStyle.style, 5);
    EXPECT_EQ(back.textStyle.placement, 3);
    EXPECT_EQ(back.textStyle.colour, RGB(10, 20, 30));
    EXPECT_STREQ(back.textStyle.faceName, part->textStyle.faceName);
    EXPECT_EQ(back.barcodePart.kind, kBarcodeCode128);
    EXPECT_EQ(back.barcodePart.specialCodeCount, 2);
    EXPECT_EQ(back.barcodePart.specialCodes[1], -4);
    EXPECT_EQ(StoredBytes(back), bytes);

    // The start and step texts have one character in both parts, so they cancel out. What remains
    // is 6 more characters of format, 4 of bar height and the 132 bytes of codes, 142 in all.
    auto text = MakeNumbering("#");
    Place(*text);
    EXPECT_EQ(bytes.size() - StoredBytes(*text).size(),
              132u + std::strlen("No.0###") - 1 + std::strlen("1.27"))
        << "CODE 128 adds its codes";

    // The code block is the last 132 bytes and opens with the count of codes. A count of 40 has to
    // be refused on loading.
    std::string damaged = bytes;
    const std::int32_t tooMany = 40;
    std::memcpy(damaged.data() + damaged.size() - 132, &tooMany, 4);
    CVxNumberingParts bad;
    EXPECT_THROW(LoadBytes(bad, damaged), CArchiveException);
    CVxNumberingParts cut;
    // Cutting 200 bytes removes the whole code block and part of what stands before it, so loading
    // runs out of data and must throw.
    EXPECT_THROW(LoadBytes(cut, bytes.substr(0, bytes.size() - 200)), CArchiveException);
}

// LabelValue asks the environment for the number of the label being drawn. Without an environment
// it falls back on the start text. The override puts a 4 before the start text it receives, so 41
// shows both that it was asked and that its answer was used.
TEST(NumberingDraw, EnvironmentGivesEachLabelItsValue) {
    struct Numbered : CVxEventDefine {
        int FormatNumbering(BOOL, CString start, CString, CString& out) override {
            out = "4" + start;
            return 1;
        }
    } env;
    auto part = MakeNumbering("#");
    EXPECT_EQ(part->LabelValue(nullptr, nullptr), CString("1"));
    ScreenInfoDC dc;
    EXPECT_EQ(part->LabelValue(&dc, &env), CString("41"));
    CVxEventDefine base;
    EXPECT_EQ(part->LabelValue(&dc, &base), CString("")) << "the base environment gives none";
}

// Each flip is combined with each placement, since a wrong offset or mirroring could push the text
// out of the rendered box. The pixel count shows that text was drawn, not where it stands.
TEST(NumberingDraw, TextDrawsInEveryPlacementAndFlip) {
    for (int flips : {0, 1, 2}) {
        for (int placement : {0, 1, 2, 3}) {
            auto part = MakeNumbering("No.###", "12");
            part->textStyle.placement = placement;
            Place(*part);
            part->SetFlips(static_cast<short>(flips));
            const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 300);
            EXPECT_GT(DarkPixels(image), 200) << "placement " << placement << " flips " << flips;
        }
    }
}

TEST(NumberingDraw, BarcodeKindsReadBackAndBadTextsShowThePlaceholder) {
    auto part = MakeNumbering("0######", "490123456789");
    part->barcodePart.kind = kBarcodeJan13;
    part->barcodePart.heightText = "1.50";
    part->barcodePart.moduleText = "0.33";
    part->barcodePart.ratioText = "1.0";
    // These replace the texts given above and must be set before Place measures the part. The
    // check digit holds: 24 + 3 * 34 = 126, and 4 more makes 130.
    part->formatText = "#############";
    part->startText = "4901234567894"; // 13 digits: the last is made anew
    Place(*part);
    const QImage image = RenderPartAt(*part, TurnedFrameBox(*part), 400);
    EXPECT_EQ(DecodeSymbol(image, static_cast<int>(ZXing::BarcodeFormat::EAN13)), "4901234567894");

    auto jan8 = MakeNumbering("#", "123456");
    jan8->barcodePart.kind = kBarcodeJan8;
    jan8->barcodePart.heightText = "1.00";
    jan8->barcodePart.moduleText = "0.33";
    // The frame is set by hand instead of by Place, so its size does not depend on measuring a
    // code that cannot be made.
    const DPoint pts[2] = {{0, 0}, {300, 200}};
    jan8->SetPoints(pts, 2);
    jan8->UpdateDrawPoints();
    const QImage screen = RenderPartAt(*jan8, TurnedFrameBox(*jan8), 96);
    // The last argument renders as for print, where the placeholder must not appear.
    const QImage print = RenderPartAt(*jan8, TurnedFrameBox(*jan8), 96, true);
    int blue = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            blue += screen.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 50) << "six digits cannot make a JAN-8: the blue crossed box";
    EXPECT_EQ(DarkPixels(print), 0) << "and nothing in print";
}

// A value as long as the complete code is read as one that already carries its check digit.
// 1000000000000 would need a final 9 and 10000000 a final 7, so both are refused. Dropping or
// replacing the last digit instead would print a code for a different number.
TEST(NumberingDraw, ACounterThatOutgrewItsJanKindIsNeverDrawnAsAnotherNumber) {
    struct Case {
        const char* name;
        int kind;
        const char* value;
    };
    const Case cases[] = {
        {"JAN-13 counter past twelve digits", kBarcodeJan13, "1000000000000"},
        {"JAN-8 counter past seven digits", kBarcodeJan8, "10000000"},
        {"JAN-13 code whose check digit is wrong", kBarcodeJan13, "4901234567895"},
    };
    for (const Case& c : cases) {
        auto part = MakeNumbering("#", c.value);
        part->barcodePart.kind = c.kind;
        part->barcodePart.heightText = "1.00";
        part->barcodePart.moduleText = "0.33";
        const DPoint pts[2] = {{0, 0}, {400, 200}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        const QImage screen = RenderPartAt(*part, TurnedFrameBox(*part), 96);
        const QImage print = RenderPartAt(*part, TurnedFrameBox(*part), 96, true);
        int blue = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                blue += screen.pixel(x, y) == qRgb(0, 0, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(blue, 50) << c.name << ": the placeholder on screen";
        EXPECT_EQ(DarkPixels(print), 0) << c.name << ": no code in print";
    }
}

// The result is a label index counted from 0. From 999999999990 in steps of 1, label 9 is still
// 999999999999 and label 10 is the first with thirteen digits. For JAN-8, 9999950 + 5 * 10 =
// 10000000 has eight digits, hence 5. Counting down from 2 reaches -1 at label 3, and a negative
// number has no code.
TEST(NumberingBarcode, TheFirstLabelWhoseNumberNoLongerFitsItsKind) {
    struct Case {
        const char* name;
        int kind;
        const char* format;
        const char* start;
        const char* step;
        int labels;
        int first; // -1: every label fits
    };
    const Case cases[] = {
        {"text never outgrows", kBarcodeText, "#", "999999999999", "1", 20, -1},
        {"JAN-13 up to its last twelve-digit value", kBarcodeJan13, "0############", "999999999990",
         "1", 10, -1},
        {"JAN-13 gaining a thirteenth digit", kBarcodeJan13, "0############", "999999999990", "1",
         12, 10},
        {"JAN-8 with a step of ten", kBarcodeJan8, "0#######", "9999950", "10", 21, 5},
        {"counting down through zero", kBarcodeJan13, "0############", "2", "-1", 5, 3},
        {"no labels", kBarcodeJan13, "0############", "999999999999", "1", 0, -1},
    };
    for (const Case& c : cases) {
        auto part = MakeNumbering(c.format, c.start, c.step);
        part->barcodePart.kind = c.kind;
        EXPECT_EQ(part->FirstLabelBeyondBarcode(c.labels), c.first) << c.name;
        EXPECT_EQ(part->startText, CString(c.start)) << c.name << ": the part is left as it was";
    }
}

TEST(NumberingFile, AFarOffStoredBoxIsRefused) {
    auto part = MakeNumbering("#");
    Place(*part);
    // A recognisable width serves to find the field in the stored bytes without knowing its
    // offset. It is set after Place, which would measure the width anew.
    const std::int32_t mark = 0x13572468;
    part->boxWidth = mark;
    std::string bytes = StoredBytes(*part);
    const size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&mark), 4));
    ASSERT_NE(at, std::string::npos);
    // Still a valid positive 32-bit number, so it is the range check on loading that must refuse
    // it.
    const std::int32_t huge = 1900000000;
    std::memcpy(bytes.data() + at, &huge, 4);
    CVxNumberingParts back;
    EXPECT_THROW(LoadBytes(back, bytes), CArchiveException);
}
