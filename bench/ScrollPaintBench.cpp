// Scrolling the block editor over a busy design: 20 wheel notches down a page of 2,000 figure
// parts at 400 %, each notch handed to the view as the desktop delivers it. Notch by notch, the
// window is painted after each as the event loop paints it; as a quick flick, the notches come
// one after another and the loop paints once they are handled. The flick's figures are the
// processor time it costs and the time from the last notch to the window painted.
#include "BenchApplication.h"
#include "document/DesignBuilder.h"
#include "engine/VxPartsList.h"
#include "platform/ui/CreateContext.h"
#include "print/SheetForm.h"
#include "shapes/VxFigParts.h"
#include "view/VexaroView.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kParts = 2000;
constexpr int kNotches = 20;

// A block editor at 400 % over a design of 2,000 small figures, 50 columns by 40 rows.
class BusyEditor {
public:
    BusyEditor() {
        CSheetForm form;
        form.kind = kFormKindPlain;
        form.width = 2100.0;
        form.height = 2970.0;
        m_design.NewDesign(form);
        m_design.document->m_bAutoDelete = FALSE;
        auto* view = new CVexaroView;
        CCreateContext context;
        context.m_pCurrentDoc = m_design.document.get();
        if (!view->Create(nullptr, nullptr, WS_VISIBLE | WS_CHILD, CRect(0, 0, 800, 600), nullptr,
                          1, &context)) {
            return; // a view deletes itself when its creation fails
        }
        m_view = view;
        m_view->OnInitialUpdate();
        CVxPartsList* block = m_view->GetCurrentBlock();
        for (int i = 0; i < kParts; ++i) {
            const double x = -1000.0 + 40.0 * (i % 50);
            const double y = -1400.0 + 70.0 * (i / 50);
            auto* part = new CVxFigParts;
            const DPoint pts[2] = {{x, y}, {x + 30.0, y + 50.0}};
            part->SetPoints(pts, 2);
            part->UpdateDrawPoints();
            block->AddPart(part);
        }
        m_view->SetZoomPreset(ID_ZOOM_PRESET_FIRST + 7);
        m_pointer = {400, 300};
        m_view->ClientToScreen(&m_pointer);
    }
    ~BusyEditor() {
        if (m_view) {
            m_view->DestroyWindow();
        }
    }
    BusyEditor(const BusyEditor&) = delete;
    BusyEditor& operator=(const BusyEditor&) = delete;

    CVexaroView* View() const { return m_view; }

    // Back at the top, painted whole.
    void Home() {
        m_view->ScrollTo(WM_VSCROLL, 0);
        m_view->Invalidate(TRUE);
        m_view->UpdateWindow();
    }
    void Notch() {
        m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                            MAKELPARAM(m_pointer.x, m_pointer.y));
    }

private:
    DesignFixture m_design;
    CVexaroView* m_view = nullptr;
    POINT m_pointer{};
};

void BM_TwentyWheelNotchesOver2000PartsAt400Percent(benchmark::State& state) {
    BusyEditor editor;
    if (!editor.View()) {
        state.SkipWithError("no view");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        editor.Home();
        state.ResumeTiming();
        for (int n = 0; n < kNotches; ++n) {
            editor.Notch();
            editor.View()->UpdateWindow();
        }
    }
}
BENCHMARK(BM_TwentyWheelNotchesOver2000PartsAt400Percent)->Unit(benchmark::kMillisecond);

void BM_FlickOfTwentyNotchesOver2000PartsAt400Percent(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BusyEditor editor;
    if (!editor.View()) {
        state.SkipWithError("no view");
        return;
    }
    double settle = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.Home();
        state.ResumeTiming();
        for (int n = 0; n < kNotches - 1; ++n) {
            editor.Notch();
        }
        const Clock::time_point last = Clock::now();
        editor.Notch();
        editor.View()->UpdateWindow();
        settle += std::chrono::duration<double, std::milli>(Clock::now() - last).count();
    }
    state.counters["settle_ms"] = benchmark::Counter(settle, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FlickOfTwentyNotchesOver2000PartsAt400Percent)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
