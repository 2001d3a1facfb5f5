// A picture part holding a 4000 x 3000 photograph: rebuilding its adjusted picture with the
// default settings, its first half transparent render on the screen (an A4 part at 96 dots an
// inch) and the repaint from its render cache, each beside QPainter doing the same drawing
// straight.
#include "BenchBaseline.h"
#include "images/DibUtil.h"
#include "images/VxImageParts.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kScreenWidth = 860;
constexpr int kScreenHeight = 1180;

struct Screen {
    Screen() {
        static int argc = 1;
        static char name[] = "bench_ImagePart";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
        dc.CreateCompatibleDC(nullptr);
        CDC display;
        display.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&display, kScreenWidth, kScreenHeight);
        old = dc.SelectObject(&bitmap);
        // 254 world units an inch onto 96 pixels an inch.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(96, 96);
    }
    ~Screen() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

HGLOBAL MakePhoto() {
    HGLOBAL h = AllocDib(kWidth, kHeight, 24);
    DibLock lock(h);
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = DibRow(lock.header(), y);
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = static_cast<BYTE>(x * 7 + y);
            row[3 * x + 1] = static_cast<BYTE>(x ^ y);
            row[3 * x + 2] = static_cast<BYTE>(y * 3 - x);
        }
    }
    return h;
}

QImage PhotoImage() {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = static_cast<uchar>(y * 3 - x);
            row[3 * x + 1] = static_cast<uchar>(x ^ y);
            row[3 * x + 2] = static_cast<uchar>(x * 7 + y);
        }
    }
    return image;
}

// The photograph as a half transparent part on a landscape A4 area.
std::unique_ptr<CVxImageParts> PhotoPart() {
    auto part = std::make_unique<CVxImageParts>();
    const DPoint pts[2] = {{50, 50}, {2850, 2150}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    part->SetDib(MakePhoto());
    part->transparency = 50;
    return part;
}

void BesidePainter(benchmark::State& state, Baseline& base) {
    const QImage photo = PhotoImage();
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    base.Report(state, [&] {
        QPainter painter(&screen);
        painter.setOpacity(0.5);
        painter.drawImage(QRect(19, 19, 1058, 794), photo);
    });
}

void UpdateAdjustedImage(benchmark::State& state) {
    auto part = PhotoPart();
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { part->UpdateAdjustedImage(); });
    }
    const QImage photo = PhotoImage();
    base.Report(state, [&] {
        QImage copy = photo.copy();
        benchmark::DoNotOptimize(copy.bits());
    });
}
BENCHMARK(UpdateAdjustedImage)->Unit(benchmark::kMillisecond);

void FirstTransparentRender(benchmark::State& state) {
    Screen screen;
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
    Screen screen;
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
