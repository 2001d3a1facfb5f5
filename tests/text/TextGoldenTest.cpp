// Golden image of plain text parts, looked at when it was made: horizontal and vertical
// Japanese with the line-breaking rules, distributed alignment, mixed styles, shadow, outline,
// hatch, gradient letters, underlines at 0, 30 and 90 degrees, and a mirrored part.
#include "TextSample.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The text is laid out on measuring (by default the context it is drawn on), as the parts lay
// out on a measuring context whatever the view's zoom.
void Draw(CDC& dc, const Sample& sample, CDC* measuring = nullptr) {
    CVxTextParts part;
    LayOut(part, sample, measuring ? *measuring : dc);
    part.Draw(&dc, nullptr);
}

TEST(TextGolden, SampleParts) {
    MemoryCanvas canvas(900, 700);
    std::vector<Sample> samples;

    // Line breaking: the full stop taken in by compression, the bracket moved to the next line.
    samples.push_back(Make("あいうえお。かきくけこ「さしす」", {Letters(40, RGB(0, 0, 0))}, {},
                           {10, 10, 210, 20}));
    // Distributed alignment.
    Sample spread = Make("均等割付\nです", {Letters(40, RGB(0, 90, 0))}, {}, {230, 10, 500, 20});
    spread.alignment = 3;
    samples.push_back(spread);
    // Vertical writing with its forms.
    Sample vertical =
        Make("縦書き「ー」。\nです。", {Letters(44, RGB(0, 0, 120))}, {}, {800, 10, 890, 330});
    vertical.direction = 0;
    samples.push_back(vertical);
    // Mixed styles: bold gothic, a larger red mincho, italic.
    CharStyle bold = Letters(40, RGB(0, 0, 0), "ＭＳ ゴシック");
    bold.styleBits = kStyleBold;
    CharStyle big = Letters(64, RGB(200, 0, 0));
    CharStyle italic = Letters(40, RGB(0, 0, 160));
    italic.styleBits = kStyleItalic;
    samples.push_back(
        Make("太字大きい斜体", {bold, big, italic}, {0, 0, 1, 1, 1, 2, 2}, {10, 130, 500, 140}));
    // Shadow and outline.
    CharStyle shadowed = Letters(60, RGB(255, 200, 0), "ＭＳ ゴシック");
    shadowed.outlineOn = 1;
    shadowed.outlineWidth = 3;
    shadowed.outlineColour = RGB(0, 0, 0);
    shadowed.shadowOn = 1;
    shadowed.shadowOffsetX = 8;
    shadowed.shadowOffsetY = 8;
    shadowed.shadowFillType = 1;
    shadowed.shadowColour = RGB(150, 150, 150);
    samples.push_back(Make("影と縁取り", {shadowed}, {}, {10, 220, 400, 230}));
    // Hatched letters on a pale ground.
    CharStyle hatch = Letters(70, RGB(0, 0, 0), "ＭＳ ゴシック");
    hatch.letterFillType = 2;
    hatch.letterHatch = 4;
    hatch.letterHatchBack = RGB(255, 240, 150);
    hatch.outlineOn = 1;
    hatch.outlineWidth = 1;
    samples.push_back(Make("網掛け", {hatch}, {}, {420, 220, 780, 230}));
    // Gradient letters with an outline stroked on top.
    Sample gradient = Make("グラデ", {shadowed}, {}, {10, 320, 400, 330});
    gradient.styles[0].shadowOn = 0;
    gradient.styles[0].size = 80;
    gradient.gradient.on = 1;
    gradient.gradient.kind = 0;
    gradient.gradient.angle = 0;
    gradient.gradient.stopCount = 2;
    gradient.gradient.stopColours[0] = RGB(255, 0, 0);
    gradient.gradient.stopColours[1] = RGB(0, 0, 255);
    gradient.gradient.stopPositions[1] = 100;
    samples.push_back(gradient);
    // Underlines at 0, 30 and 90 degrees.
    CharStyle under = Letters(36, RGB(0, 100, 200));
    under.styleBits = kStyleUnderline;
    samples.push_back(Make("下線です", {under}, {}, {10, 440, 200, 450}));
    Sample turned = Make("回転下線", {under}, {}, {230, 450, 420, 460});
    turned.angle = 30;
    samples.push_back(turned);
    Sample upright = Make("縦の下線", {under}, {}, {430, 480, 620, 490});
    upright.angle = 90;
    samples.push_back(upright);
    // Mirrored left-right.
    Sample mirrored = Make("鏡文字", {Letters(60, RGB(120, 0, 120))}, {}, {620, 580, 890, 590});
    mirrored.flips = 1;
    samples.push_back(mirrored);

    for (const Sample& sample : samples) {
        Draw(canvas.dc, sample);
    }
    SaveForReview(canvas.Image(), "text_plain_parts.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_plain_parts.png", 300));
}

