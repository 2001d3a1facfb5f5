// A full repaint of a sheet of 21 labels (three columns, seven rows; the lower three rows
// elliptic) with 30 (or 100) turned rectangles on every label, as the sheet view draws it at
// 100 % and at 200 % zoom; beside it, the same drawing straight with QPainter into an image,
// each label clipped to its shape less its neighbours. A part draws its frame filled and
// outlined, its outline once more and the mark of its top edge: the baseline makes those calls.
// The figure beside it (rects_ms, ratio_rects) draws each part's frame outline alone, through a
// turned painter.
// Sheets of 2,500 and 10,000 small labels (round or rectangular, touching or apart, a grid group
// or free labels) painted whole and printed as a page, beside a sheet of 100 such labels: the
// cost of a label should not grow with the labels around it (us_per_label beside
// base_us_per_label, the 100-label sheet's, and their ratio).
// A page in the middle of a sheet of 16 × 32 round labels of 297 mm, which shows four of them,
// beside the page of a sheet of just those four: the labels off the page should cost nothing.
// Labels that overlap on A4, painted and printed beside as many labels apart (ratio_apart):
// 10,000 labels of 10 mm 2 mm apart, each meeting about 120 others, and labels of 297 mm
// stacked 0.1 mm apart, 10,000 rectangular and 1,024 round, each meeting all the others.
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "LabelGridSheet.h"
#include "LabelSheetDesign.h"
#include "PlainLabelSheet.h"
#include "PrintedSheet.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetDrawSite.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <QtGui/QImage>

