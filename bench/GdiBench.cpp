// Drawing speed of the device context: polygons filled and stroked into an A4 page at 300 dpi,
// beside the same polygons drawn by QPainter into an image; and a page-wide drawing in a mode
// that reads what lies under it, printed by the program's PDF file printer on an A4 page at its
// 1200 dpi, beside the same drawing
// copied. Target for those: within 1 s and 500 MB at the peak (/usr/bin/time -v with a
// --benchmark_filter of one row).
#include "BenchApplication.h"
#include "BenchBaseline.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/PatternResolution.h"
#include "support/ProgramPrinter.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <QtCore/QTemporaryDir>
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

// One A4 page printed by the program's PDF file printer at its 1200 dpi, its hatches and modes
// at the 300 dpi of the default picture print as the program's print sets them, drawn by draw.
void PrintA4At1200(const QString& path, const std::function<void(CDC&)>& draw) {
    std::unique_ptr<CPrinterDC> dc = FilePrinterDc(path);
    if (!dc) {
        return;
    }
    PrintJob(*dc, {[&](CDC& page) {
        SetPatternResolution(&page, 300);
        draw(page);
    }});
}

// A rectangle over the whole page, filled in mode by a red brush without a pen.
void FillPage(CDC& dc, int mode) {
    CBrush red(RGB(220, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&red);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    const int oldMode = dc.SetROP2(mode);
    dc.Rectangle(-1, -1, dc.GetDeviceCaps(HORZRES) + 1, dc.GetDeviceCaps(VERTRES) + 1);
    dc.SetROP2(oldMode);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void RunPagePrint(benchmark::State& state, const std::function<void(CDC&)>& draw) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { PrintA4At1200(path, draw); });
    }
    base.Report(
        state, [&] { PrintA4At1200(path, [](CDC& dc) { FillPage(dc, R2_COPYPEN); }); }, 3);
}

void DrawingModeOnPaperAt1200Dpi(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    RunPagePrint(state, [mode](CDC& dc) { FillPage(dc, mode); });
}
BENCHMARK(DrawingModeOnPaperAt1200Dpi)
    ->ArgName("rop2")
    ->Arg(R2_MASKPEN)
    ->Arg(R2_XORPEN)
    ->Arg(R2_NOTCOPYPEN)
    ->Unit(benchmark::kMillisecond);

// A page-wide blit with the brush, and one with a picture of the page at 300 dpi, each reading
// what lies under it.
void BlitReadingThePageAt1200Dpi(benchmark::State& state) {
    const auto rop = static_cast<DWORD>(state.range(0));
    Page picture;
    picture.dc.PatBlt(0, 0, kPageWidth, kPageHeight, WHITENESS);
    picture.dc.FillSolidRect(200, 200, 1000, 1500, RGB(0, 90, 200));
    RunPagePrint(state, [&](CDC& dc) {
        CBrush red(RGB(220, 0, 0));
        CBrush* oldBrush = dc.SelectObject(&red);
        const int width = dc.GetDeviceCaps(HORZRES);
        const int height = dc.GetDeviceCaps(VERTRES);
        if (rop == PATINVERT) {
            dc.PatBlt(0, 0, width, height, rop);
        } else {
            dc.StretchBlt(0, 0, width, height, &picture.dc, 0, 0, kPageWidth, kPageHeight, rop);
        }
        dc.SelectObject(oldBrush);
    });
}
BENCHMARK(BlitReadingThePageAt1200Dpi)
    ->ArgName("rop")
    ->Arg(PATINVERT)
    ->Arg(SRCINVERT)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    RunBenchmarksWithApplication(argc, argv);
    return 0;
}
