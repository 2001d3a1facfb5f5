// The plain text follows its frame: scaling, stretching, handle drags, rotation, flips,
// shrink-wrap and the painted area.
#include "TextPartFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTypes.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Large enough that the rounding of sizes is small beside it, and even, so that a half-width
// character advances by a whole 200.
constexpr double kA = 400.0; // size and advance of a full-width character, in world units

// A horizontal part at (0, 0) width x height holding full-width text in one style of size kA
// (world units), measured by hand and laid out.
void MakeText(CVxTextParts& part, const char* utf8, double width, double height = 100,
              int alignment = 0) {
    // No device context is used: the advances are written by hand, so the expected widths and
    // heights below are exact and do not depend on an installed font.
    TextLayoutSettings s;
    s.direction = 1;
    s.alignment = alignment;
    part.SetLayoutSettings(nullptr, s);
    part.SetFrameRect(0, 0, width, height);
    part.UpdateDrawPoints();
    const std::string text = cp932::FromUtf8(utf8);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    TextEditBuffer& b = *part.GetEditBuffer();
    b.byteCount = static_cast<std::uint16_t>(text.size());
    b.styleCount = 1;
    b.styles[0] = Style(cp932::FromUtf8("ＭＳ 明朝").c_str(), static_cast<std::uint16_t>(kA));
    b.styles[0].sizeUnit = 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        b.text[i] = static_cast<BYTE>(text[i]);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A full-width character has its whole advance on the lead byte and 0 on the trail byte:
        // "あい" gives 400, 0, 400, 0. Any other byte gets 200.
        b.advances[i] = cp932::IsLeadByte(b.text[i]) ? kA : kA / 2;
        if (cp932::IsLeadByte(b.text[i])) {
            // Also steps over the trail byte, which may itself lie in the lead-byte range (メ is 83
            // 81) and would then be taken for a new character.
            b.advances[++i] = 0.0;
        }
    }
    // Breaks the lines from the advances above; the height is then fitted to them before the
    // buffer is closed.
    ASSERT_EQ(part.Reflow(0), 1);
    part.FitCrossExtent(true);
    ASSERT_EQ(part.CloseEditBuffer(), 1);
}

// Opens and closes the edit buffer itself, so it is called while none is open. Tests that hold the
// buffer open read lineCount from it directly.
int LineCount(CVxTextParts& part) {
    part.OpenEditBuffer();
    const int lines = part.GetEditBuffer()->lineCount;
    part.CloseEditBuffer();
    return lines;
}

TEST(TextFrame, NearlyEqualFactorsScaleUniformly) {
    CVxTextParts part;
    part.SetFrameRect(0, 0, 1000, 500);
    part.UpdateDrawPoints();
    // The factors differ by only 0.004, so 1.004 is applied to both axes and the height goes from
    // 500 to 502 instead of staying.
    part.ScaleAbout(nullptr, 1.004, 1.0, 0, 0);
    EXPECT_DOUBLE_EQ(part.GetFrameBox().right, 1004);
    EXPECT_DOUBLE_EQ(part.GetFrameBox().bottom, 502);
}

TEST(TextFrame, ARewrapDragFollowsTheTextAcrossTheLines) {
    CVxTextParts part;
    MakeText(part, "あいうえ", 4 * kA);
    // Four characters of 400 just fill the width of 1600, so any narrowing must wrap.
    ASSERT_EQ(LineCount(part), 1);
    ASSERT_DOUBLE_EQ(part.GetFrameBox().bottom, kA);

    // Dragging the bottom handle with Control does nothing: the text decides the height.
    DPoint offset{0, 300};
    int handle = 5;
    part.BeginHandleDrag(nullptr, MK_CONTROL, handle, offset, {});
    part.ResizeByHandle(nullptr, 5, 0, 300);
    EXPECT_DOUBLE_EQ(part.GetFrameBox().bottom, kA);

    // The right handle acts as the bottom-right one: narrower, and as tall as the two lines.
    handle = 3;
    // Takes 800 off the width of 1600: two characters fit on a line, the text wraps to two lines
    // and the height becomes 800 although the drag has no vertical part.
    offset = {-2 * kA, 0};
    part.BeginHandleDrag(nullptr, MK_CONTROL, handle, offset, {});
    part.ResizeByHandle(nullptr, 3, -2 * kA, 0);
    EXPECT_DOUBLE_EQ(part.GetFrameBox().right, 2 * kA);
    EXPECT_EQ(LineCount(part), 2);
    EXPECT_DOUBLE_EQ(part.GetFrameBox().bottom, 2 * kA);
}

