// Copy and paste of 500 selected figure parts through the clipboard's private format (target:
// under 100 ms for both): the archive written, handed to the clipboard, taken back, read into
// new parts and put in front of a block. The baseline copies the same number of bytes with
// memcpy, as the least any copy through the clipboard costs.
#include "BenchBaseline.h"
#include "engine/VxPartsList.h"
#include "platform/ui/Clipboard.h"
#include "shapes/VxFigParts.h"
#include "view/PartsClipboard.h"

#include <cstring>
#include <vector>

#include <QGuiApplication>

namespace {

constexpr int kParts = 500;

void CopyAndPaste500Parts(benchmark::State& state) {
    // The clipboard needs the application.
    static int argc = 1;
    static char name[] = "bench_Clipboard";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    const UINT format = RegisterClipboardFormat("Zelnar5VantoraParts");
    CVxPartsList source;
    for (int i = 0; i < kParts; ++i) {
        auto* part = new CVxFigParts;
        const DPoint pts[2] = {{i * 10.0, i * 5.0}, {i * 10.0 + 300.0, i * 5.0 + 200.0}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        source.AddPart(part);
        source.Select(part, 0);
    }
    std::vector<CVxParts*> selected;
    for (POSITION pos = source.GetSelection().GetTailPosition(); pos != nullptr;) {
        selected.push_back(source.GetSelection().GetPrev(pos));
    }
    size_t bytes = 0;
    Baseline baseline;
    for (auto _ : state) {
        baseline.Measure([&] {
            HGLOBAL block = WriteClipboardParts(selected);
            bytes = GlobalSize(block);
            OpenClipboard(nullptr);
            SetClipboardData(format, block);
            CloseClipboard();
            OpenClipboard(nullptr);
            auto parts = ReadClipboardParts(GetClipboardData(format), nullptr);
            CloseClipboard();
            CVxPartsList target;
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                CVxParts* part = it->release();
                target.AddPart(part);
                part->MoveBy(30.0, -30.0);
            }
            benchmark::DoNotOptimize(target.GetParts().GetCount());
        });
    }
    std::vector<char> from(bytes, 'x');
    std::vector<char> to(bytes);
    baseline.Report(state, [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    });
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK(CopyAndPaste500Parts)->Unit(benchmark::kMillisecond)->UseRealTime();
