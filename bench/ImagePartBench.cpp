// A picture part holding a 4000 x 3000 photograph: rebuilding its adjusted picture with the
// default settings and making its first one, beside plain copies of the pixels; its first half
// transparent render on the screen (an A4 part at 96 dots an inch) and the repaint from its
// render cache, beside QPainter doing the same drawing straight.
#include "BenchBaseline.h"
#include "BenchPicture.h"
#include "BenchScreen.h"
#include "engine/PartParams.h"
#include "images/VxImageParts.h"

#include <benchmark/benchmark.h>
#include <cstring>

#include <QPainter>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// The photograph as a half transparent part on a landscape A4 area.
std::unique_ptr<CVxImageParts> PhotoPart() {
    auto part = std::make_unique<CVxImageParts>();
    const DPoint pts[2] = {{50, 50}, {2850, 2150}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    part->SetDib(MakeBenchPicture(kWidth, kHeight));
    part->transparency = 50;
    return part;
}

void BesidePainter(benchmark::State& state, Baseline& base) {
    const QImage photo = MakeBenchImage(kWidth, kHeight);
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    base.Report(state, [&] {
        QPainter painter(&screen);
        painter.setOpacity(0.5);
        painter.drawImage(QRect(19, 19, 1058, 794), photo);
    });
}

// Rebuilding the adjusted picture, as every change of an adjustment does: beside copying the
// photograph's pixels into a buffer already there.
void UpdateAdjustedImage(benchmark::State& state) {
    auto part = PhotoPart();
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { part->UpdateAdjustedImage(); });
    }
    const QImage photo = MakeBenchImage(kWidth, kHeight);
    QImage kept(kWidth, kHeight, QImage::Format_RGB888);
    kept.fill(0);
    base.Report(state, [&] {
        std::memcpy(kept.bits(), photo.constBits(), static_cast<size_t>(photo.sizeInBytes()));
        benchmark::DoNotOptimize(kept.bits());
    });
}
BENCHMARK(UpdateAdjustedImage)->Unit(benchmark::kMillisecond);

// The first adjusted picture of a photograph just set, which has no memory of its own yet:
// beside QImage copying the photograph into a new image.
void FirstAdjustedImage(benchmark::State& state) {
    auto part = PhotoPart();
    ImageAdjustSettings neutral = part->m_settings;
    neutral.toneCurveOn = 0;
    const ImageAdjustSettings untouched = part->m_settings;
    Baseline base;
    for (auto _ : state) {
        part->SetParam(kParamImageAdjust, &neutral, 0);
        base.Measure([&] { part->SetParam(kParamImageAdjust, &untouched, 0); });
    }
    const QImage photo = MakeBenchImage(kWidth, kHeight);
    base.Report(state, [&] {
        QImage copy = photo.copy();
        benchmark::DoNotOptimize(copy.bits());
    });
}
BENCHMARK(FirstAdjustedImage)->Unit(benchmark::kMillisecond);

void FirstTransparentRender(benchmark::State& state) {
    BenchScreen screen;
    auto part = PhotoPart();
    Baseline base;
    for (auto _ : state) {
        part->drawImage.ClearRenderCache();
        base.Measure([&] { part->Draw(&screen.dc, nullptr); });
    }
    BesidePainter(state, base);
}
BENCHMARK(FirstTransparentRender)->Unit(benchmark::kMillisecond);

void CachedRepaint(benchmark::State& state) {
    BenchScreen screen;
    auto part = PhotoPart();
    part->Draw(&screen.dc, nullptr);
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { part->Draw(&screen.dc, nullptr); });
    }
    BesidePainter(state, base);
}
BENCHMARK(CachedRepaint)->Unit(benchmark::kMillisecond);

} // namespace
