// The object list refilled with the 500 or 5,000 parts of a block (names, icons and check
// boxes), as when the editing view shows another block; and an entry dropped in the list of a
// block of 20,000 parts, which restacks the block and shows the list again. Beside each: a plain
// Qt list widget filled with as many items with the same icons and check boxes.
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
#include <vector>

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

void FillBlock(CVxPartsList& block, int count) {
    for (int i = 0; i < count; ++i) {
        if (i % 2) {
            block.AddPart(new CVxLineParts);
        } else {
            auto* figure = new CVxFigParts;
            figure->m_kind = i % 5;
            block.AddPart(figure);
        }
    }
}

void FillPlainList(QListWidget& list, int count) {
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    list.clear();
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(QIcon(icon), QString::fromUtf8("四角形"), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// The object list in a bar of a frame, standing for a block.
class ListedBlock : public PartsListOwner {
public:
    explicit ListedBlock(int count) {
        frame->Create(nullptr, "List", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0);
        bar.Create(frame, CPartsDlgBar::kTemplateId,
                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_SIZE_DYNAMIC, 119);
        bar.SetOwnerSide(this);
        FillBlock(block, count);
    }
    ~ListedBlock() override {
        bar.DestroyWindow();
        frame->DestroyWindow();
    }
    ListedBlock(const ListedBlock&) = delete;
    ListedBlock& operator=(const ListedBlock&) = delete;

    void ShowPart(CVxParts*, bool) override {}
    void SelectPart(CVxParts*, bool) override {}
    void OpenPartProperties(CVxParts*) override {}
    // The block takes the order the list gives, as the editing view does.
    void ReorderParts(const std::vector<CVxParts*>& order) override {
        CVxPartsPtrList& parts = block.GetParts();
        parts.RemoveAll();
        for (CVxParts* part : order) {
            parts.AddTail(part);
        }
        ++reorders;
    }
    void PostViewCommand(UINT) override {}
    CVxPartsList* ShownBlock() override { return &block; }

    // The entry at item pressed and dragged until the list reports the drag.
    void BeginDrag(int item) {
        CRect r;
        bar.List().GetItemRect(item, &r, 0);
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = bar.List().GetSafeHwnd();
        nm.hdr.idFrom = CPartsDlgBar::kListId;
        nm.hdr.code = LVN_BEGINDRAG;
        nm.iItem = item;
        nm.ptAction = r.CenterPoint();
        bar.SendMessage(WM_NOTIFY, CPartsDlgBar::kListId, reinterpret_cast<LPARAM>(&nm));
    }
    // The button let go a little below the middle of the item: the entry lands after it.
    void DropAfter(int item) {
        CRect r;
        bar.List().GetItemRect(item, &r, 0);
        CPoint at = r.CenterPoint() + CPoint(0, 2);
        bar.List().ClientToScreen(&at);
        bar.ScreenToClient(&at);
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }

    CWinApp app{"ObjectListBench"};
    CFrameWnd* frame = new CFrameWnd;
    CPartsDlgBar bar;
    CVxPartsList block;
    int reorders = 0;
};

void RefillObjectList(benchmark::State& state) {
    Qt();
    const int count = static_cast<int>(state.range(0));
    ListedBlock listed(count);
    Baseline base;
    for (auto _ : state) {
        base.Measure([&] { listed.bar.FillFromPartsList(&listed.block); });
    }
    QListWidget list;
    base.Report(state, [&] { FillPlainList(list, count); });
}

// The top entry dropped after the second: the block is restacked and the list shown again.
void DropInObjectList(benchmark::State& state) {
    Qt();
    const int count = static_cast<int>(state.range(0));
    ListedBlock listed(count);
    listed.bar.FillFromPartsList(&listed.block);
    Baseline base;
    for (auto _ : state) {
        state.PauseTiming();
        listed.BeginDrag(0);
        state.ResumeTiming();
        base.Measure([&] { listed.DropAfter(1); });
    }
    if (listed.reorders != static_cast<int>(state.iterations())) {
        state.SkipWithError("a drop did not restack the block");
    }
    QListWidget list;
    base.Report(state, [&] { FillPlainList(list, count); });
}

} // namespace

BENCHMARK(RefillObjectList)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(DropInObjectList)->Arg(20000)->Unit(benchmark::kMillisecond);
