// Art text into an A4 page held in memory at 300 dpi: a 20-character text extruded in 3-D,
// along a path and in an envelope, as a card's heading draws it.
#include "BenchA4Page.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "texteffects/ArtShared.h"
#include "texteffects/VxArtTextParts.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

// Measures the drawing of one art text part, styled by Heading and then drawn repeatedly onto the
// same page. Heading takes the page's device context to measure the text, so the page must be made
// first, and the part is built before the timed loop. What the loops time is therefore Draw alone.
constexpr double kDotsPerInch = 300.0;

using Page = BenchA4Page;

std::unique_ptr<CVxArtTextParts> Heading(CDC& dc, bool envelope, int shape) {
    auto part = std::make_unique<CVxArtTextParts>();
    part->m_envelopeMode = envelope;
    part->m_scale = kDotsPerInch;
    ArtTextStyle& s = part->m_style;
    s = MakeArtTextStyle();
    s.shapeIndex = static_cast<std::uint16_t>(shape);
    std::strcpy(s.faceName, CArtShared::kFallbackFace);
    const CString text = SJ("立体文字の見出しを二十文字で描く見本です");
    std::memcpy(s.text, static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()));
    // textLength counts bytes and charCount counts characters, so double-byte text gives different
    // numbers. CountChars reads the style's own text field, which is why the copy comes first.
    s.textLength = static_cast<std::uint16_t>(text.GetLength());
    s.charCount = static_cast<std::uint16_t>(CArtShared::CountChars(s.text));
    s.size = 360;
    s.fillKind = 1;
    s.fillColour = RGB(250, 200, 40);
    s.outlineKind = 1;
    s.outlineWidth = 2;
    s.extrusionOn = 1;
    s.depth = 120;
    s.tiltX = 20;
    s.tiltY = -25;
    s.sideColour = RGB(230, 110, 10);
    // Measuring and applying depend on the finished style, so they follow the last style field;
    // the points are set before InitNewPart.
    part->Remeasure(&dc);
    part->ApplyStyle(&dc, FALSE);
    const DPoint corner[2] = {{200, 400}, {201, 401}};
    part->SetPoints(corner, 2);
    part->InitNewPart();
    return part;
}

void ExtrudedPathText(benchmark::State& state) {
    Page page;
    auto part = Heading(page.dc, false, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        part->Draw(&page.dc, nullptr);
    }
}
// The argument becomes the shape index, giving one row for shape 0 and one for shape 5.
BENCHMARK(ExtrudedPathText)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void ExtrudedEnvelopeText(benchmark::State& state) {
    Page page;
    auto part = Heading(page.dc, true, 9);
    for (auto _ : state) {
        part->Draw(&page.dc, nullptr);
    }
}
BENCHMARK(ExtrudedEnvelopeText)->Unit(benchmark::kMillisecond);

} // namespace
