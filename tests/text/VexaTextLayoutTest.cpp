/*
 * Lays out decorated texts on a small memory canvas and checks the character positions, line
 * lengths, fonts and frames that come out. Laid builds a part, makes a font from the part's own
 * settings and runs the layout with it; Area then reads the result held in the part. A test that
 * changes a setting calls Lay again before it reads, because the stored layout dates from the last
 * run. Several expected values are computed from advances or lengths measured in the same test, so
 * they do not depend on the exact metrics of the font.
 */
#include "DecoratedTextFixture.h"
#include "platform/gdi/CFont.h"

#include <gtest/gtest.h>

namespace {

struct Laid {
    std::unique_ptr<CVexaTextParts> part;
    MemoryCanvas canvas{50, 50};

    Laid(const char* text, double width, double height, int measureOnly = 0)
        : part(MakeText(text, 0, 0, width, height)) {
        Lay(measureOnly);
    }
    // The font is local, so the canvas gets its old font back before the function returns;
    // otherwise the DC would still hold a font that is being destroyed. Making a new font on each
    // call lets settings changed since the last call take effect.
    void Lay(int measureOnly = 0) {
        CFont font;
        ASSERT_TRUE(part->CreateTextFont(&canvas.dc, font, 0.0));
        CFont* old = canvas.dc.SelectObject(&font);
        part->LayoutText(&canvas.dc, measureOnly, 0);
        canvas.dc.SelectObject(old);
    }
    const TextLayoutArea& Area() const { return part->Layout(); }
};

} // namespace

TEST(VexaTextLayout, CharacterSpacingAddsItsShareOfBothAdvances) {
    struct Case {
        const char* name;
        std::int16_t spacing;
    };
    for (const Case c : {Case{"none", 0}, Case{"double", 100}, Case{"tight", -50}}) {
        Laid laid("A字", 500, 60, 1);
        laid.part->m_character.columnSpacing = c.spacing;
        laid.Lay(1);
        const TextLayoutArea& a = laid.Area();
        // The letter takes one byte and the kanji two, so index 1 is the first byte of the second
        // character.
        ASSERT_EQ(a.text.size(), 3U) << c.name;
        const double a0 = a.advances[0];
        const double a1 = a.advances[1];
        // With equal advances, spacing taken from one character alone would give the same number
        // as spacing shared by both.
        ASSERT_NE(a0, a1) << "half and full width";
        // Advances 40 and 60 with 100 % put 50 between them.
        EXPECT_DOUBLE_EQ(a.positions[1], a0 + c.spacing * (a0 + a1) / 200.0) << c.name;
        // No spacing follows the last character: advances 40 and 60 at -50 % put the second
        // character at 40 - 25 = 15 and end the line at 75.
        EXPECT_DOUBLE_EQ(a.lines[0].length, a.positions[1] + a1) << c.name;
    }
}

TEST(VexaTextLayout, JustifiedLineSpreadsItsCharactersOverTheFrame) {
    // This run supplies the natural length and the natural start of the second character, which is
    // index 2 because each character takes two bytes.
    Laid measured("文字", 10, 60, 1);
    const double length = measured.Area().lines[0].length;
    const double second = measured.Area().positions[2];

    // Two characters have one gap between them, so the whole surplus of 100 must land in front of
    // the second.
    Laid laid("文字", length + 100, 60, 1);
    laid.part->m_character.alignment = 3;
    laid.Lay();
    EXPECT_DOUBLE_EQ(laid.Area().positions[0], 0.0);
    EXPECT_DOUBLE_EQ(laid.Area().positions[2], second + 100.0);
    EXPECT_DOUBLE_EQ(laid.Area().lines[0].start, 0.0);

    // A single character has no gap to widen, so justifying falls back to half the surplus on each
    // side.
    Laid one("字", 200, 60);
    one.part->m_character.alignment = 3;
    one.Lay();
    EXPECT_DOUBLE_EQ(one.Area().lines[0].start, (200 - one.Area().lines[0].length) / 2.0)
        << "one character is centred";
}