TEST(TextFrame, RotationOfAMirroredPartTurnsTheOtherWayAndAHalfTurnFolds) {
    CVxTextParts part;
    part.SetFrameRect(0, 0, 100, 50);
    part.UpdateDrawPoints();
    part.Flip(nullptr, 1);
    part.RotateBy(30, nullptr);
    // A mirrored part turns against the given direction: -30 is kept as 330, within one full turn.
    EXPECT_DOUBLE_EQ(part.GetAngle(), 330);

    CVxTextParts half;
    half.SetFrameRect(0, 0, 100, 50);
    half.UpdateDrawPoints();
    // Flipping about both axes is the same as a half turn. Together with the 180 already set it
    // makes a full turn, so both the angle and the flips end at 0.
    half.SetAngle(180);
    half.Flip(nullptr, 1);
    half.Flip(nullptr, 0);
    EXPECT_DOUBLE_EQ(half.GetAngle(), 0);
    EXPECT_EQ(half.GetFlips(), 0);
}

TEST(TextFrame, ShrinkWrapFitsTheHeightAndWithStartAlignmentTheWidth) {
    CVxTextParts start;
    MakeText(start, "あい\nう", 10 * kA, 5000);
    start.RestoreStandardRatio();
    // The longest line, あい, is 800 wide and gets 2 units to spare; the two lines are 800 high.
    EXPECT_DOUBLE_EQ(start.GetFrameBox().right, 2 * kA + 2);
    EXPECT_DOUBLE_EQ(start.GetFrameBox().bottom, 2 * kA);

    CVxTextParts centred;
    MakeText(centred, "あい\nう", 10 * kA, 5000, 1);
    centred.RestoreStandardRatio();
    // With alignment 1 the width stays at 4000, and only the height follows the text.
    EXPECT_DOUBLE_EQ(centred.GetFrameBox().right, 10 * kA);
    EXPECT_DOUBLE_EQ(centred.GetFrameBox().bottom, 2 * kA);
}

TEST(TextFrame, TheDefaultItalicPaintsBeyondTheRightEdge) {
    CVxTextParts part;
    MakeText(part, "あ", 2 * kA);
    part.OpenEditBuffer();
    // Set without a new layout: the slant changes the painted area, not the frame.
    part.GetEditBuffer()->styles[0].styleBits = kStyleItalic;
    part.CloseEditBuffer();
    DPoint corners[4];
    part.GetPaintCorners(corners, 0);
    // The default slant is 14 degrees, so a letter 400 high leans about 99.7 units past the right
    // edge at 800.
    EXPECT_NEAR(corners[1].x, 2 * kA + std::tan(14 * std::numbers::pi / 180) * kA, 1e-9);
    EXPECT_DOUBLE_EQ(corners[0].x, 0);

    // Mirrored, the slant paints beyond the left edge instead.
    part.Flip(nullptr, 1);
    part.GetPaintCorners(corners, 0);
    EXPECT_NEAR(corners[0].x, -std::tan(14 * std::numbers::pi / 180) * kA, 1e-9);
}

// The paint corners come from the stored text when no buffer is open, from the open buffer
// otherwise: every style counts alike either way.
TEST(TextFrame, PaintCornersAreTheSameWithTheBufferOpenOrNot) {
    CVxTextParts part;
    MakeText(part, "あい", 4 * kA);
    part.OpenEditBuffer();
    TextEditBuffer& b = *part.GetEditBuffer();
    // The second style starts as a copy of the first and then gets its own size, shadow and
    // outline, while the slant is given to the first style only. Each of the two thus adds
    // something to the painted area that the other lacks.
    b.styles[1] = b.styles[0];
    b.styles[1].size = static_cast<std::uint16_t>(b.styles[0].size * 2);
    b.styles[1].shadowOn = 1;
    b.styles[1].shadowOffsetX = -30;
    b.styles[1].shadowOffsetY = 20;
    b.styles[1].outlineOn = 1;
    b.styles[1].outlineWidth = 15;
    b.styles[0].styleBits = kStyleItalic;
    b.styles[0].customSlant = 1;
    b.styles[0].slantAngle = 20;
    b.styleCount = 2;
    // Both bytes of the second character must name the second style.
    b.styleIndex[2] = b.styleIndex[3] = 1;
    part.CloseEditBuffer();
    DPoint closed[4];
    // Taken with the buffer closed, to be compared with the corners taken after opening it again.
    part.GetPaintCorners(closed, 3);
    part.OpenEditBuffer();
    DPoint open[4];
    part.GetPaintCorners(open, 3);
    part.CloseEditBuffer();
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(closed[i].x, open[i].x) << i;
        EXPECT_DOUBLE_EQ(closed[i].y, open[i].y) << i;
    }
    // The shadow, the slant and the outline all reach beyond the frame.
    EXPECT_LT(closed[0].x, part.GetFrameBox().left - 3);
    // The limits lie 3 beyond the frame, the amount passed to GetPaintCorners, so that amount
    // alone would not satisfy them.
    EXPECT_GT(closed[1].x, part.GetFrameBox().right + 3);
    EXPECT_GT(closed[2].y, part.GetFrameBox().bottom + 3);
}

