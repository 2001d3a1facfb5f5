// What a click and a selection cost on a crowded label: hit-testing a point and a rubber band
// against a list of 10,000 parts, and the box around all of them.
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kParts = 10000;

// Frames on a 100 x 100 grid, every third one turned.
void Fill(CVxPartsList& list) {
    for (int i = 0; i < kParts; ++i) {
        auto* part = new CVxRectParts;
        const double x = (i % 100) * 60.0 - 3000.0;
        const double y = (i / 100) * 60.0 - 3000.0;
        const DPoint pts[2] = {{x, y}, {x + 40.0, y + 25.0}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        if (i % 3 == 0) {
            part->SetAngle(30.0);
        }
        list.AddPart(part);
    }
}

void BM_HitTestParts(benchmark::State& state) {
    CVxPartsList list;
    Fill(list);
    CVxEventDefine env;
    // Near the back of the list (the first part added), so nearly every part is tried.
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.HitTestParts(-2990.0, -2990.0, &env));
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_HitTestParts)->Unit(benchmark::kMillisecond);

void BM_SelectRect(benchmark::State& state) {
    CVxPartsList list;
    Fill(list);
    CVxEventDefine env;
    const DRect band{-1000.0, -1000.0, 1000.0, 1000.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.SelectRect(band, 0, &env));
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SelectRect)->Unit(benchmark::kMillisecond);

void BM_SelectionBounds(benchmark::State& state) {
    CVxPartsList list;
    Fill(list);
    for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
        list.Select(list.GetParts().GetNext(pos), 0);
    }
    DRect bounds;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.GetSelectionBounds(&bounds));
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SelectionBounds)->Unit(benchmark::kMillisecond);

} // namespace