TEST(VexaTextLayout, AlignmentsMoveTheLineAndATabPushesItsTailToTheEnd) {
    struct Case {
        int alignment;
        double share; // of the surplus
    };
    for (const Case c : {Case{0, 0.0}, Case{1, 0.5}, Case{2, 1.0}}) {
        Laid laid("AB", 400, 60);
        laid.part->m_character.alignment = c.alignment;
        laid.Lay();
        const TextLayoutLine& l = laid.Area().lines[0];
        EXPECT_DOUBLE_EQ(l.start, (400 - l.length) * c.share) << c.alignment;
    }

    // The tab takes up all the free width, so the line is as long as the frame and centring has
    // nothing left to move. The last digit is at index 4, since the tab counts as a byte.
    Laid tab("12\t34", 400, 60);
    tab.part->m_character.alignment = 1;
    tab.Lay();
    const TextLayoutArea& a = tab.Area();
    EXPECT_DOUBLE_EQ(a.lines[0].start, 0.0);
    EXPECT_DOUBLE_EQ(a.positions[0], 0.0);
    EXPECT_DOUBLE_EQ(a.positions[4] + a.advances[4], 400.0) << "the last digit ends the frame";
    EXPECT_DOUBLE_EQ(a.lines[0].length, 400.0);
}

TEST(VexaTextLayout, LineFeedsMakeLinesAndLineSpacingWidensTheGaps) {
    // A trailing line feed opens a second, empty line that still has height.
    Laid laid("AB\n", 400, 300);
    laid.part->m_character.lineSpacing = 50;
    laid.Lay();
    const TextLayoutArea& a = laid.Area();
    ASSERT_EQ(a.lines.size(), 2U);
    EXPECT_EQ(a.lines[0].byteCount, 3) << "the line feed belongs to its line";
    EXPECT_EQ(a.lines[1].byteCount, 0);
    const double c = a.lines[0].height;
    EXPECT_GT(c, 0.0);
    double w = 0.0;
    double h = 0.0;
    laid.part->GetLayoutExtent(&w, &h);
    // Each of the two lines adds 50 % of half its height: with c = 40 the extent is 80 + 20 = 100.
    EXPECT_DOUBLE_EQ(h, 2 * c + 2 * c * 50 / 200.0);

    laid.part->m_character.lineAlignment = 2;
    laid.Lay();
    EXPECT_DOUBLE_EQ(laid.Area().lines[1].cross + c, 300.0) << "aligned to the frame's end";
}

TEST(VexaTextLayout, ConversionsWorkOnACopyAndKeepTheMinusWhenAsked) {
    Laid laid("-1", 400, 60);
    laid.part->m_character.fullWidth = 1;
    laid.part->m_character.minusException = 1;
    laid.Lay();
    const std::vector<BYTE>& t = laid.Area().text;
    ASSERT_EQ(t.size(), 3U);
    EXPECT_EQ(t[0], '-');
    EXPECT_EQ(t[1], 0x82);
    EXPECT_EQ(t[2], 0x50) << "full-width one";
    EXPECT_EQ(laid.part->m_text, CString("-1"));
}

TEST(VexaTextLayout, ConvertedTextStopsAtTheAreaOnACharacterBoundary) {
    // Each digit grows from one byte to two, so the converted text needs almost twice the room the
    // layout area has and must be cut.
    std::string digits(CVexaTextParts::kLayoutBytes - 1, '7');
    Laid laid(digits.c_str(), 400, 60, 1);
    laid.part->m_character.fullWidth = 1;
    laid.Lay(1);
    const TextLayoutArea& a = laid.Area();
    EXPECT_EQ(a.text.size(), static_cast<std::size_t>(CVexaTextParts::kLayoutBytes));
    // 0x82 is the lead byte of a full-width digit; finding it next to last shows that the cut did
    // not split a pair.
    EXPECT_EQ(a.text[a.text.size() - 2], 0x82) << "the last character is whole";

    // 400 line feeds would make 401 lines, the last one empty, so the line count runs into its own
    // limit here.
    std::string lines(400, '\n');
    Laid many(lines.c_str(), 400, 60, 1);
    EXPECT_EQ(many.Area().lines.size(), static_cast<std::size_t>(CVexaTextParts::kLayoutLines));
}

