// Golden images of arched, enveloped and curved-line texts and of gradient and picture letters,
// drawn through the decorated text part; looked at when they were made.
#include "DecoratedTextFixture.h"
#include "images/DibTestUtil.h"
#include "images/VxImageItem.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Parts = std::vector<std::unique_ptr<CVexaTextParts>>;

// Parts are painted in list order onto the one canvas, so where two of them overlap the later one
// lies on top.
void DrawAll(MemoryCanvas& canvas, const Parts& parts) {
    for (const auto& p : parts) {
        p->Draw(&canvas.dc, nullptr);
    }
}

// Writes into the record it is given, so the caller passes the part's own letterFill. Only a
// two-stop gradient over the positions 0 to 100 is filled in; the record's other fields keep what
// they had.
void Gradient(TextFillRecord& f, COLORREF from, COLORREF to, double angle) {
    f.type = 3;
    f.gradientAngle = angle;
    f.stopCount = 2;
    f.stopPositions[0] = 0;
    f.stopPositions[1] = 100;
    f.stopColours[0] = from;
    f.stopColours[1] = to;
    f.repeatCount = 1;
}

// Red, yellow, green and blue bands of a small picture.
void Picture(CVexaTextParts& part) {
    // The pixels are listed row by row, 16 times 16 of them, to match the size given to Make24
    // below.
    std::vector<COLORREF> pixels;
    const COLORREF bands[4] = {RGB(220, 30, 30), RGB(240, 200, 0), RGB(30, 160, 60),
                               RGB(30, 60, 220)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Each band is 4 pixels wide, and the lower eight rows are shifted by one band: at x =
            // 0 the upper half is red and the lower yellow, and at x = 12 the lower half wraps
            // from index 4 back to red.
            pixels.push_back(bands[(x / 4 + y / 8) % 4]);
        }
    }
    CVxImageItem item;
    // A failed assertion leaves only this function; the calling test goes on and draws the part
    // without its picture fill.
    ASSERT_TRUE(item.AttachDib(dibtest::Make24(16, 16, pixels)));
    // Starts from the part's current block, so an outline set before this call goes along to
    // SetDecoration. The item is local and gone before the part is drawn.
    TextDecorationBlock d = part.m_decoration;
    d.letterFill.type = 4;
    part.SetDecoration(d, &item, nullptr);
}

// An arch through the frame's side middles whose centre lies 300 units below the frame's
// centre (over) or above it (under).
std::unique_ptr<CVexaTextParts> Arched(const char* text, double left, double top, int side,
                                       int size = 120) {
    // With the side middles 180 units from the centre line and the arch's centre 300 units away,
    // the radius is about 350 (the root of 180² + 300²). MakeArch has to come first, because the
    // centre is then moved relative to where it put it.
    auto p = MakeText(text, left, top, 360, 180, size);
    p->MakeArch();
    p->m_deformation.archSide = side;
    p->m_deformation.archCentreY += side == 0 ? 300.0 : -300.0;
    p->m_character.alignment = 1;
    p->m_decoration.letterFill.colour1 = RGB(30, 60, 200);
    return p;
}

} // namespace

TEST(DeformedTextGolden, ArchedTextOverAndUnder) {
    MemoryCanvas canvas(800, 440);
    Parts parts;
    parts.push_back(Arched("アーチの上の文字", 20, 20, 0));
    parts.push_back(Arched("アーチの下の文字", 420, 0, 1));
    // Longer than its arc: the letters past the end are left out.
    auto outlined = Arched("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20, 240, 0, 200);
    // Replaces the alignment 1 that Arched set.
    outlined->m_character.alignment = 0;
    outlined->m_decoration.outlineOn = 1;
    outlined->m_decoration.outlineWidthCode = 3;
    outlined->m_decoration.outlineColour = RGB(200, 0, 0);
    outlined->m_decoration.letterFill.colour1 = RGB(255, 230, 120);
    parts.push_back(std::move(outlined));
    auto turned = Arched("回転したアーチ", 420, 240, 0);
    turned->SetAngle(20.0);
    turned->m_decoration.shadowOn = 1;
    turned->m_decoration.shadowOffsetX = 10;
    turned->m_decoration.shadowOffsetY = 10;
    turned->m_decoration.shadowFill.type = 1;
    turned->m_decoration.shadowFill.colour1 = RGB(170, 170, 170);
    parts.push_back(std::move(turned));
    DrawAll(canvas, parts);
    // Handed over before the comparison, so the drawn image is saved also when it does not match.
    SaveForReview(canvas.Image(), "text_arched.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_arched.png", 200));
}

