// The object list refilled with the 500 or 5,000 parts of a block (names, icons and check
// boxes), as when the editing view shows another block. Beside it: a plain Qt list widget filled
// with as many items with the same icons and check boxes.
#include "BenchBaseline.h"
#include "app/PartsDlgBar.h"
#include "engine/VxPartsList.h"
#include "platform/base/CRect.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "shapes/VxFigParts.h"
#include "shapes/VxLineParts.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

namespace {

QApplication& Qt() {
    static int argc = 1;
    static char name[] = "bench_ObjectList";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    static QApplication app(argc, argv);
    return app;
}

void RefillObjectList(benchmark::State& state) {
    Qt();
    const int count = static_cast<int>(state.range(0));
    CWinApp app("ObjectListBench");
    auto* frame = new CFrameWnd;
    frame->Create(nullptr, "List", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0);
    CPartsDlgBar bar;
    bar.Create(frame, CPartsDlgBar::kTemplateId,
               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_SIZE_DYNAMIC, 119);
    CVxPartsList block;
    for (int i = 0; i < count; ++i) {
        if (i % 2) {
            block.AddPart(new CVxLineParts);
        } else {
            auto* figure = new CVxFigParts;
            figure->m_kind = i % 5;
            block.AddPart(figure);
        }
    }
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { bar.FillFromPartsList(&block); });
    }
    QListWidget list;
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    base.Report(state, [&] {
        list.clear();
        for (int i = 0; i < count; ++i) {
            auto* item = new QListWidgetItem(QIcon(icon), QString::fromUtf8("四角形"), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    });
    bar.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace

BENCHMARK(RefillObjectList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
