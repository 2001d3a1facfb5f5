// Drawing of the plain text part, checked on the pixels of a memory context where one world
// unit is one pixel.
#include "TextPartFixture.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// With sizeUnit 2 the size counts in world units, which are pixels on these canvases.
CharStyle Black(std::uint16_t size) {
    CharStyle s = Style(cp932::FromUtf8("ＭＳ ゴシック").c_str(), size);
    s.sizeUnit = 2;
    s.letterFillType = 1;
    return s;
}

// Lays out utf8 in one style in a horizontal frame at (left, top), measured on dc.
void MakeText(CVxTextParts& part, CDC& dc, const char* utf8, const CharStyle& style, double left,
              double top, double width) {
    // Direction and frame are set before the text because the lines are broken to the frame's
    // width. The height of 10 is only a start; FitCrossExtent settles it from the lines.
    TextLayoutSettings s;
    s.direction = 1;
    part.SetLayoutSettings(nullptr, s);
    part.SetFrameRect(left, top, left + width, top + 10);
    part.UpdateDrawPoints();
    const std::string text = cp932::FromUtf8(utf8);
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    TextEditBuffer& b = *part.GetEditBuffer();
    // Counts code page 932 bytes, not characters: "Fa" and "あ" both give 2.
    b.byteCount = static_cast<std::uint16_t>(text.size());
    b.styleCount = 1;
    b.styles[0] = style;
    std::memcpy(b.text, text.data(), text.size());
    // Measuring comes before Reflow, which needs the advances to break the lines, and all of it
    // happens while the edit buffer is open.
    part.MeasureText(&dc);
    ASSERT_EQ(part.Reflow(0), 1);
    part.FitCrossExtent(true);
    ASSERT_EQ(part.CloseEditBuffer(), 1);
}

// The box of the pixels that are not white, or an empty rectangle.
RECT Ink(const MemoryCanvas& canvas, int w, int h, COLORREF only = CLR_INVALID) {
    // Starts inside out. If no pixel matches, left stays at w and right at 0, which is why callers
    // test left against right to tell whether anything was drawn.
    RECT r{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = canvas.At(x, y);
            if (c != RGB(255, 255, 255) && (only == CLR_INVALID || c == only)) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                // Right and bottom lie one past the last pixel: a single pixel at (5, 7) gives 5,
                // 7, 6, 8.
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    }
    return r;
}

TEST(TextDraw, AMirroredPartIsDrawnMirroredAboutTheFrameCentre) {
    MemoryCanvas canvas(200, 100);
    CVxTextParts part;
    MakeText(part, canvas.dc, "Fa", Black(60), 0, 0, 200);
    part.Draw(&canvas.dc, nullptr);
    const RECT plain = Ink(canvas, 200, 100);
    // Without ink the comparison of the two boxes below would mean nothing.
    ASSERT_LT(plain.left, plain.right);

    // The first drawing has to go, or its pixels would count into the mirrored box.
    canvas.Clear(RGB(255, 255, 255));
    part.Flip(nullptr, 1);
    part.Draw(&canvas.dc, nullptr);
    const RECT mirrored = Ink(canvas, 200, 100);
    // The frame starts at 0, so its right edge is its width and mirroring takes x to width - x:
    // ink from 5 to 55 in a width of 200 would come out from 145 to 195.
    const double width = part.GetFrameBox().right;
    EXPECT_NEAR(mirrored.left, width - plain.right, 2);
    EXPECT_NEAR(mirrored.right, width - plain.left, 2);
    EXPECT_NEAR(mirrored.top, plain.top, 2);
}

TEST(TextDraw, LettersWithoutFillVanishWhileTheirShadowShows) {
    MemoryCanvas canvas(200, 100);
    CVxTextParts part;
    CharStyle style = Black(60);
    style.letterFillType = 0;
    style.shadowOn = 1;
    style.shadowOffsetX = 10;
    style.shadowOffsetY = 10;
    style.shadowFillType = 1;
    style.shadowColour = RGB(255, 0, 0);
    MakeText(part, canvas.dc, "\xe3\x81\x82", style, 0, 0, 200); // "あ"
    part.Draw(&canvas.dc, nullptr);
    // Only the shadow is red, so this box shows that it is drawn although the letters have no
    // fill.
    const RECT red = Ink(canvas, 200, 100, RGB(255, 0, 0));
    EXPECT_LT(red.left, red.right);
    const RECT black = Ink(canvas, 200, 100, RGB(0, 0, 0));
    EXPECT_GE(black.left, black.right) << "no letter ink";
}

TEST(TextDraw, UnderlinesFollowTheTurnOfTheFrame) {
    struct Case {
        double angle;
        bool axisAligned;
    };
    for (const Case c : {Case{0, true}, Case{90, true}, Case{30, false}}) {
        MemoryCanvas canvas(300, 300);
        CVxTextParts part;
        CharStyle style = Black(40);
        style.letterFillType = 0; // only the underline is drawn
        style.styleBits = kStyleUnderline;
        // The underline takes the letter colour even though the letter fill is off.
        style.letterColour = RGB(0, 0, 255);
        MakeText(part, canvas.dc, "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86", style, 80, 130, 200);
        // Turned after the layout, so the line is broken the same way for each angle.
        part.SetAngle(c.angle);
        part.Draw(&canvas.dc, nullptr);
        const RECT band = Ink(canvas, 300, 300, RGB(0, 0, 255));
        ASSERT_LT(band.left, band.right) << c.angle;
        const LONG w = band.right - band.left;
        const LONG h = band.bottom - band.top;
        // An axis-aligned band is one long thin rectangle; a turned one spans both axes.
        if (c.axisAligned) {
            // Three characters of 40 make a band about 120 long, along x at 0 degrees and along y
            // at 90.
            EXPECT_LE(std::min(w, h), 4) << c.angle;
            EXPECT_GE(std::max(w, h), 100) << c.angle;
        } else {
            // At 30 degrees a band of 120 rises by 120 · sin 30 = 60, well over the limit of 40.
            EXPECT_GE(std::min(w, h), 40) << c.angle;
        }
    }
}

} // namespace