// Gives each test a fresh memory device context, since scaling measures the text again with real
// fonts.
class TextScale : public ::testing::Test {
protected:
    void SetUp() override { dc.CreateCompatibleDC(nullptr); }
    CDC dc;
};

TEST_F(TextScale, AUniformScaleKeepsTheNumberOfLinesAndTheSizeFloor) {
    // Halved sizes would fit one line in the unchanged frame: they grow back until two.
    CVxTextParts part;
    // Five characters need 2000 units and the frame has 1200, hence two lines.
    MakeText(part, "あいうえお", 3 * kA);
    ASSERT_EQ(LineCount(part), 2);
    part.OpenEditBuffer();
    ASSERT_EQ(part.ScaleText(&dc, 0.5, 0.5), 1);
    EXPECT_EQ(part.GetEditBuffer()->lineCount, 2);
    // At half size the five characters take only about 1000 of the 1200 units. To wrap again the
    // size must rise above roughly 240, which is more than the plain half of 400.
    EXPECT_GT(part.GetEditBuffer()->styles[0].size, kA / 2);
    part.CloseEditBuffer();

    CVxTextParts small;
    MakeText(small, "あ", 10 * kA);
    small.OpenEditBuffer();
    // Half of 12 would be 6; the size stops at the floor of 10.
    small.GetEditBuffer()->styles[0].size = 12;
    small.ScaleText(&dc, 0.5, 0.5);
    EXPECT_EQ(small.GetEditBuffer()->styles[0].size, 10);
    small.CloseEditBuffer();
}

TEST_F(TextScale, ALargerSizeIsMeasuredAgainAndTheFrameGrowsToIt) {
    CVxTextParts part;
    MakeText(part, "あいうえ", 4 * kA);
    const std::int32_t size = static_cast<std::int32_t>(2 * kA);
    int status = 0;
    // Attribute 2 is the size, passed as a pointer to a 32-bit value.
    EXPECT_EQ(part.ApplyAttribute(&dc, 2, &size, nullptr, &status), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(LineCount(part), 1);
    // Doubled letters need 3200 units in a frame of 1600. The frame widens, with 2 units to spare,
    // instead of the text wrapping.
    EXPECT_DOUBLE_EQ(part.GetFrameBox().right, 4 * 2 * kA + 2);
    EXPECT_DOUBLE_EQ(part.GetFrameBox().bottom, 2 * kA);

    // The same size again changes nothing and lays nothing out.
    const std::string before = BlockBytes(part);
    EXPECT_EQ(part.ApplyAttribute(&dc, 2, &size, nullptr, &status), 0);
    // The stored bytes are compared whole, so a change in any stored field would show.
    EXPECT_EQ(BlockBytes(part), before);
}

TEST_F(TextScale, SqueezingAlongTheLineSetsTheWidthPercentage) {
    struct Case {
        double factor;
        int mode;
        int percent;
    };
    // A factor of 0.5 gives 50 percent; 0.05 would give 5 and is held at the lower limit of 10.
    for (const Case c : {Case{0.5, 1, 50}, Case{0.05, 1, 10}}) {
        CVxTextParts part;
        MakeText(part, "あ", 10 * kA);
        part.OpenEditBuffer();
        TextEditBuffer& b = *part.GetEditBuffer();
        part.StretchStylesX(&dc, b.styleCount, b.styles, c.factor, 1);
        EXPECT_EQ(b.styles[0].widthMode, c.mode) << c.factor;
        EXPECT_EQ(b.styles[0].widthPercent, c.percent) << c.factor;
        part.CloseEditBuffer();
    }
}

TEST_F(TextScale, TheSizeSearchStaysInRangeAndLeavesTheStyleAlone) {
    CVxTextParts part;
    MakeText(part, "あ", 10 * kA);
    CharStyle style = Style(cp932::FromUtf8("ＭＳ 明朝").c_str(), 400);
    style.sizeUnit = 2;
    style.widthMode = 2;
    style.heightPercent = 50;
    const CharStyle before = style;
    // A height of 0 gives the smallest size, 10, and a height no font can reach must still end the
    // search, near the top of the range.
    EXPECT_EQ(part.FindFontSizeForHeight(&dc, style, 0.0, 0), 10);
    EXPECT_GE(part.FindFontSizeForHeight(&dc, style, 1e9, 0), 9989);
    const std::uint16_t size = part.FindFontSizeForHeight(&dc, style, 200.0, 0);
    // Allows a tenth either way, because the height comes from the font that is measured.
    EXPECT_NEAR(size, 200, 20);
    // Whatever sizes the search tries, the caller's style must come back byte for byte.
    EXPECT_EQ(std::memcmp(&style, &before, sizeof style), 0);
}

} // namespace
