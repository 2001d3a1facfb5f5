// The geometry every part runs on each redraw and hit test: bounding boxes and turns of outline
// point arrays, in place and without allocation.
#include "engine/Geometry.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<DPoint> Outline(size_t n) {
    std::vector<DPoint> pts(n);
    for (size_t i = 0; i < n; ++i) {
        pts[i] = {static_cast<double>(i % 97) - 48.0, static_cast<double>(i % 89) * 1.5};
    }
    return pts;
}

void BM_GetPointsBoundingBox(benchmark::State& state) {
    const std::vector<DPoint> pts = Outline(static_cast<size_t>(state.range(0)));
    DRect box;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GetPointsBoundingBox(&box, pts.data(), static_cast<int>(pts.size())));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GetPointsBoundingBox)->Arg(4)->Arg(64)->Arg(4096);

void BM_RotatePoints(benchmark::State& state) {
    std::vector<DPoint> pts = Outline(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        RotatePoints(0.01, 3.0, -2.0, pts.data(), static_cast<int>(pts.size()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RotatePoints)->Arg(4)->Arg(64)->Arg(4096);

} // namespace