// Gradient letters are painted through a clip made of their outlines. Drawn small, in the
// sheet view at 68 % or as a small text at 371 %, their thin strokes (the middle bar of 千,
// the inner bars of 田) are narrower than a pixel and must stay in the clip all the same.
TEST(TextGolden, SmallGradientLettersKeepTheirThinStrokes) {
    struct Case {
        const char* name;
        int zoomPercent;
        std::uint16_t size;
        int width;
        int height;
    };
    const Case cases[] = {
        {"text_gradient_371.png", 371, 18, 64, 34},
        {"text_gradient_68.png", 68, 100, 64, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample letters =
            Make("千田", {Letters(c.size, RGB(0, 0, 0))}, {}, {4, 4, 4.0 + 4.0 * c.size, 14});
        letters.gradient.on = 1;
        letters.gradient.stopCount = 2;
        letters.gradient.stopColours[0] = RGB(220, 0, 0);
        letters.gradient.stopColours[1] = RGB(0, 0, 200);
        letters.gradient.stopPositions[1] = 100;
        MemoryCanvas canvas(c.width, c.height);
        // Design units of 0.1 mm on a display of 96 dots an inch, at the view's zoom.
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(254 * 100, 254 * 100);
        canvas.dc.SetViewportExt(96 * c.zoomPercent, 96 * c.zoomPercent);
        MemoryCanvas measuring(1, 1);
        Draw(canvas.dc, letters, &measuring.dc);
        SaveForReview(canvas.Image(), c.name);
        // A lost bar is a dozen pixels of these small letters.
        EXPECT_TRUE(MatchesGolden(canvas.Image(), c.name, 4));
    }
}

// Letters enlarged far past the bitmap (a square of some 30,000 pixels a side) still fill the
// pixels they cover there with their gradient, which is worked out only where the bitmap is.
TEST(TextGolden, GradientLettersFarLargerThanTheBitmapFillWhatShows) {
    Sample square = Make("■", {Letters(40, RGB(0, 0, 0))}, {}, {0, 0, 100, 10});
    square.gradient.on = 1;
    square.gradient.stopCount = 2;
    square.gradient.stopColours[0] = RGB(255, 0, 0);
    square.gradient.stopColours[1] = RGB(0, 0, 255);
    square.gradient.stopPositions[1] = 100;
    MemoryCanvas plain(64, 64);
    Draw(plain.dc, square);
    ASSERT_NE(plain.At(20, 20), RGB(255, 255, 255));
    MemoryCanvas enlarged(64, 64);
    enlarged.dc.SetMapMode(MM_ANISOTROPIC);
    enlarged.dc.SetWindowExt(1, 1);
    enlarged.dc.SetViewportExt(1300, 1300);
    // The letter's point (20, 20) lands in the middle of the bitmap.
    enlarged.dc.SetViewportOrg(32 - 20 * 1300, 32 - 20 * 1300);
    Draw(enlarged.dc, square);
    EXPECT_NE(enlarged.At(32, 32), RGB(255, 255, 255));
}

} // namespace
