// Speed of the gradient bitmap at its largest side, 512 x 512, for every kind, beside a
// three-stop linear gradient filled by QPainter over an image of that size.
#include "BenchBaseline.h"
#include "engine/GradientBitmap.h"

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace {

void BM_GradientBitmap(benchmark::State& state) {
    GradientAttr g;
    g.kind = static_cast<std::int32_t>(state.range(0));
    g.resolution = 512;
    g.angle = 30.0;
    g.centre = {40.0, 55.0};
    g.stopCount = 3;
    g.positions[1] = 50;
    g.positions[2] = 100;
    g.colours[1] = RGB(250, 220, 60);
    g.colours[2] = RGB(30, 60, 190);
    g.parameterA = 100;
    g.parameterB = 40;
    const GradientBitmap bitmap(g, 1.0);
    const DRect box{0.0, 0.0, 1000.0, 1000.0};
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            HGLOBAL h = bitmap.Make(box, box, 20.0, {500.0, 500.0});
            benchmark::DoNotOptimize(h);
            GlobalFree(h);
        });
    }
    QImage plain(512, 512, QImage::Format_RGB888);
    QLinearGradient linear(0, 0, 512, 300);
    linear.setColorAt(0, Qt::black);
    linear.setColorAt(0.5, QColor(250, 220, 60));
    linear.setColorAt(1, QColor(30, 60, 190));
    base.Report(state, [&] {
        QPainter p(&plain);
        p.fillRect(plain.rect(), linear);
    });
    state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_GradientBitmap)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

// The stop lookup is rebuilt for every bitmap; with eight stops and ten repeats it is the
// most it ever does.
void BM_GradientSetUp(benchmark::State& state) {
    GradientAttr g;
    g.stopCount = 8;
    for (int s = 0; s < 8; ++s) {
        g.positions[s] = s * 14;
    }
    g.repeat = 10;
    for (auto _ : state) {
        const GradientBitmap bitmap(g, 2.2);
        benchmark::DoNotOptimize(bitmap.StopLookup());
    }
}
BENCHMARK(BM_GradientSetUp);

} // namespace
