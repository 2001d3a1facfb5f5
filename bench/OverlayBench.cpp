// Drag feedback on a 1920 x 1080 window: at every mouse move the outlines of ten turned parts are
// drawn with exclusive-or at their old place (which takes them away) and at their new one, each
// call an item of the window's overlay, and the window's paint shows what they touched. Beside
// it, the same outlines drawn with exclusive-or by QPainter straight into an image of the
// window's size, and (whole_ms) a paint that shows the whole window with the overlay.
#include "BenchBaseline.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/WindowOverlay.h"
#include "platform/ui/PaintSurface.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kParts = 10;

// The closed outline of part k moved by move pixels: a 180 x 120 rectangle turned by 10k degrees.
// The moves go round in kMoves steps, so however many iterations run, every part stays inside
// the window.
constexpr int kMoves = 100;
std::vector<POINT> Outline(int k, int move) {
    const int step = move % kMoves;
    const double cx = 200 + (k % 5) * 330 + step;
    const double cy = 300 + (k / 5) * 400 + step / 2;
    const double a = k * 10.0 * 3.14159265358979 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    std::vector<POINT> points;
    for (const auto& [x, y] : {std::pair{-90, -60}, {90, -60}, {90, 60}, {-90, 60}, {-90, -60}}) {
        points.push_back(
            POINT{static_cast<LONG>(cx + x * c - y * s), static_cast<LONG>(cy + x * s + y * c)});
    }
    return points;
}

void DragFeedback(benchmark::State& state) {
    PaintSurface surface;
    surface.Resize(QSize(kWidth, kHeight));
    bool erase = false;
    surface.TakeInvalid(&erase);
    QRegion exposed;
    surface.Overlay().SetChangedCallback([&](const QRect& r) { exposed += r; });
    // The screen the window's paint shows the buffer on.
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    CDC dc;
    dc.CreateOverlayDC(&surface.Overlay());
    CPen pen(PS_DOT, 0, RGB(255, 255, 255));
    CPen* old = dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    const auto draw = [&](int step) {
        for (int k = 0; k < kParts; ++k) {
            const std::vector<POINT> outline = Outline(k, step);
            dc.Polyline(outline.data(), static_cast<int>(outline.size()));
        }
    };
    const auto paint = [&](const QRegion& area) {
        QPainter painter(&screen);
        surface.Present(painter, area);
    };
    int step = 0;
    draw(step);
    paint(QRegion(screen.rect()));
    exposed = QRegion();
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            draw(step);
            ++step;
            draw(step);
            paint(exposed);
            exposed = QRegion();
        });
    }
    base.Report(
        state, [&] { paint(QRegion(screen.rect())); }, 7, "whole");
    dc.SelectObject(old);
    QImage plain(kWidth, kHeight, QImage::Format_RGB32);
    plain.fill(Qt::white);
    int plainStep = 0;
    base.Report(state, [&] {
        QPainter p(&plain);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 0, Qt::DotLine));
        for (int move : {plainStep, plainStep + 1}) {
            for (int k = 0; k < kParts; ++k) {
                const std::vector<POINT> outline = Outline(k, move);
                std::vector<QPoint> points;
                for (const POINT& pt : outline) {
                    points.emplace_back(pt.x, pt.y);
                }
                p.drawPolyline(points.data(), static_cast<int>(points.size()));
            }
        }
        ++plainStep;
    });
    state.counters["items"] = surface.Overlay().ItemCount();
}
BENCHMARK(DragFeedback)->Unit(benchmark::kMillisecond);

} // namespace
