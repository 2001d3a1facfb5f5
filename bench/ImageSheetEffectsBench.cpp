// The image sheet opened on a 4000 x 3000 photograph. On 特殊効果, one change repaints the
// preview of the chosen effect from the sheet's 256-pixel copy; 適用 rebuilds the part's
// adjusted picture with the effect and repaints the part on an A4 screen.
#include "BenchApplication.h"
#include "BenchPicture.h"
#include "engine/PartParams.h"
#include "imageadjust/DibFilter.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/DibSheet.h"
#include "images/VxImageParts.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/UiDefs.h"
#include "resources/DibFilterPageTemplate.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kWatercolour = 3;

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

// 適用 with the effect chosen, then the part repainted on an A4 screen at 96 dots an inch.
void ApplyEffect(benchmark::State& state) {
    WithSheet(static_cast<int>(state.range(0)), [&](CDibSheet& sheet, CDibFilter&) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CDC display;
        display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&display, 860, 1180);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(96, 96);
        for (auto _ : state) {
            sheet.SendMessage(WM_COMMAND, ID_APPLY_NOW, 0);
            sheet.imagePart->Draw(&dc, nullptr);
        }
        dc.SelectObject(old);
    });
}
BENCHMARK(ApplyEffect)
    ->Arg(kWatercolour)
    ->Arg(8)
    ->Arg(2)
    ->Arg(13)
    ->ArgName("kind")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
}
