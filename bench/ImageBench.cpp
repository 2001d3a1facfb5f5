// Speed of the picture operations on a 4000 x 3000 photograph-sized image, each beside a copy of
// the same bytes with memcpy.
#include "BenchBaseline.h"
#include "BenchPicture.h"
#include "images/DIB.h"
#include "images/DibUtil.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Each benchmark attaches one new picture to a CDIB and hands its operation as a callback to
// BesideMemcpy, which measures it in the benchmark loop and then reports it against the copy. The
// picture is made once, before the loop, so its making is not timed and all iterations share one
// CDIB.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Times op on the picture at every iteration, and a memcpy of the picture's bytes beside it.
void BesideMemcpy(benchmark::State& state, CDIB& dib, const std::function<void()>& op) {
    Baseline base;
    for (auto _ : state) {
        base.Measure(op);
    }
    // 4000 * 3 * 3000 gives 36,000,000 bytes; a row of 12,000 is a multiple of four, so a 24-bit
    // DIB has no row padding to add.
    const size_t bytes = static_cast<size_t>(kWidth) * 3 * kHeight;
    // Filling both buffers touches their memory before the copy is timed.
    std::vector<BYTE> from(bytes, 1), to(bytes, 2);
    base.Report(state, [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    });
    benchmark::DoNotOptimize(dib.GetHandle());
}

HGLOBAL MakePicture() {
    return MakeBenchPicture(kWidth, kHeight);
}

void BM_AdjustColors(benchmark::State& state) {
    CDIB dib;
    dib.Attach(MakePicture());
    BesideMemcpy(state, dib, [&] { dib.AdjustColors(30, 10, 1.4, TRUE, 20, FALSE, nullptr); });
}
BENCHMARK(BM_AdjustColors)->Unit(benchmark::kMillisecond);

void BM_Blur(benchmark::State& state) {
    CDIB dib;
    dib.Attach(MakePicture());
    BesideMemcpy(state, dib, [&] { dib.Blur(static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_Blur)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Resample(benchmark::State& state) {
    CDIB dib;
    dib.Attach(MakePicture());
    BesideMemcpy(state, dib, [&] {
        // The call hands back a block to free, so the release sits inside the measured operation
        // and counts towards its time.
        HGLOBAL h = ResampleDib(dib.GetHandle(), 1600, 1200);
        benchmark::DoNotOptimize(h);
        GlobalFree(h);
    });
}
BENCHMARK(BM_Resample)->Unit(benchmark::kMillisecond);

void BM_OilPaint(benchmark::State& state) {
    CDIB dib;
    dib.Attach(MakePicture());
    BesideMemcpy(state, dib, [&] { dib.OilPaint(); });
}
BENCHMARK(BM_OilPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Kuwahara(benchmark::State& state) {
    CDIB dib;
    dib.Attach(MakePicture());
    BesideMemcpy(state, dib, [&] { dib.Kuwahara(3); });
}
BENCHMARK(BM_Kuwahara)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
