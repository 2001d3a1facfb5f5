// What a click and a selection cost on a crowded label: hit-testing a point and a rubber band
// against a list of 10,000 parts, the box around all of them, and building such a list. Each
// beside a baseline of plain box-and-polygon tests of the same parts.
#include "BenchBaseline.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"

#include <benchmark/benchmark.h>
#include <list>
#include <vector>

#include <QtGui/QPolygonF>

namespace {

constexpr int kParts = 10000;

CVxRectParts* MakePart(int i) {
    auto* part = new CVxRectParts;
    const double x = (i % 100) * 60.0 - 3000.0;
    const double y = (i / 100) * 60.0 - 3000.0;
    const DPoint pts[2] = {{x, y}, {x + 40.0, y + 25.0}};
    part->SetPoints(pts, 2);
    part->UpdateDrawPoints();
    if (i % 3 == 0) {
        part->SetAngle(30.0);
    }
    return part;
}

// Frames on a 100 x 100 grid, every third one turned.
void Fill(CVxPartsList& list) {
    for (int i = 0; i < kParts; ++i) {
        list.AddPart(MakePart(i));
    }
}

// The parts' outlines as polygons with their boxes, front first, for the baselines.
struct Outline {
    QPolygonF polygon;
    QRectF box;
};

std::vector<Outline> Outlines(CVxPartsList& list) {
    std::vector<Outline> out;
    for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
        DPoint c[4];
        list.GetParts().GetNext(pos)->GetFrameCorners(c, 0.0);
        QPolygonF polygon;
        for (const DPoint& p : c) {
            polygon << QPointF(p.x, p.y);
        }
        out.push_back({polygon, polygon.boundingRect()});
    }
    return out;
}

void BM_HitTestParts(benchmark::State& state) {
    CVxPartsList list;
    Fill(list);
    CVxEventDefine env;
    const auto outlines = Outlines(list);
    const QPointF at(-2990.0, -2990.0);
    Baseline base;
    // Near the back of the list (the first part added), so nearly every part is tried.
    for (auto _ : state) {
        base.Measure([&] { benchmark::DoNotOptimize(list.HitTestParts(at.x(), at.y(), &env)); });
    }
    base.Report(state, [&] {
        const Outline* hit = nullptr;
        for (const Outline& o : outlines) {
            if (o.box.contains(at) && o.polygon.containsPoint(at, Qt::WindingFill)) {
                hit = &o;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    });
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_HitTestParts)->Unit(benchmark::kMillisecond);

void BM_SelectRect(benchmark::State& state) {
    CVxPartsList list;
    Fill(list);
    CVxEventDefine env;
    const auto outlines = Outlines(list);
    const DRect band{-1000.0, -1000.0, 1000.0, 1000.0};
    const QRectF qband(QPointF(band.left, band.top), QPointF(band.right, band.bottom));
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { benchmark::DoNotOptimize(list.SelectRect(band, 0, &env)); });
    }
    base.Report(state, [&] {
        std::vector<const Outline*> caught;
        for (const Outline& o : outlines) {
            if (o.box.intersects(qband) &&
                (qband.contains(o.box) || !o.polygon.intersected(QPolygonF(qband)).isEmpty())) {
                caught.push_back(&o);
            }
        }
        benchmark::DoNotOptimize(caught.data());
    });
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SelectRect)->Unit(benchmark::kMillisecond);

void BM_SelectionBounds(benchmark::State& state) {
    CVxPartsList list;
    Fill(list);
    for (POSITION pos = list.GetParts().GetHeadPosition(); pos != nullptr;) {
        list.Select(list.GetParts().GetNext(pos), 0);
    }
    const auto outlines = Outlines(list);
    DRect bounds;
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { benchmark::DoNotOptimize(list.GetSelectionBounds(&bounds)); });
    }
    base.Report(state, [&] {
        QRectF all;
        for (const Outline& o : outlines) {
            all |= o.polygon.boundingRect();
        }
        benchmark::DoNotOptimize(all);
    });
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SelectionBounds)->Unit(benchmark::kMillisecond);

// range(0) parts added to an empty list; the time a part (per_part) stays flat when adding is
// linear, and the complexity row fits the sizes to N.
void BM_AddParts(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<CVxRectParts*> parts;
    Baseline base;
    for (auto _ : state) {
        state.PauseTiming();
        CVxPartsList list;
        parts.clear();
        for (int i = 0; i < count; ++i) {
            parts.push_back(MakePart(i));
        }
        state.ResumeTiming();
        base.Measure([&] {
            for (CVxRectParts* part : parts) {
                list.AddPart(part);
            }
        });
        state.PauseTiming();
        list.DeleteAll();
        state.ResumeTiming();
    }
    base.Report(state, [&] {
        std::list<CVxRectParts*> plain;
        for (CVxRectParts* part : parts) {
            plain.push_front(part);
        }
        benchmark::DoNotOptimize(plain.size());
    });
    state.SetComplexityN(count);
    state.counters["per_part"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddParts)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
