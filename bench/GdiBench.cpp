// Drawing speed of the device context: polygons filled and stroked into an A4 page at 300 dpi.
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr int kPolygons = 10000;

struct Page {
    Page() {
        dc.CreateCompatibleDC(nullptr);
        CDC screen;
        screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
        old = dc.SelectObject(&bitmap);
    }
    ~Page() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Polygons of 3 to 12 points, each within a 300-pixel box somewhere on the page.
std::vector<std::vector<POINT>> MakePolygons() {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> x(0, kPageWidth - 300), y(0, kPageHeight - 300);
    std::uniform_int_distribution<int> offset(0, 300), count(3, 12);
    std::vector<std::vector<POINT>> polygons(kPolygons);
    for (auto& poly : polygons) {
        const int ox = x(random), oy = y(random);
        poly.resize(static_cast<size_t>(count(random)));
        for (POINT& p : poly) {
            p = POINT{ox + offset(random), oy + offset(random)};
        }
    }
    return polygons;
}

void FillAndStrokePolygons(benchmark::State& state) {
    Page page;
    const auto polygons = MakePolygons();
    CPen thin(PS_SOLID, 0, RGB(0, 0, 0));
    CPen wide(PS_SOLID, 5, RGB(200, 0, 0));
    CBrush solid(RGB(30, 120, 220));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 0));
    for (auto _ : state) {
        for (size_t i = 0; i < polygons.size(); ++i) {
            page.dc.SelectObject(i % 2 ? &thin : &wide);
            page.dc.SelectObject(i % 3 ? &solid : &hatch);
            page.dc.Polygon(polygons[i].data(), static_cast<int>(polygons[i].size()));
        }
        benchmark::DoNotOptimize(page.dc.GetPixel(0, 0));
    }
    page.dc.SelectStockObject(BLACK_PEN);
    page.dc.SelectStockObject(WHITE_BRUSH);
    state.SetItemsProcessed(state.iterations() * kPolygons);
}
BENCHMARK(FillAndStrokePolygons)->Unit(benchmark::kMillisecond);

} // namespace
