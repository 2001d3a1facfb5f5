// The image sheet opened on a 4000 x 3000 photograph. On 特殊効果, one change repaints the
// preview of the chosen effect from the sheet's 256-pixel copy; 適用 rebuilds the part's
// adjusted picture with the effect and repaints the part on an A4 screen, timed for the first
// 適用 of a sheet, whose blocks are new memory, and for those after it; and the work block of a
// sheet closed at once.
#include "BenchApplication.h"
#include "BenchPicture.h"
#include "engine/PartParams.h"
#include "imageadjust/DibFilter.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/FilterWorkScope.h"
#include "images/VxImageParts.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/UiDefs.h"
#include "resources/DibFilterPageTemplate.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kWatercolour = 3;
constexpr int kZoom = 8;

// The type-0 sheet on the photograph's part, its 特殊効果 page showing kind; run works while
// the sheet is open.
void WithSheet(int kind, const std::function<void(CDibSheet&, CDibFilter&)>& run) {
    DibPageKinds kinds;
    CVxImageParts part;
    const DPoint corners[2] = {{50, 50}, {2850, 2150}};
    part.SetPoints(corners, 2);
    part.UpdateDrawPoints();
    part.SetDib(MakeBenchPicture(kWidth, kHeight));
    CDibSheet sheet("イメージ", 0);
    part.GetParam(kParamImageAdjust, &sheet.workSettings, 0);
    // The values the page stores when the effect is chosen.
    const FilterKindInfo& info = CDibFilter::KindTable()[kind];
    ImageAdjustSettings& s = sheet.workSettings;
    s.filterKind = kind;
    s.filterLevel = info.levelOnChoice >= 0 ? info.levelOnChoice : s.filterLevel;
    s.filterTransparency =
        info.transparencyOnChoice >= 0 ? info.transparencyOnChoice : s.filterTransparency;
    sheet.sourceImage = part.GetDib();
    sheet.imagePart = &part;
    auto* page = dynamic_cast<CDibFilter*>(sheet.Page(DibPage::filter));
    CPropertySheet::Answerer old = CPropertySheet::SetAnswerer([&](CPropertySheet& s) {
        s.SetActivePage(page);
        run(sheet, *page);
        return static_cast<INT_PTR>(IDCANCEL);
    });
    sheet.DoModal();
    CPropertySheet::SetAnswerer(old);
}

// A memory canvas the size of the page's preview control.
struct PreviewCanvas {
    explicit PreviewCanvas(CWnd& page) {
        page.GetDlgItem(IDC_FILTER_PREVIEW)->GetClientRect(&area);
        dc.CreateCompatibleDC(nullptr);
        CDC display;
        display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&display, area.Width(), area.Height());
        old = dc.SelectObject(&bitmap);
    }
    ~PreviewCanvas() { dc.SelectObject(old); }
    CRect area;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// A change of the transparency, then the repaint it causes.
void FilterPreviewChange(benchmark::State& state) {
    WithSheet(static_cast<int>(state.range(0)), [&](CDibSheet& sheet, CDibFilter& page) {
        PreviewCanvas canvas(page);
        page.DrawPreview(canvas.dc, canvas.area);
        int turn = 0;
        for (auto _ : state) {
            sheet.workSettings.filterTransparency = 40 + (turn++ % 2);
            page.DrawPreview(canvas.dc, canvas.area);
        }
    });
}
BENCHMARK(FilterPreviewChange)
    ->Arg(kWatercolour)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// An A4 screen at 96 dots an inch.
struct ScreenCanvas {
    ScreenCanvas() {
        dc.CreateCompatibleDC(nullptr);
        CDC display;
        display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&display, 860, 1180);
        old = dc.SelectObject(&bitmap);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(96, 96);
    }
    ~ScreenCanvas() { dc.SelectObject(old); }
    ScreenCanvas(const ScreenCanvas&) = delete;
    ScreenCanvas& operator=(const ScreenCanvas&) = delete;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// 適用 with the effect chosen, then the part repainted on the screen.
void ApplyAndRepaint(CDibSheet& sheet, ScreenCanvas& screen) {
    sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
    sheet.imagePart->Draw(&screen.dc, nullptr);
}

// Every 適用 after the first on one sheet.
void ApplyEffect(benchmark::State& state) {
    WithSheet(static_cast<int>(state.range(0)), [&](CDibSheet& sheet, CDibFilter&) {
        ScreenCanvas screen;
        for (auto _ : state) {
            ApplyAndRepaint(sheet, screen);
        }
    });
}
BENCHMARK(ApplyEffect)
    ->Arg(kWatercolour)
    ->Arg(kZoom)
    ->Arg(2)
    ->Arg(13)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first 適用 of a sheet just opened on a part just made: only that 適用 and its repaint
// are timed, the part, the photograph and the sheet are new each time.
void FirstApplyEffect(benchmark::State& state) {
    for (auto _ : state) {
        WithSheet(static_cast<int>(state.range(0)), [&](CDibSheet& sheet, CDibFilter&) {
            ScreenCanvas screen;
            const auto start = std::chrono::steady_clock::now();
            ApplyAndRepaint(sheet, screen);
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        });
    }
}
BENCHMARK(FirstApplyEffect)
    ->Arg(kWatercolour)
    ->Arg(kZoom)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The work block of a sheet closed as soon as it opened: begun for the photograph's first 適用
// and let go at once. Only the block's scope is timed, not the sheet.
void WorkBlockEndedAtOnce(benchmark::State& state) {
    CDIB photograph;
    photograph.Attach(MakeBenchPicture(kWidth, kHeight));
    for (auto _ : state) {
        const FilterWorkScope sheet(&photograph);
    }
}
BENCHMARK(WorkBlockEndedAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
}
