// One business card of deformed texts, each filled with a gradient, into an A4 page held in
// memory at 300 dpi: two arched texts (over and under), two enveloped texts and two texts on
// curved lines, drawn through the decorated text part as a print draws them.
#include "BenchA4Page.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "text/VexaTextParts.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Times the drawing of six text parts that differ in their deformation but share one look.
// GradientText builds a framed part with fill, outline and alignment set, and Card then gives each
// part its arch, envelope or curve and keeps it. The card is built once before the timed loop, so
// the figure covers the Draw calls and none of the setup.
constexpr double kDotsPerInch = 300.0;

std::unique_ptr<CVexaTextParts> GradientText(const char* utf8, double left, double top,
                                             double width, double height, int size) {
    auto p = std::make_unique<CVexaTextParts>();
    p->m_reference = kDotsPerInch;
    p->m_text = SJ(utf8);
    const CString face = SJ("ＭＳ ゴシック");
    // Copies the bytes of the name without a closing zero, so whatever faceName already holds
    // after them stays in place.
    std::memcpy(p->m_decoration.faceName, face.c_str(), face.GetLength());
    p->m_decoration.size = static_cast<std::uint16_t>(size);
    TextFillRecord& f = p->m_decoration.letterFill;
    f.type = 3;
    f.gradientAngle = 30.0;
    f.stopCount = 2;
    f.stopPositions[1] = 100;
    f.stopColours[0] = RGB(255, 80, 0);
    f.stopColours[1] = RGB(0, 80, 255);
    f.repeatCount = 1;
    p->m_decoration.outlineOn = 1;
    p->m_decoration.outlineWidthCode = 2;
    p->m_decoration.outlineColour = RGB(0, 0, 0);
    p->m_character.alignment = 1;
    p->SetFrame(left, top, left + width, top + height);
    return p;
}

struct Card : BenchA4Page {
    Card() {
        for (int side = 0; side < 2; ++side) {
            // The second arch starts 300 lower, at 400, which leaves 50 free below the first,
            // whose frame ends at 350.
            auto arch = GradientText("名刺の円弧文字", 100, 100 + 300.0 * side, 900, 250, 160);
            arch->MakeArch();
            arch->m_deformation.archSide = side;
            // The shift is added to the centre the part already has, so it must follow MakeArch;
            // the two sides move in opposite directions.
            arch->m_deformation.archCentreY += side == 0 ? 600.0 : -600.0;
            parts.push_back(std::move(arch));
        }
        for (int i = 0; i < 2; ++i) {
            // Lefts of 100 and 600 with a width of 450 leave a gap of 50 between the pair.
            auto envelope = GradientText("封筒型の文字", 100 + 500.0 * i, 700, 450, 250, 200);
            envelope->m_deformation.mode = 2;
            envelope->m_deformation.patternIndex = static_cast<std::uint16_t>(30 + i);
            envelope->m_deformation.amount = 100;
            parts.push_back(std::move(envelope));
        }
        for (int i = 0; i < 2; ++i) {
            // The line break in the text makes each curved part lay out two lines.
            auto curved =
                GradientText("曲線に沿う\n二行目の文字", 100 + 500.0 * i, 1000, 450, 300, 140);
            curved->m_deformation.mode = 3;
            curved->m_deformation.patternIndex = static_cast<std::uint16_t>(4 + i);
            curved->m_deformation.amount = 100;
            parts.push_back(std::move(curved));
        }
    }
    std::vector<std::unique_ptr<CVexaTextParts>> parts;
};

void DeformedGradientCard(benchmark::State& state) {
    Card card;
    for (auto _ : state) {
        // The page is not cleared between iterations, so later rounds draw over the same six
        // texts.
        for (const auto& part : card.parts) {
            part->Draw(&card.dc, nullptr);
        }
    }
    state.counters["texts"] = static_cast<double>(card.parts.size());
}
BENCHMARK(DeformedGradientCard)->Unit(benchmark::kMillisecond);

} // namespace
