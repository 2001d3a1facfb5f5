// Stroking speed of the drawing context: 10,000 dashed polylines on an A4 page at 300 dpi,
// thin ones with the device's styled pens and wide ones through the dash engine; beside them the
// same dashed polylines stroked by QPainter into an image.
#include "BenchBaseline.h"
#include "engine/FDC.h"
#include "platform/gdi/CBitmap.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// A4 in world units (0.1 mm) and in pixels at 300 dpi.
constexpr int kPageWorldWidth = 2100;
constexpr int kPageWorldHeight = 2970;
constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr int kPolylines = 10000;

struct Page {
    Page() {
        dc.CreateCompatibleDC(nullptr);
        CDC screen;
        screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        bitmap.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
        old = dc.SelectObject(&bitmap);
        // 254 world units an inch onto 300 pixels an inch.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(254, 254);
        dc.SetViewportExt(300, 300);
    }
    ~Page() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Polylines of 3 to 12 points, each within a 30 mm box somewhere on the page.
std::vector<std::vector<DPoint>> MakePolylines() {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, kPageWorldWidth - 300);
    std::uniform_real_distribution<double> y(0, kPageWorldHeight - 300);
    std::uniform_real_distribution<double> offset(0, 300);
    std::uniform_int_distribution<int> count(3, 12);
    std::vector<std::vector<DPoint>> polylines(kPolylines);
    for (auto& line : polylines) {
        const double ox = x(random);
        const double oy = y(random);
        line.resize(static_cast<size_t>(count(random)));
        for (DPoint& p : line) {
            p = {ox + offset(random), oy + offset(random)};
        }
    }
    return polylines;
}

void StrokeDashedPolylines(benchmark::State& state, double width) {
    Page page;
    const auto polylines = MakePolylines();
    CFDC fdc(page.dc.m_hDC);
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            for (size_t i = 0; i < polylines.size(); ++i) {
                fdc.m_lineStyle = 2 + static_cast<int>(i % 4);
                fdc.m_lineWidth = width;
                fdc.StrokePolyline(polylines[i].data(), static_cast<int>(polylines[i].size()),
                                   i % 2 == 0);
            }
            benchmark::DoNotOptimize(page.dc.GetPixel(0, 0));
        });
    }
    QImage plain(kPageWidth, kPageHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    const double scale = 300.0 / 254.0;
    std::vector<QPolygonF> lines;
    for (const auto& line : polylines) {
        QPolygonF q;
        for (const DPoint& p : line) {
            q << QPointF(p.x * scale, p.y * scale);
        }
        lines.push_back(q);
    }
    const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    base.Report(state, [&] {
        QPainter p(&plain);
        p.setRenderHint(QPainter::Antialiasing, width > 0);
        for (size_t i = 0; i < lines.size(); ++i) {
            QPen pen(Qt::black, width * scale, styles[i % 4], Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            if (i % 2 == 0) {
                p.drawPolygon(lines[i]);
            } else {
                p.drawPolyline(lines[i]);
            }
        }
    });
    state.SetItemsProcessed(state.iterations() * kPolylines);
}

// Width 0: one styled-pen call a polyline.
void StrokeThinDashedPolylines(benchmark::State& state) {
    StrokeDashedPolylines(state, 0.0);
}
BENCHMARK(StrokeThinDashedPolylines)->Unit(benchmark::kMillisecond);

// 0.5 mm: six device pixels, dashes drawn one by one with round caps.
void StrokeWideDashedPolylines(benchmark::State& state) {
    StrokeDashedPolylines(state, 5.0);
}
BENCHMARK(StrokeWideDashedPolylines)->Unit(benchmark::kMillisecond);

} // namespace
