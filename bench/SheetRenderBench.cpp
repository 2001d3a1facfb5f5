// A full repaint of a sheet of 21 labels (three columns, seven rows; the lower three rows
// elliptic) with 30 (or 100) turned rectangles on every label, as the sheet view draws it at
// 100 % and at 200 % zoom; beside it, the same drawing straight with QPainter into an image,
// each label clipped to its shape less its neighbours. A part draws its frame filled and
// outlined, its outline once more and the mark of its top edge: the baseline makes those calls.
// The figure beside it (rects_ms, ratio_rects) draws each part's frame outline alone, through a
// turned painter.
#include "BenchBaseline.h"
#include "LabelSheetDesign.h"
#include "PlainLabelSheet.h"
#include "document/HeadlessDocumentHost.h"
#include "document/SheetDrawSite.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <benchmark/benchmark.h>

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

} // namespace
