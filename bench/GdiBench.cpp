// Drawing speed of the device context: polygons filled and stroked into an A4 page at 300 dpi,
// beside the same polygons drawn by QPainter into an image.
#include "BenchBaseline.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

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
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            for (size_t i = 0; i < polygons.size(); ++i) {
                page.dc.SelectObject(i % 2 ? &thin : &wide);
                page.dc.SelectObject(i % 3 ? &solid : &hatch);
                page.dc.Polygon(polygons[i].data(), static_cast<int>(polygons[i].size()));
            }
            benchmark::DoNotOptimize(page.dc.GetPixel(0, 0));
        });
    }
    page.dc.SelectStockObject(BLACK_PEN);
    page.dc.SelectStockObject(WHITE_BRUSH);
    QImage plain(kPageWidth, kPageHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    std::vector<QPolygon> qpolygons;
    for (const auto& poly : polygons) {
        QPolygon q;
        for (const POINT& p : poly) {
            q << QPoint(p.x, p.y);
        }
        qpolygons.push_back(q);
    }
    const QPen qthin(Qt::black, 0);
    const QPen qwide(QColor(200, 0, 0), 5);
    const QBrush qsolid(QColor(30, 120, 220));
    const QBrush qhatch(QColor(0, 128, 0), Qt::DiagCrossPattern);
    base.Report(state, [&] {
        QPainter p(&plain);
        for (size_t i = 0; i < qpolygons.size(); ++i) {
            p.setPen(i % 2 ? qthin : qwide);
            p.setBrush(i % 3 ? qsolid : qhatch);
            p.drawPolygon(qpolygons[i], Qt::OddEvenFill);
        }
    });
    state.SetItemsProcessed(state.iterations() * kPolygons);
}
BENCHMARK(FillAndStrokePolygons)->Unit(benchmark::kMillisecond);

} // namespace
