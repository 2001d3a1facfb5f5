// The offscreen render of a soft, half transparent figure the size of an A4 page on the screen
// (96 dots an inch): the first render, and the repaint from the render cache.
#include "BenchScreen.h"
#include "shapes/VxFigParts.h"

#include <benchmark/benchmark.h>

namespace {

CVxFigParts SoftA4Figure() {
    CVxFigParts fig;
    const DPoint pts[2] = {{50, 50}, {2150, 3020}};
    fig.SetPoints(pts, 2);
    fig.UpdateDrawPoints();
    fig.m_kind = CVxFigParts::kEllipse;
    fig.m_fill.type = 1;
    fig.m_fill.colour1 = RGB(220, 60, 60);
    fig.transparency = 50;
    fig.edgeBlur = 30;
    return fig;
}

void FirstRender(benchmark::State& state) {
    BenchScreen screen;
    CVxFigParts fig = SoftA4Figure();
    for (auto _ : state) {
        fig.drawImage.ClearRenderCache();
        fig.Draw(&screen.dc, nullptr);
    }
}
BENCHMARK(FirstRender)->Unit(benchmark::kMillisecond);

void CachedRepaint(benchmark::State& state) {
    BenchScreen screen;
    CVxFigParts fig = SoftA4Figure();
    fig.Draw(&screen.dc, nullptr);
    for (auto _ : state) {
        fig.Draw(&screen.dc, nullptr);
    }
}
BENCHMARK(CachedRepaint)->Unit(benchmark::kMillisecond);

} // namespace