TEST(DeformedTextGolden, OneWordInEveryEnvelopeShape) {
    constexpr int kColumns = 8;
    // Cells are 110 by 80 with a border of 10, which makes 890 by 650. The 61 shapes fill seven
    // rows and five cells of the eighth: shape 60 stands at (450, 570) and ends at 640.
    MemoryCanvas canvas(kColumns * 110 + 10, 8 * 80 + 10);
    Parts parts;
    for (int i = 0; i < 61; ++i) {
        auto p = MakeText("文字Ab", 10 + 110.0 * (i % kColumns), 10 + 80.0 * (i / kColumns), 100,
                          70, 120);
        p->m_deformation.mode = 2;
        p->m_deformation.patternIndex = static_cast<std::uint16_t>(i);
        p->m_deformation.amount = 100;
        // The colour drifts with the index so that neighbours differ; at i = 60 it is RGB(200, 40,
        // 60), still within a byte for each component.
        p->m_decoration.letterFill.colour1 = RGB(20 + 3 * i, 40, 180 - 2 * i);
        parts.push_back(std::move(p));
    }
    DrawAll(canvas, parts);
    SaveForReview(canvas.Image(), "text_envelope_shapes.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_envelope_shapes.png", 300));
}

TEST(DeformedTextGolden, CurvedLineTexts) {
    MemoryCanvas canvas(820, 420);
    Parts parts;
    for (int i = 0; i < 12; ++i) {
        // Four columns and three rows: pattern 11 stands at (610, 280) and ends at (800, 405),
        // inside the canvas.
        auto p = MakeText("曲線に沿う\n二行目の文字", 10 + 200.0 * (i % 4), 10 + 135.0 * (i / 4),
                          190, 125, 100);
        p->m_deformation.mode = 3;
        p->m_deformation.patternIndex = static_cast<std::uint16_t>(i);
        p->m_deformation.amount = 100;
        p->m_character.alignment = 1;
        p->m_decoration.letterFill.colour1 = RGB(150, 30, 90);
        // One text, in the second column of the middle row, is turned as well, so a curved line is
        // also drawn in a rotated frame.
        if (i == 5) {
            p->SetAngle(15.0);
        }
        parts.push_back(std::move(p));
    }
    DrawAll(canvas, parts);
    SaveForReview(canvas.Image(), "text_curved_lines.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_curved_lines.png", 200));
}

TEST(DeformedTextGolden, GradientAndPictureLettersInEveryMode) {
    MemoryCanvas canvas(820, 420);
    Parts parts;
    for (int mode = 0; mode < 4; ++mode) {
        // Each mode has a column of its own, with the gradient letters above and the picture
        // letters below.
        for (int picture = 0; picture < 2; ++picture) {
            const double left = 10 + 200.0 * mode;
            const double top = 10 + 205.0 * picture;
            std::unique_ptr<CVexaTextParts> p;
            if (mode == 1) {
                p = MakeText("グラデ", left, top + 60, 190, 100, 150);
                p->MakeArch();
                // Half the width is 95, so the arch through the side middles has a radius of about
                // 178.
                p->m_deformation.archCentreY += 150.0;
            } else {
                const char* text = mode == 2 ? "模様文字" : mode == 3 ? "模様\n文字" : "模様字";
                p = MakeText(text, left, top, 190, 190, mode == 2 ? 200 : 150);
                p->m_deformation.mode = static_cast<std::uint16_t>(mode);
                p->m_deformation.patternIndex = mode == 2 ? 31 : 4;
                p->m_deformation.amount = 100;
            }
            p->m_character.alignment = 1;
            p->m_decoration.outlineOn = 1;
            p->m_decoration.outlineWidthCode = 1;
            p->m_decoration.outlineColour = RGB(0, 0, 0);
            // The outline is set before this point because Picture copies the whole decoration;
            // the gradient is written straight into the part instead.
            if (picture) {
                Picture(*p);
            } else {
                Gradient(p->m_decoration.letterFill, RGB(255, 80, 0), RGB(0, 80, 255), 30.0);
                p->m_decoration.style = mode == 0 ? 4 : 0;
            }
            parts.push_back(std::move(p));
        }
    }
    DrawAll(canvas, parts);
    SaveForReview(canvas.Image(), "text_textured_letters.png");
    EXPECT_TRUE(MatchesGolden(canvas.Image(), "text_textured_letters.png", 200));
}
