// Golden image of plain text parts, looked at when it was made: horizontal and vertical
// Japanese with the line-breaking rules, distributed alignment, mixed styles, shadow, outline,
// hatch, gradient letters, underlines at 0, 30 and 90 degrees, and a mirrored part.
#include "TextPartFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CharStyle Letters(std::uint16_t size, COLORREF colour, const char* face = "ＭＳ 明朝") {
    CharStyle s = Style(cp932::FromUtf8(face).c_str(), size, colour);
    s.sizeUnit = 2;
    s.letterFillType = 1;
    s.widthPercent = 100;
    s.heightPercent = 100;
    return s;
}

struct Spec {
    const char* text = "";
    std::vector<CharStyle> styles; // byte i takes styles[style of its character]
    std::vector<int> styleOfChar;  // empty: all the first style
    DRect frame;
    int direction = 1;
    int alignment = 0;
    double angle = 0;
    int flips = 0;
    TextGradient gradient;
};

Spec Make(const char* text, std::vector<CharStyle> styles, std::vector<int> styleOfChar,
          DRect frame) {
    Spec spec;
    spec.text = text;
    spec.styles = std::move(styles);
    spec.styleOfChar = std::move(styleOfChar);
    spec.frame = frame;
    return spec;
}

void Draw(CDC& dc, const Spec& spec) {
    CVxTextParts part;
    TextLayoutSettings s;
    s.direction = spec.direction;
    s.alignment = spec.alignment;
    part.SetLayoutSettings(nullptr, s);
    part.SetFrameRect(spec.frame.left, spec.frame.top, spec.frame.right, spec.frame.bottom);
    part.UpdateDrawPoints();
    const std::string text = cp932::FromUtf8(spec.text);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    TextEditBuffer& b = *part.GetEditBuffer();
    b.byteCount = static_cast<std::uint16_t>(text.size());
    b.styleCount = static_cast<std::uint16_t>(spec.styles.size());
    std::copy(spec.styles.begin(), spec.styles.end(), b.styles);
    std::memcpy(b.text, text.data(), text.size());
    for (std::size_t i = 0, c = 0; i < text.size(); ++c) {
        const int style = spec.styleOfChar.empty() ? 0 : spec.styleOfChar[c];
        const std::size_t length = cp932::IsLeadByte(b.text[i]) ? 2 : 1;
        for (std::size_t k = 0; k < length; ++k) {
            b.styleIndex[i + k] = static_cast<BYTE>(style);
        }
        i += length;
    }
    part.MeasureText(&dc);
    ASSERT_EQ(part.Reflow(0), 1);
    part.FitCrossExtent(spec.direction == 1);
    ASSERT_EQ(part.CloseEditBuffer(), 1);
    part.SetGradient(spec.gradient);
    if (spec.angle != 0) {
        part.SetAngle(spec.angle);
    }
    if ((spec.flips & 1) != 0) {
        part.Flip(nullptr, 1);
    }
    part.Draw(&dc, nullptr);
}

TEST(TextGolden, SampleParts) {
    MemoryCanvas canvas(900, 700);
    std::vector<Spec> specs;

    // Line breaking: the full stop taken in by compression, the bracket moved to the next line.
    specs.push_back(Make("あいうえお。かきくけこ「さしす」", {Letters(40, RGB(0, 0, 0))}, {},
                         {10, 10, 210, 20}));
    // Distributed alignment.
    Spec spread = Make("均等割付\nです", {Letters(40, RGB(0, 90, 0))}, {}, {230, 10, 500, 20});
    spread.alignment = 3;
    specs.push_back(spread);
    // Vertical writing with its forms.
    Spec vertical =
        Make("縦書き「ー」。\nです。", {Letters(44, RGB(0, 0, 120))}, {}, {800, 10, 890, 330});
    vertical.direction = 0;
    specs.push_back(vertical);
    // Mixed styles: bold gothic, a larger red mincho, italic.
    CharStyle bold = Letters(40, RGB(0, 0, 0), "ＭＳ ゴシック");
    bold.styleBits = kStyleBold;
    CharStyle big = Letters(64, RGB(200, 0, 0));
    CharStyle italic = Letters(40, RGB(0, 0, 160));
    italic.styleBits = kStyleItalic;
    specs.push_back(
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
    specs.push_back(Make("影と縁取り", {shadowed}, {}, {10, 220, 400, 230}));
    // Hatched letters on a pale ground.
    CharStyle hatch = Letters(70, RGB(0, 0, 0), "ＭＳ ゴシック");
    hatch.letterFillType = 2;
    hatch.letterHatch = 4;
    hatch.letterHatchBack = RGB(255, 240, 150);
    hatch.outlineOn = 1;
    hatch.outlineWidth = 1;
    specs.push_back(Make("網掛け", {hatch}, {}, {420, 220, 780, 230}));
    // Gradient letters with an outline stroked on top.
    Spec gradient = Make("グラデ", {shadowed}, {}, {10, 320, 400, 330});
    gradient.styles[0].shadowOn = 0;
    gradient.styles[0].size = 80;
    gradient.gradient.on = 1;
    gradient.gradient.kind = 0;
    gradient.gradient.angle = 0;
    gradient.gradient.stopCount = 2;
    gradient.gradient.stopColours[0] = RGB(255, 0, 0);
    gradient.gradient.stopColours[1] = RGB(0, 0, 255);
    gradient.gradient.stopPositions[1] = 100;
    specs.push_back(gradient);
    // Underlines at 0, 30 and 90 degrees.
    CharStyle under = Letters(36, RGB(0, 100, 200));
    under.styleBits = kStyleUnderline;
    specs.push_back(Make("下線です", {under}, {}, {10, 440, 200, 450}));
    Spec turned = Make("回転下線", {under}, {}, {230, 450, 420, 460});
    turned.angle = 30;
    specs.push_back(turned);
    Spec upright = Make("縦の下線", {under}, {}, {430, 480, 620, 490});
    upright.angle = 90;
    specs.push_back(upright);
    // Mirrored left-right.
    Spec mirrored = Make("鏡文字", {Letters(60, RGB(120, 0, 120))}, {}, {620, 580, 890, 590});
    mirrored.flips = 1;
    specs.push_back(mirrored);

    for (const Spec& spec : specs) {
        Draw(canvas.dc, spec);
    }
    SaveForReview(canvas.Image(), "text_plain_parts.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_plain_parts.png", 300));
}

} // namespace
