// Golden images of art text, looked at when they were made: one word in every envelope, a text
// along each of the ten preset paths, and extruded parts.
#include "ArtTextTestSupport.h"
#include "platform/gdi/GdiTestSupport.h"
#include "support/GoldenImage.h"
#include "texteffects/EnvelopeShapes.h"
#include "texteffects/Henkei.h"
#include "texteffects/TypeAlign.h"
#include "texteffects/VxArtTextParts.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Device pixels per inch: the canvas is the page.
constexpr double kScale = 96.0;

// MeasureText writes the advances and extents into the style, so it runs before the style is given
// to CHenkei or CTypeAlign. The shape number picks an envelope for the first and a preset path for
// the second.
ArtTextStyle Measured(CDC& dc, int shape, const char* text, std::uint16_t size) {
    ArtTextStyle s = ArtStyle(shape, text, size);
    CArtShared(kScale).MeasureText(&dc, &s);
    return s;
}

TEST(ArtTextGoldenTest, OneWordInEveryEnvelope) {
    MemoryCanvas canvas(780, 620);
    const COLORREF colours[3] = {RGB(20, 40, 160), RGB(170, 20, 40), RGB(0, 110, 60)};
    // Six columns of 130 pixels fill the 780 pixel width. Shape 8 lands in column 2, row 1, at
    // (270, 115).
    for (int i = 0; i < kEnvelopeShapeCount; ++i) {
        ArtTextStyle s = Measured(canvas.dc, i, "ART", 240);
        s.fillColour = colours[i % 3];
        s.outlineKind = 1;
        s.outlineWidth = 1;
        CHenkei h;
        h.Reset(&canvas.dc, &s, kScale);
        // The factors are the wanted size over the natural one, so each word ends up 110 by 70
        // pixels and fits its cell whatever its envelope.
        h.Resize(&canvas.dc, 110.0 / h.m_displaySize.x, 70.0 / h.m_displaySize.y, 110, 70);
        const int column = i % 6;
        const int row = i / 6;
        EXPECT_EQ(h.Draw(&canvas.dc, 10 + 130 * column, 15 + 100 * row, 0, 0, {}), 1) << i;
    }
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "texteffects_art_envelopes.png", 200));
}

TEST(ArtTextGoldenTest, TextAlongEveryPresetPath) {
    MemoryCanvas canvas(780, 640);
    for (int preset = 0; preset < CTypeAlign::kPresetCount; ++preset) {
        ArtTextStyle s = Measured(canvas.dc, preset, "Path Text", 200);
        if (preset == 2 || preset == 5) {
            // The circle and the open arch in a gradient with an outline.
            s.fillKind = 3;
            // The gradient is edited in a local copy; without SetGradient the style would keep its
            // old colours.
            GradientAttr g = s.Gradient();
            g.colours[0] = RGB(230, 60, 0);
            g.colours[1] = RGB(40, 0, 180);
            s.SetGradient(g);
            s.outlineKind = 1;
            s.outlineColour = RGB(0, 0, 0);
        }
        CTypeAlign t;
        t.Reset(&canvas.dc, &s, kScale);
        // Four columns of 195 pixels and three rows hold the ten presets; preset 5 goes to column
        // 1, row 1, at (210, 230).
        const int column = preset % 4;
        const int row = preset / 4;
        EXPECT_EQ(t.Draw(&canvas.dc, 15 + 195 * column, 15 + 215 * row, 0, 0, nullptr), 1)
            << preset;
    }
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "texteffects_art_paths.png", 200));
}

// Builds a finished part that the caller owns. The envelope flag chooses both the text and whether
// shape means an envelope or a path.
std::unique_ptr<CVxArtTextParts> ExtrudedPart(CDC& dc, bool envelope, int shape, double x,
                                              double y) {
    auto p = std::make_unique<CVxArtTextParts>();
    p->m_envelopeMode = envelope;
    p->m_scale = kScale;
    p->m_style = ArtStyle(shape, envelope ? "3D" : "Solid", 600);
    p->m_style.fillColour = RGB(250, 200, 40);
    p->m_style.outlineKind = 1;
    p->m_style.outlineColour = RGB(90, 40, 0);
    p->m_style.extrusionOn = 1;
    p->m_style.depth = 25;
    p->m_style.tiltX = 20;
    p->m_style.tiltY = -25;
    p->m_style.sideColour = RGB(230, 110, 10);
    // The style is complete before it is measured and applied; a direct change to m_style after
    // this point is followed by SyncStyle, as the turned part in the test below does.
    p->Remeasure(&dc);
    p->ApplyStyle(&dc, FALSE);
    // The box is one unit wide and high: it gives the position (x, y), not the size of the
    // letters, which are 600 * 96 / 720 = 80 pixels high.
    const DPoint corner[2] = {{x, y}, {x + 1, y + 1}};
    p->SetPoints(corner, 2);
    p->InitNewPart();
    return p;
}

TEST(ArtTextGoldenTest, ExtrudedArtTextParts) {
    MemoryCanvas canvas(700, 420);
    auto envelope = ExtrudedPart(canvas.dc, true, 9, 30, 30);
    envelope->Draw(&canvas.dc, nullptr);
    auto arc = ExtrudedPart(canvas.dc, false, 0, 300, 60);
    arc->Draw(&canvas.dc, nullptr);
    // Turned and mirrored, over a gradient.
    auto turned = ExtrudedPart(canvas.dc, true, 12, 60, 250);
    turned->m_style.fillKind = 3;
    GradientAttr g = turned->m_style.Gradient();
    g.angle = 30;
    g.colours[0] = RGB(250, 230, 60);
    g.colours[1] = RGB(200, 30, 30);
    turned->m_style.SetGradient(g);
    // The fill was written straight into m_style after the part had been set up, so the part is
    // brought in line with it before it is turned, flipped and drawn.
    turned->SyncStyle();
    turned->SetAngle(15);
    turned->Flip(nullptr, 1);
    turned->Draw(&canvas.dc, nullptr);
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "texteffects_art_extruded.png", 200));
}

} // namespace
