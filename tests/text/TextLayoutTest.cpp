// Line breaking, justification, alignment and line positions of the plain text part, over
// advances set by hand so that every expected position can be worked out.
#include "TextPartFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr double kA = 40.0; // the advance of a full-width character

// The parts hold code page 932 bytes, so a kana takes two bytes and a Latin letter or line break
// one. Expected line tables and byte indices in the tests count those bytes, not characters.
std::string Sjis(const char* utf8) {
    return cp932::FromUtf8(utf8);
}

// A horizontal part whose frame is width wide, holding text as one line with every style the
// given one; a double-byte character advances kA, a single byte kA / 2.
class LayoutPart {
public:
    // The edit buffer opened here stays open for the test, which calls Reflow on the hand-set
    // advances. No MeasureText runs here, so no font influences the positions.
    LayoutPart(const std::string& sjisText, double width, int direction = 1) {
        TextLayoutSettings settings;
        settings.direction = direction;
        settings.alignment = 0;
        part.SetLayoutSettings(nullptr, settings);
        // width is the extent along the line, so for vertical writing it becomes the frame's
        // height.
        if (direction == 1) {
            part.SetFrameRect(0, 0, width, 100);
        } else {
            part.SetFrameRect(0, 0, 100, width);
        }
        part.UpdateDrawPoints();
        // A constructor cannot hold ASSERT_EQ, which returns from the function, hence EXPECT_EQ.
        EXPECT_EQ(part.OpenEditBuffer(), 1);
        b = part.GetEditBuffer();
        b->byteCount = static_cast<std::uint16_t>(sjisText.size());
        b->styleCount = 1;
        b->styles[0] = Style(Sjis("ＭＳ 明朝").c_str(), static_cast<std::uint16_t>(kA));
        b->styles[0].sizeUnit = 2;
        for (std::size_t i = 0; i < sjisText.size(); ++i) {
            b->text[i] = static_cast<BYTE>(sjisText[i]);
        }
        for (std::size_t i = 0; i < sjisText.size(); ++i) {
            // The advance sits on the lead byte and the trail byte gets 0; ++i then skips the
            // trail. For "あa" the advances are 40, 0, 20. A lead byte with nothing after it counts
            // as a single byte.
            if (cp932::IsLeadByte(b->text[i]) && i + 1 < sjisText.size()) {
                b->advances[i] = kA;
                b->advances[++i] = 0.0;
            } else {
                b->advances[i] = kA / 2;
            }
        }
    }
    // Ends the editing that the constructor began. It also runs after a test has closed the buffer
    // itself, and the result is ignored.
    ~LayoutPart() { part.CloseEditBuffer(); }

    // The first byte and byte count of every line.
    std::vector<std::pair<int, int>> Lines() const {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < b->lineCount; ++i) {
            out.emplace_back(b->lines[i].firstByte, b->lines[i].byteCount);
        }
        return out;
    }
    // Pass a character's first byte, since its advance is stored there.
    double End(int byte) const { return b->positions[byte] + b->advances[byte]; }

    CVxTextParts part;
    // Borrowed from part, not owned. Tests that close the buffer set it to null instead of using
    // it afterwards.
    TextEditBuffer* b = nullptr;
};

using Lines = std::vector<std::pair<int, int>>;

TEST(TextLayout, AClosingMarkIsTakenInByCompressingTheLine) {
    // Five kana and the full stop in a frame one character short.
    LayoutPart p(Sjis("あいうえお。"), 5 * kA);
    ASSERT_EQ(p.part.Reflow(0), 1);
    EXPECT_EQ(p.Lines(), (Lines{{0, 12}}));
    // Six characters need 240 in a frame of 200. The stop, at byte 10, must start at 160 instead
    // of 200. Kind 5 marks an adjusted line whether it was squeezed or spread; the sign of
    // letterSpacing tells which.
    EXPECT_EQ(p.b->lines[0].kind, 5);
    EXPECT_LT(p.b->lines[0].letterSpacing, 0.0);
    EXPECT_DOUBLE_EQ(p.End(10), 5 * kA);
    EXPECT_DOUBLE_EQ(p.b->lines[0].extent, 5 * kA);
}