namespace {

// range(0) is the zoom in percent (100 % shows the paper at 96 dpi), range(1) the parts a label.
void RepaintSheet(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    const int partsPerLabel = static_cast<int>(state.range(1));
    MakeLabelSheet(doc, partsPerLabel);
    LabelSheetSite view(doc.GetPage(0));
    SheetCanvas canvas(static_cast<int>(state.range(0)));
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { canvas.Paint(doc, &view); });
    }
    const PlainSheet plain(canvas.width, partsPerLabel);
    QImage image(canvas.width, canvas.height, QImage::Format_RGB32);
    base.Report(state, [&] { plain.Repaint(image, PlainDrawing::Parts); });
    base.Report(
        state, [&] { plain.Repaint(image, PlainDrawing::Rects); }, 7, "rects");
    state.counters["cells"] = benchmark::Counter(21.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(RepaintSheet)
    ->Args({100, 30})
    ->Args({200, 30})
    ->Args({100, 100})
    ->Unit(benchmark::kMillisecond);

// range(0): labels a side; range(1): round; range(2): apart; range(3): free labels.
LabelGrid GridOf(const benchmark::State& state, int side) {
    return LabelGrid{side, state.range(1) != 0, state.range(2) != 0, state.range(3) != 0};
}

// The median processor time of a run beside the same run on the 100-label sheet, per label.
void ReportPerLabel(benchmark::State& state, const Baseline& run, int labels, double baseMs) {
    constexpr double kBaseLabels = 100;
    const double perLabel = run.MedianMs() * 1000 / labels;
    const double basePerLabel = baseMs * 1000 / kBaseLabels;
    state.counters["labels"] = labels;
    state.counters["us_per_label"] = perLabel;
    state.counters["base_us_per_label"] = basePerLabel;
    state.counters["ratio_per_label"] = basePerLabel > 0 ? perLabel / basePerLabel : 0;
}

// The processor time of work. The per-label figures are of the processor's time: on a machine
// shared with other work, the clock tells as much of that as of the sheet.
template <class F>
double CpuMs(F&& work) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

// The median processor time of runs times work, once to warm what it keeps.
template <class F>
double MedianMs(F&& work, int runs) {
    work();
    Baseline times;
    for (int i = 0; i < runs; ++i) {
        times.Record(CpuMs(work));
    }
    return times.MedianMs();
}

// A repaint of the whole sheet at 100 %, as the sheet view paints it again and again.
void RepaintLabelGrid(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    const int side = static_cast<int>(state.range(0));
    MakeLabelGridSheet(doc, GridOf(state, side));
    LabelSheetSite view(doc.GetPage(0));
    SheetCanvas canvas(100);
    Baseline run;
    for (auto _ : state) {
        run.Record(CpuMs([&] { canvas.Paint(doc, &view); }));
    }
    CVexaroDoc base;
    MakeLabelGridSheet(base, GridOf(state, 10));
    LabelSheetSite baseView(base.GetPage(0));
    const double baseMs = MedianMs([&] { canvas.Paint(base, &baseView); }, 5);
    ReportPerLabel(state, run, side * side, baseMs);
}

// The sheet printed as a page to a PDF file, straight (Config "PrintDirect" 1) or every label
// as a picture (0) at the resolution printing takes when none is set; range(4) is the setting.
void PrintLabelGrid(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeLabelGridSheet(doc, GridOf(state, side));
    BenchProfile profile;
    profile.Set("PrintDirect", static_cast<int>(state.range(4)));
    const QString pdf = profile.File("grid.pdf");
    Baseline run;
    for (auto _ : state) {
        run.Record(CpuMs([&] { PrintSheet(doc, pdf); }));
    }
    CVexaroDoc base;
    MakeLabelGridSheet(base, GridOf(state, 10));
    const double baseMs = MedianMs([&] { PrintSheet(base, pdf); }, 3);
    ReportPerLabel(state, run, side * side, baseMs);
}

// Labels a side, round, apart, free (and for printing, straight).
void GridCases(benchmark::internal::Benchmark* b, bool print) {
    for (int side : {50, 100}) {
        for (int round : {0, 1}) {
            for (int apart : {0, 1}) {
                for (int direct : {0, 1}) {
                    if (print || direct == 0) {
                        b->Args({side, round, apart, 0, direct});
                    }
                }
            }
        }
        for (int direct : {0, 1}) {
            if (print || direct == 0) {
                b->Args({side, 0, 0, 1, direct});
            }
        }
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(RepaintLabelGrid)->Apply([](benchmark::internal::Benchmark* b) { GridCases(b, false); });
BENCHMARK(PrintLabelGrid)->Apply([](benchmark::internal::Benchmark* b) { GridCases(b, true); });

// Round labels of 297 mm touching, columns × rows, on paper of the grid's size: the page printed
// at the paper's centre shows the four labels around it.
LabelGrid LargeRoundGrid(int columns, int rows) {
    LabelGrid grid;
    grid.side = columns;
    grid.rows = rows;
    grid.round = true;
    grid.size = 2970;
    grid.pitch = 2970;
    grid.paperOfGrid = true;
    return grid;
}

// A page of grid printed straight (direct 1) or as pictures, each iteration, beside a page of
// the grid beside; the row names the second figure name.
void PrintBeside(benchmark::State& state, int direct, const LabelGrid& grid,
                 const LabelGrid& beside, const std::string& name) {
    HeadlessDocumentHost host;
    BenchProfile profile;
    profile.Set("PrintDirect", direct);
    const QString pdf = profile.File("page.pdf");
    CVexaroDoc doc;
    MakeLabelGridSheet(doc, grid);
    Baseline run;
    for (auto _ : state) {
        run.Measure([&] { PrintSheet(doc, pdf); });
    }
    CVexaroDoc other;
    MakeLabelGridSheet(other, beside);
    run.Report(
        state, [&] { PrintSheet(other, pdf); }, 3, name);
}

// range(0): Config "PrintDirect".
void PrintPageOfLargeRoundGrid(benchmark::State& state) {
    PrintBeside(state, static_cast<int>(state.range(0)), LargeRoundGrid(16, 32),
                LargeRoundGrid(2, 2), "");
}
BENCHMARK(PrintPageOfLargeRoundGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0): 0 for labels of 10 mm 2 mm apart, 1 for labels of 297 mm stacked 0.1 mm apart;
// range(1): labels a side; range(2): round. The labels apart are the grid of as many, apart.
// Stacked round grids of two sizes show how the cost grows with the labels stacked.
// A smoke run (VX_BENCH_SMOKE) checks that the work runs: a sixteenth of the labels a side do.
int OverlappingSide(const benchmark::State& state) {
    const int side = static_cast<int>(state.range(1));
    return std::getenv("VX_BENCH_SMOKE") ? std::max(2, side / 16) : side;
}

LabelGrid OverlappingGrid(const benchmark::State& state) {
    LabelGrid grid;
    grid.side = OverlappingSide(state);
    grid.round = state.range(2) != 0;
    const bool stacked = state.range(0) != 0;
    grid.size = stacked ? 2970 : 100;
    grid.pitch = stacked ? 1 : 20;
    return grid;
}

LabelGrid ApartGrid(const benchmark::State& state) {
    return LabelGrid{OverlappingSide(state), state.range(2) != 0, true, false};
}

void RepaintOverlappingGrid(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeLabelGridSheet(doc, OverlappingGrid(state));
    LabelSheetSite view(doc.GetPage(0));
    SheetCanvas canvas(100);
    Baseline run;
    for (auto _ : state) {
        run.Measure([&] { canvas.Paint(doc, &view); });
    }
    CVexaroDoc apart;
    MakeLabelGridSheet(apart, ApartGrid(state));
    LabelSheetSite apartView(apart.GetPage(0));
    canvas.Paint(apart, &apartView);
    run.Report(
        state, [&] { canvas.Paint(apart, &apartView); }, 3, "apart");
}

// range(3): Config "PrintDirect".
void PrintOverlappingGrid(benchmark::State& state) {
    PrintBeside(state, static_cast<int>(state.range(3)), OverlappingGrid(state), ApartGrid(state),
                "apart");
}

void OverlappingCases(benchmark::internal::Benchmark* b, bool print) {
    const std::vector<std::vector<int64_t>> grids = {
        {0, 100, 1}, {0, 100, 0}, {1, 100, 0}, {1, 16, 1}, {1, 32, 1}};
    for (const std::vector<int64_t>& grid : grids) {
        // As pictures every stacked label is a picture of a page: its cost is what it draws.
        for (int direct : {1, 0}) {
            if (direct == 1 || (print && grid[0] == 0)) {
                std::vector<int64_t> args = grid;
                args.push_back(direct);
                b->Args(args);
            }
        }
    }
    b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(RepaintOverlappingGrid)->Apply([](benchmark::internal::Benchmark* b) {
    OverlappingCases(b, false);
});
BENCHMARK(PrintOverlappingGrid)->Apply([](benchmark::internal::Benchmark* b) {
    OverlappingCases(b, true);
});

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
