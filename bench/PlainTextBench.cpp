// The plain text part's layout: measuring and reflowing a full 8,192-byte edit buffer, and
// fitting 2,000 bytes of text to a scaled frame (the size search measures again and again).
#include "platform/base/CodePage.h"
#include "platform/gdi/CDC.h"
#include "text/VxTextParts.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

#include <QGuiApplication>

namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "bench_PlainText";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// A horizontal part of the given bytes of Japanese text with a hard break every 300 bytes.
void Fill(CVxTextParts& part, std::size_t bytes) {
    TextLayoutSettings s;
    s.direction = 1;
    part.SetLayoutSettings(nullptr, s);
    part.SetFrameRect(0, 0, 1800, 100);
    part.UpdateDrawPoints();
    const std::string sample = cp932::FromUtf8("日本語の文章、「かぎ括弧」と句読点。abc ");
    std::string text;
    while (text.size() + sample.size() < bytes) {
        text += sample;
        if (text.size() % 300 < sample.size()) {
            text += '\n';
        }
    }
    text.resize(bytes, 'x');
    part.OpenEditBuffer();
    TextEditBuffer& b = *part.GetEditBuffer();
    b.byteCount = static_cast<std::uint16_t>(text.size());
    b.styleCount = 1;
    CharStyle style;
    std::strcpy(style.faceName, cp932::FromUtf8("ＭＳ 明朝").c_str());
    style.size = 100;
    style.letterFillType = 1;
    b.styles[0] = style;
    std::memcpy(b.text, text.data(), text.size());
    part.CloseEditBuffer();
}

void MeasureAndReflowFullBuffer(benchmark::State& state) {
    App();
    CDC dc;
    dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CVxTextParts part;
    Fill(part, TextEditBuffer::kMaxBytes);
    part.OpenEditBuffer();
    for (auto _ : state) {
        part.MeasureText(&dc);
        benchmark::DoNotOptimize(part.Reflow(0));
    }
    part.CloseEditBuffer();
}
BENCHMARK(MeasureAndReflowFullBuffer)->Unit(benchmark::kMillisecond);

void FitTwoThousandBytes(benchmark::State& state) {
    App();
    CDC dc;
    dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        CVxTextParts part;
        Fill(part, 2000);
        part.OpenEditBuffer();
        part.MeasureText(&dc);
        part.Reflow(0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(part.ScaleText(&dc, 0.7, 0.7));
        part.CloseEditBuffer();
    }
}
BENCHMARK(FitTwoThousandBytes)->Unit(benchmark::kMillisecond);

} // namespace