TEST(TextLayout, AnOpeningMarkMovesToTheNextLineAndTheRestIsSpread) {
    LayoutPart p(Sjis("あいう「えお"), 4 * kA);
    ASSERT_EQ(p.part.Reflow(0), 1);
    // あいう「 fills the 160 exactly and え overflows. Breaking there would leave the bracket at the
    // line's end, so it moves down too. The remaining 120 is spread to 160, putting う at 120
    // instead of 80.
    EXPECT_EQ(p.Lines(), (Lines{{0, 6}, {6, 6}}));
    EXPECT_EQ(p.b->lines[0].kind, 5);
    EXPECT_GT(p.b->lines[0].letterSpacing, 0.0);
    EXPECT_DOUBLE_EQ(p.End(4), 4 * kA);
    EXPECT_EQ(p.b->lines[1].kind, 0);

    // Alone before the overflow, the bracket stays.
    LayoutPart alone(Sjis("「え"), kA);
    ASSERT_EQ(alone.part.Reflow(0), 1);
    EXPECT_EQ(alone.Lines(), (Lines{{0, 2}, {2, 2}}));
    EXPECT_EQ(alone.b->lines[0].kind, 0);
}

TEST(TextLayout, JustificationFillsTheLineExactlyWhateverTheAdvances) {
    // Full- and half-width characters mixed, compressed to take in the stop.
    LayoutPart p(Sjis("あaいbう。"), 5 * kA - 1);
    // The advances add up to 200 in a frame of 199, so a single unit has to be squeezed out. The
    // stop is byte 8 because a and b take one byte apiece. The tolerance below allows for rounding
    // when that unit is shared out.
    ASSERT_EQ(p.part.Reflow(0), 1);
    ASSERT_EQ(p.Lines(), (Lines{{0, 10}}));
    EXPECT_EQ(p.b->lines[0].kind, 5);
    EXPECT_NEAR(p.End(8), 5 * kA - 1, 1e-9);
}

TEST(TextLayout, BreaksBeforeTheOverflowAndKeepsAnOverlongFirstCharacter) {
    struct Case {
        const char* text;
        double width;
        Lines lines;
    };
    // A hard break belongs to the line it ends, so "あ\n" counts 3 bytes and an empty line still
    // counts 1. In the first case two characters take 80 of 100 and a third would need 120.
    const Case cases[] = {
        {"あいうえ", 2.5 * kA, {{0, 4}, {4, 4}}},
        {"あい", kA / 2, {{0, 2}, {2, 2}}},    // wider than the frame, still placed
        {"あ\nい", 10 * kA, {{0, 3}, {3, 2}}}, // a hard break inside the line
        {"ab\n\ncd", 10 * kA, {{0, 3}, {3, 1}, {4, 2}}},
    };
    for (const Case& c : cases) {
        LayoutPart p(Sjis(c.text), c.width);
        ASSERT_EQ(p.part.Reflow(0), 1) << c.text;
        EXPECT_EQ(p.Lines(), c.lines) << c.text;
    }
}

TEST(TextLayout, ReflowRejoinsSoftBrokenLinesBeforeBreakingAgain) {
    LayoutPart p(Sjis("あいうえ"), 2 * kA);
    ASSERT_EQ(p.part.Reflow(0), 1);
    ASSERT_EQ(p.Lines(), (Lines{{0, 4}, {4, 4}}));
    // Doubling the frame to 160 leaves the stored soft break at byte 4 out of date. Keeping it
    // would give two lines where the text now fits on one.
    p.part.SetFrameRect(0, 0, 4 * kA, 100);
    ASSERT_EQ(p.part.Reflow(0), 1);
    EXPECT_EQ(p.Lines(), (Lines{{0, 8}}));
}

TEST(TextLayout, StoredLinesThatDoNotFollowOneAnotherAreLaidOutAfresh) {
    // Each line lies inside the text, but they overlap: adding up their counts would run past
    // the text.
    LayoutPart p(Sjis("あいうえ"), 2 * kA);
    // Three records of 8 bytes claim 24 bytes of an 8-byte text. The result must equal a fresh
    // layout at width 80, two characters to a line.
    p.b->lineCount = 3;
    for (int i = 0; i < 3; ++i) {
        p.b->lines[i] = TextLineRecord{};
        p.b->lines[i].byteCount = 8;
    }
    ASSERT_EQ(p.part.Reflow(1), 1);
    EXPECT_EQ(p.Lines(), (Lines{{0, 4}, {4, 4}}));
}