TEST(VexaTextLayout, VerticalJapaneseFaceIsTurnedAndItsWidthModeScalesTheHeight) {
    auto part = MakeText("縦", 0, 0, 60, 300);
    part->m_character.direction = 0;
    part->m_decoration.widthMode = 1;
    part->m_decoration.widthPercent = 50;
    MemoryCanvas canvas(20, 20);
    CFont font;
    ASSERT_TRUE(part->CreateTextFont(&canvas.dc, font, 0.0));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfFaceName[0], '@');
    // Escapement is in tenths of a degree, so the vertical line runs 90 degrees clockwise,
    // straight down the page.
    EXPECT_EQ(lf.lfEscapement, -900);
    EXPECT_EQ(lf.lfHeight, -21) << "42 scaled by 50 %";
    EXPECT_GT(lf.lfWidth, 0);

    part->m_decoration.widthMode = 2;
    part->m_decoration.heightPercent = 50;
    CFont flat;
    // The angle of 10 degrees adds 100 tenths: the escapement goes from -900 to -800, and the
    // orientation becomes 100. In this width mode the height stays at the full 42.
    ASSERT_TRUE(part->CreateTextFont(&canvas.dc, flat, 10.0));
    flat.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -42);
    EXPECT_EQ(lf.lfEscapement, -800);
    EXPECT_EQ(lf.lfOrientation, 100);

    std::memset(part->m_decoration.faceName, 0, 32);
    std::strcpy(part->m_decoration.faceName, "No Such Face");
    CFont none;
    EXPECT_FALSE(part->CreateTextFont(&canvas.dc, none, 0.0));
}

TEST(VexaTextLayout, FitFrameGrowsHorizontalTextRightAndVerticalTextLeft) {
    MemoryCanvas canvas(20, 20);
    auto horizontal = MakeText("横書き", 100, 100, 5, 5);
    horizontal->FitFrameToText(&canvas.dc);
    const DRect h = horizontal->FrameBox();
    EXPECT_EQ(h.left, 100.0);
    EXPECT_GT(h.right - h.left, 3 * 30.0);
    EXPECT_EQ(h.top, 100.0);

    // The right edge stays at 100 + 5 = 105 and the left edge moves out, because the columns of
    // vertical Japanese text follow each other from right to left.
    auto vertical = MakeText("縦書き", 100, 100, 5, 5);
    vertical->m_character.direction = 0;
    vertical->FitFrameToText(&canvas.dc);
    const DRect v = vertical->FrameBox();
    EXPECT_EQ(v.right, 105.0);
    EXPECT_LT(v.left, 105.0 - 30.0);
    EXPECT_GT(v.bottom - v.top, 3 * 30.0) << "the text runs down";
}

TEST(VexaTextLayout, ALineKeepsItsLengthAtSmallMagnifications) {
    // At small magnifications a glyph's advance is a few device pixels: rounded to whole ones,
    // the line outgrew its frame and its last letters were clipped at the frame's edge.
    Laid full("Illinois 1111 tilt", 4000, 60, 1);
    const double length = full.Area().lines[0].length;
    for (const int unitsPerPixel : {4, 10, 16}) {
        Laid small("Illinois 1111 tilt", 4000, 60, 1);
        // The extents take effect only in a scalable mapping mode, so the mode is set first. One
        // device pixel then covers 4, 10 or 16 logical units.
        small.canvas.dc.SetMapMode(MM_ANISOTROPIC);
        small.canvas.dc.SetWindowExt(unitsPerPixel, unitsPerPixel);
        small.canvas.dc.SetViewportExt(1, 1);
        small.Lay(1);
        EXPECT_NEAR(small.Area().lines[0].length, length, length * 0.03) << unitsPerPixel;
    }
}
