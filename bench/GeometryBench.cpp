// (A thousand calls an iteration, so that the baseline's clock resolves them.)
// The geometry every part runs on each redraw and hit test: bounding boxes and turns of outline
// point arrays, in place and without allocation; beside them Qt's bounding box and transform of
// the same points.
#include "BenchBaseline.h"
#include "engine/Geometry.h"

#include <benchmark/benchmark.h>
#include <vector>

#include <QtGui/QPolygonF>
#include <QtGui/QTransform>

namespace {

std::vector<DPoint> Outline(size_t n) {
    std::vector<DPoint> pts(n);
    for (size_t i = 0; i < n; ++i) {
        pts[i] = {static_cast<double>(i % 97) - 48.0, static_cast<double>(i % 89) * 1.5};
    }
    return pts;
}

void BM_GetPointsBoundingBox(benchmark::State& state) {
    const std::vector<DPoint> pts = Outline(static_cast<size_t>(state.range(0)));
    DRect box;
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            for (int k = 0; k < 1000; ++k) {
                benchmark::DoNotOptimize(
                    GetPointsBoundingBox(&box, pts.data(), static_cast<int>(pts.size())));
            }
        });
    }
    QPolygonF polygon;
    for (const DPoint& p : pts) {
        polygon << QPointF(p.x, p.y);
    }
    base.Report(state, [&] {
        for (int k = 0; k < 1000; ++k) {
            benchmark::DoNotOptimize(polygon.boundingRect());
        }
    });
    state.SetItemsProcessed(state.iterations() * 1000 * state.range(0));
}
BENCHMARK(BM_GetPointsBoundingBox)->Arg(4)->Arg(64)->Arg(4096);

void BM_RotatePoints(benchmark::State& state) {
    std::vector<DPoint> pts = Outline(static_cast<size_t>(state.range(0)));
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] {
            for (int k = 0; k < 1000; ++k) {
                RotatePoints(0.01, 3.0, -2.0, pts.data(), static_cast<int>(pts.size()));
                benchmark::ClobberMemory();
            }
        });
    }
    QPolygonF polygon;
    for (const DPoint& p : pts) {
        polygon << QPointF(p.x, p.y);
    }
    QTransform turn;
    turn.translate(3.0, -2.0).rotateRadians(0.01).translate(-3.0, 2.0);
    base.Report(state, [&] {
        for (int k = 0; k < 1000; ++k) {
            polygon = turn.map(polygon);
            benchmark::ClobberMemory();
        }
    });
    state.SetItemsProcessed(state.iterations() * 1000 * state.range(0));
}
BENCHMARK(BM_RotatePoints)->Arg(4)->Arg(64)->Arg(4096);

} // namespace