TEST(TextLayout, DistributedAlignmentSpreadsToTheEndAndCentresOneCharacter) {
    LayoutPart two(Sjis("あい\nう"), 5 * kA);
    TextLayoutSettings s = two.part.GetLayoutSettings();
    s.alignment = 3;
    two.part.SetLayoutSettings(nullptr, s);
    ASSERT_EQ(two.part.Reflow(0), 1);
    // The break is left out of the spreading: い runs from 160 to 200 and the break at byte 4 sits
    // at 200. A lone character has no gap to widen, so う is centred at (200 - 40) / 2 = 80.
    EXPECT_DOUBLE_EQ(two.End(2), 5 * kA);
    EXPECT_DOUBLE_EQ(two.b->positions[4], two.End(2)) << "the break moves with the last one";
    EXPECT_DOUBLE_EQ(two.b->lines[1].offset, 2 * kA);
}

TEST(TextLayout, CentreAndEndAlignmentOffsetTheLine) {
    for (int alignment : {1, 2}) {
        LayoutPart p(Sjis("あ"), 5 * kA);
        TextLayoutSettings s = p.part.GetLayoutSettings();
        s.alignment = alignment;
        p.part.SetLayoutSettings(nullptr, s);
        ASSERT_EQ(p.part.Reflow(0), 1);
        // The free space is 200 - 40 = 160; centring takes half of it, end alignment the whole.
        EXPECT_DOUBLE_EQ(p.b->lines[0].offset, alignment == 1 ? 2 * kA : 4 * kA);
    }
}

TEST(TextLayout, LetterSpacingMovesCharactersButNeverBackMoreThanHalf) {
    struct Case {
        int spacing;
        double second; // the second character's position
    };
    // Spacing is a percentage of the character's advance. At -150 the second character would land
    // at 40 - 60 = -20, but the pull back stops at half the advance, giving 20 as for -50. The
    // wide frame keeps line breaking out of it.
    for (const Case c :
         {Case{50, kA + kA * 0.5}, Case{-50, kA - kA * 0.5}, Case{-150, kA - kA * 0.5}}) {
        LayoutPart p(Sjis("あい"), 10 * kA);
        TextLayoutSettings s = p.part.GetLayoutSettings();
        s.letterSpacing = static_cast<std::int16_t>(c.spacing);
        p.part.SetLayoutSettings(nullptr, s);
        ASSERT_EQ(p.part.Reflow(0), 1);
        EXPECT_DOUBLE_EQ(p.b->positions[2], c.second) << c.spacing;
    }
}

TEST(TextLayout, NegativeLineSpacingStillAppliesTheFormula) {
    LayoutPart p(Sjis("あ\nい"), 10 * kA);
    p.b->styleCount = 2;
    p.b->styles[0].size = 400;
    p.b->styles[1] = p.b->styles[0];
    p.b->styles[1].size = 100;
    // Bytes 3 and 4 are い, after the two bytes of あ and the break. Giving it the smaller style
    // makes the two lines differ in thickness.
    p.b->styleIndex[3] = p.b->styleIndex[4] = 1;
    TextLayoutSettings s = p.part.GetLayoutSettings();
    s.lineSpacing = -100;
    p.part.SetLayoutSettings(nullptr, s);
    ASSERT_EQ(p.part.Reflow(0), 1);
    ASSERT_EQ(p.b->lineCount, 2);
    EXPECT_DOUBLE_EQ(p.b->lines[0].thickness, 400);
    EXPECT_DOUBLE_EQ(p.b->lines[1].thickness, 100);
    // Half the difference in thickness, 150, remains at -100; the second line does not fall back
    // to 0.
    EXPECT_DOUBLE_EQ(p.b->lines[1].position, (400.0 - 100.0) / 2);
}

