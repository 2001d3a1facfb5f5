// The offscreen render of a soft, half transparent figure the size of an A4 page on the screen
// (96 dots an inch): the first render, and the repaint from the render cache.
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "shapes/VxFigParts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

// A4 in world units (0.1 mm) and its screen size in pixels at 96 dpi, with a margin.
constexpr int kScreenWidth = 860;
constexpr int kScreenHeight = 1180;

struct Screen {
    Screen() {
        // The display's device context needs the application's screen.
        static int argc = 1;
        static char name[] = "bench_ShapeRender";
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

CVxFigParts SoftA4Figure() {
    CVxFigParts fig;
    const DPoint pts[2] = {{50, 50}, {2150, 3020}};
    fig.SetPoints(pts, 2);
    fig.UpdateDrawPoints();
    fig.m_kind = CVxFigParts::kEllipse;
    fig.m_fill.type = 1;
    fig.m_fill.colour1 = RGB(220, 60, 60);
    fig.transparency = 50;
    fig.edgeBlur = 30;
    return fig;
}

void FirstRender(benchmark::State& state) {
    Screen screen;
    CVxFigParts fig = SoftA4Figure();
    for (auto _ : state) {
        fig.drawImage.ClearRenderCache();
        fig.Draw(&screen.dc, nullptr);
    }
}
BENCHMARK(FirstRender)->Unit(benchmark::kMillisecond);

void CachedRepaint(benchmark::State& state) {
    Screen screen;
    CVxFigParts fig = SoftA4Figure();
    fig.Draw(&screen.dc, nullptr);
    for (auto _ : state) {
        fig.Draw(&screen.dc, nullptr);
    }
}
BENCHMARK(CachedRepaint)->Unit(benchmark::kMillisecond);

} // namespace
