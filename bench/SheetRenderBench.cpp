// A full repaint of a sheet of 21 labels (three columns, seven rows; the lower three rows
// elliptic) with 30 turned rectangles on every label, as the sheet view draws it at 100 % and
// at 200 % zoom.
#include "LabelSheetDesign.h"
#include "document/HeadlessDocumentHost.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>

namespace {

// range(0) is the zoom in percent: 100 % shows the paper at 96 dpi.
void RepaintSheet(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeLabelSheet(doc);
    LabelSheetSite view(doc.GetPage(0));
    const int zoom = static_cast<int>(state.range(0));
    const int width = static_cast<int>(kLabelPaperWidth * 96 / 254 * zoom / 100);
    const int height = static_cast<int>(kLabelPaperHeight * 96 / 254 * zoom / 100);
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(static_cast<int>(kLabelPaperWidth), static_cast<int>(kLabelPaperHeight));
    dc.SetViewportExt(width, height);
    dc.SetViewportOrg(width / 2, height / 2);
    for (auto _ : state) {
        const int saved = dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        dc.RestoreDC(saved);
        doc.DrawSheet(&dc, &view);
    }
    dc.SelectObject(old);
    state.counters["cells"] = benchmark::Counter(21.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(RepaintSheet)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