TEST(TextLayout, AParagraphNeedingTheWholeLineTableIsCutTo511Lines) {
    // Each letter is as wide as the frame, so 600 letters ask for 600 lines. Reflow reports the
    // cut with 0 and shortens the text as well: at one byte a line, 511 lines keep 511 bytes.
    LayoutPart p(std::string(600, 'a'), kA / 2);
    EXPECT_EQ(p.part.Reflow(0), 0);
    EXPECT_EQ(p.b->lineCount, 511);
    EXPECT_EQ(p.b->byteCount, 511);
}

TEST(TextLayout, ALayoutChangeThatWouldCutTheTextIsRefused) {
    // 1200 bytes five to a line; with wide letter spacing two to a line would need 600 lines.
    LayoutPart p(std::string(1200, 'a'), 5 * kA / 2);
    ASSERT_EQ(p.part.Reflow(0), 1);
    ASSERT_EQ(p.b->lineCount, 240);
    // The change is tried on a closed part, so that the stored block can be compared before and
    // after it.
    ASSERT_EQ(p.part.CloseEditBuffer(), 1);
    p.b = nullptr;
    const std::string before = BlockBytes(p.part);

    TextLayoutSettings wide = p.part.GetLayoutSettings();
    // At 200 percent a 20-wide letter is followed by a gap of 40: the second ends at 80 and the
    // third would end at 140, past the frame's 100. The refusal must leave settings, stored bytes
    // and frame as they were.
    wide.letterSpacing = 200;
    EXPECT_EQ(p.part.SetLayoutSettings(nullptr, wide), 0);
    EXPECT_EQ(p.part.GetLayoutSettings().letterSpacing, 0);
    EXPECT_EQ(BlockBytes(p.part), before);
    EXPECT_DOUBLE_EQ(p.part.GetFrameBox().right, 5 * kA / 2);
}

TEST(TextLayout, ChangingTheDirectionExchangesTheFrameExtents) {
    LayoutPart p(Sjis("あいう"), 10 * kA);
    ASSERT_EQ(p.part.Reflow(0), 1);
    ASSERT_EQ(p.part.CloseEditBuffer(), 1);
    const std::int32_t value = 1; // vertical writing
    // The attribute's value runs opposite to the direction field: 1 here yields direction 0. The
    // 400 by 100 frame becomes 100 by 400, so the line keeps its length.
    EXPECT_EQ(p.part.ApplyAttribute(nullptr, 6, &value, nullptr, nullptr), 1);
    EXPECT_EQ(p.part.GetLayoutSettings().direction, 0);
    const DRect r = p.part.GetFrameBox();
    EXPECT_DOUBLE_EQ(r.bottom - r.top, 10 * kA);
    EXPECT_DOUBLE_EQ(r.right - r.left, 100);
    p.b = nullptr;
}

TEST(TextLayout, MeasuringTakesTheAdvancesOfTheStyleFont) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (int direction : {1, 0}) {
        LayoutPart p(Sjis("あa"), 1000, direction);
        p.b->styles[0].size = 200;
        p.b->styles[0].sizeUnit = 2;
        // Overwrites the hand-set advances of 40 and 20. A full-width character advances by the
        // style's size in both directions, its trail byte stays 0, and the letter comes out
        // narrower.
        p.part.MeasureText(&dc);
        EXPECT_DOUBLE_EQ(p.b->advances[0], 200) << direction;
        EXPECT_DOUBLE_EQ(p.b->advances[1], 0);
        EXPECT_GT(p.b->advances[2], 0);
        EXPECT_LT(p.b->advances[2], 200);
    }
}

TEST(TextLayout, SizesConvertFromTheirUnit) {
    // Unit 0 scales, turning 720 into 254, while units 1 and 2 hand back the third argument here.
    // That is why the other tests set sizeUnit to 2 and read sizes directly as lengths.
    EXPECT_DOUBLE_EQ(ConvertSizeUnit(254, 0, 720), 254);
    EXPECT_DOUBLE_EQ(ConvertSizeUnit(254, 1, 100), 100);
    EXPECT_DOUBLE_EQ(ConvertSizeUnit(254, 2, 37), 37);
}

} // namespace
