// Scrolling the block editor over a busy design: 20 wheel notches down a page of 2,000 figure
// parts at 400 %, each notch handed to the view as the desktop delivers it and the window
// painted after it as the event loop paints it.
#include "BenchApplication.h"
#include "document/DesignBuilder.h"
#include "engine/VxPartsList.h"
#include "platform/ui/CreateContext.h"
#include "print/SheetForm.h"
#include "shapes/VxFigParts.h"
#include "view/VexaroView.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kParts = 2000;
constexpr int kNotches = 20;

void BM_TwentyWheelNotchesOver2000PartsAt400Percent(benchmark::State& state) {
    CSheetForm form;
    form.kind = kFormKindPlain;
    form.width = 2100.0;
    form.height = 2970.0;
    DesignFixture design;
    design.NewDesign(form);
    design.document->m_bAutoDelete = FALSE;
    auto* view = new CVexaroView;
    CCreateContext context;
    context.m_pCurrentDoc = design.document.get();
    if (!view->Create(nullptr, nullptr, WS_VISIBLE | WS_CHILD, CRect(0, 0, 800, 600), nullptr, 1,
                      &context)) {
        state.SkipWithError("no view");
        return;
    }
    view->OnInitialUpdate();
    CVxPartsList* block = view->GetCurrentBlock();
    // 50 columns by 40 rows of small figures over the page.
    for (int i = 0; i < kParts; ++i) {
        const double x = -1000.0 + 40.0 * (i % 50);
        const double y = -1400.0 + 70.0 * (i / 50);
        auto* part = new CVxFigParts;
        const DPoint pts[2] = {{x, y}, {x + 30.0, y + 50.0}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        block->AddPart(part);
    }
    view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 7);
    POINT at{400, 300};
    view->ClientToScreen(&at);
    for (auto _ : state) {
        state.PauseTiming();
        view->ScrollTo(WM_VSCROLL, 0);
        view->Invalidate(TRUE);
        view->UpdateWindow();
        state.ResumeTiming();
        for (int n = 0; n < kNotches; ++n) {
            view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                              MAKELPARAM(at.x, at.y));
            view->UpdateWindow();
        }
    }
    view->DestroyWindow();
}
BENCHMARK(BM_TwentyWheelNotchesOver2000PartsAt400Percent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
