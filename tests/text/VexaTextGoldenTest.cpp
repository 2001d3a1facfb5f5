// Golden images of the decorated text part drawn as the document draws it, looked at when they
// were made: the renderer's sample texts, and a business card with boxed, framed, vertical and
// half-transparent texts over a background.
#include "DecoratedTextFixture.h"
#include "platform/gdi/CBrush.h"
#include "support/GoldenImage.h"
#include "texteffects/DecoratedTextRenderer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds a text in the blue that most samples share. The text comes after the frame here, while
// MakeText takes it first, and callers override single settings before the part is drawn.
std::unique_ptr<CVexaTextParts> Sample(double left, double top, double width, double height,
                                       const char* text, int size) {
    auto p = MakeText(text, left, top, width, height, size);
    p->m_decoration.letterFill.colour1 = RGB(30, 60, 200);
    return p;
}

} // namespace

// All the parts share one canvas and are compared as one picture, so a change in any of them fails
// the whole test. Each is set up completely first and drawn in the order of the vector.
TEST(VexaTextGolden, SampleTextsThroughThePart) {
    MemoryCanvas canvas(800, 620);
    std::vector<std::unique_ptr<CVexaTextParts>> parts;

    auto heading = Sample(20, 10, 640, 140, "飾り文字です", 300);
    heading->m_decoration.outlineOn = 1;
    heading->m_decoration.outlineWidthCode = 3;
    heading->m_decoration.outlineColour = RGB(0, 0, 0);
    heading->m_decoration.shadowOn = 1;
    heading->m_decoration.shadowOffsetX = -10;
    heading->m_decoration.shadowOffsetY = 20;
    heading->m_decoration.shadowFill.type = 1;
    heading->m_decoration.shadowFill.colour1 = RGB(170, 170, 170);
    heading->m_decoration.style = 4;
    parts.push_back(std::move(heading));

    // The text mixes a long vowel mark, corner brackets and a full stop, which take turned or
    // shifted forms in vertical writing, so the picture shows whether they are used.
    auto vertical = Sample(690, 160, 100, 450, "縦「ー」。", 240);
    vertical->m_character.direction = 0;
    parts.push_back(std::move(vertical));

    for (int j = 0; j < 3; ++j) {
        // The rings stand side by side at x 20, 180 and 340 and differ only in the kind of join, 1
        // to 3.
        auto ring = Sample(20 + 160.0 * j, 160, 150, 160, "A", 360);
        ring->m_decoration.letterFill.colour1 = RGB(255, 255, 255);
        // The reference stays good only while ring owns the part, so all the layers are filled in
        // before the pointer is moved into the vector.
        TextOutlineList& list = ring->m_decoration.outlines;
        list.flags = DecoratedTextRenderer::kLayeredOutline;
        list.layerCount = 3;
        list.joinKind = static_cast<std::uint16_t>(j + 1);
        const COLORREF colours[3] = {RGB(250, 210, 0), RGB(0, 160, 60), RGB(220, 20, 20)};
        // Three layers of equal width in different colours make each layer's place visible, and
        // the white letter keeps the innermost edge clear.
        for (int k = 0; k < 3; ++k) {
            list.layers[k].width = 40;
            list.layers[k].colour = colours[k];
        }
        parts.push_back(std::move(ring));
    }

    auto hatch = Sample(20, 330, 300, 110, "Hatch", 240);
    hatch->m_decoration.letterFill.type = 2;
    hatch->m_decoration.letterFill.pattern = 4;
    hatch->m_decoration.letterFill.colour1 = RGB(0, 0, 0);
    hatch->m_decoration.letterFill.colour2 = RGB(255, 230, 80);
    parts.push_back(std::move(hatch));

    auto mirrored = Sample(340, 330, 280, 110, "鏡文字", 240);
    mirrored->Flip(nullptr, 1);
    parts.push_back(std::move(mirrored));

    auto turned = Sample(60, 470, 280, 100, "回転中", 240);
    turned->SetAngle(30.0);
    turned->m_decoration.style = 4;
    turned->m_decoration.letterFill.colour1 = RGB(160, 0, 120);
    parts.push_back(std::move(turned));

    for (auto& p : parts) {
        p->Draw(&canvas.dc, nullptr);
    }
    // The picture is saved before it is compared, so it is there to look at when the comparison
    // fails.
    SaveForReview(canvas.Image(), "text_decorated_samples.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_decorated_samples.png", 200));
}

TEST(VexaTextGolden, BusinessCardBlock) {
    MemoryCanvas canvas(910, 550);
    // The card's background: a pale gradient of stripes.
    for (int x = 0; x < 910; x += 10) {
        // Whole-number division darkens the stripes slowly: red goes from 230 at x 0 to 230 - 22 =
        // 208 at x 900, and green from 240 to 225. An uneven background shows where a part lets it
        // through.
        const RECT band{x, 0, x + 10, 550};
        canvas.dc.FillSolidRect(&band, RGB(230 - x / 40, 240 - x / 60, 255));
    }
    std::vector<std::unique_ptr<CVexaTextParts>> parts;

    auto boxed = Sample(60, 50, 300, 60, "企画開発室", 150);
    // White letters can be read on the pale card only if the box is painted first, beneath them.
    boxed->m_decoration.letterFill.colour1 = RGB(255, 255, 255);
    boxed->m_frame.m_fill.type = 1;
    boxed->m_frame.m_fill.colour1 = RGB(30, 50, 140);
    boxed->m_frameMargin = {14.0, 8.0};
    parts.push_back(std::move(boxed));

    // This box gets a line but no fill colour, so the card and the shadow stay visible inside it.
    auto name = Sample(60, 170, 520, 130, "山田 花子", 330);
    name->m_frame.m_line.style = 1;
    name->m_frame.m_line.width = 4;
    name->m_frame.m_line.colour = RGB(200, 60, 40);
    name->m_frameMargin = {10.0, 10.0};
    name->m_decoration.shadowOn = 1;
    name->m_decoration.shadowOffsetX = 5;
    name->m_decoration.shadowOffsetY = 5;
    name->m_decoration.shadowFill.type = 1;
    name->m_decoration.shadowFill.colour1 = RGB(150, 150, 170);
    parts.push_back(std::move(name));

    auto vertical = Sample(780, 40, 90, 460, "やまだはなこ", 200);
    vertical->m_character.direction = 0;
    vertical->m_decoration.letterFill.colour1 = RGB(40, 120, 60);
    parts.push_back(std::move(vertical));

    auto faint = Sample(60, 360, 680, 140, "VEXARIN", 420);
    faint->m_decoration.letterFill.colour1 = RGB(200, 0, 0);
    // Half transparency sends this text through the offscreen render, and the stripes must show
    // through the blended letters. The background therefore has to be on the canvas before the
    // parts are drawn.
    faint->transparency = 50;
    parts.push_back(std::move(faint));

    // The frame starts at y 480, while the faint text's frame reaches down to 500. Being last in
    // the vector, the address is drawn over it, and a different order could change the picture.
    auto address = Sample(60, 480, 600, 40, "東京都千代田区一丁目2番3号", 100);
    address->m_decoration.letterFill.colour1 = RGB(40, 40, 40);
    parts.push_back(std::move(address));

    for (auto& p : parts) {
        p->Draw(&canvas.dc, nullptr);
    }
    SaveForReview(canvas.Image(), "text_business_card.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_business_card.png", 200));
}
