// A full repaint of a sheet of 21 labels (three columns, seven rows; the lower three rows
// elliptic) with 30 turned rectangles on every label, as the sheet view draws it at 100 % and
// at 200 % zoom.
#include "document/HeadlessDocumentHost.h"
#include "document/SheetDrawSite.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kPaperWidth = 2100;
constexpr double kPaperHeight = 2970;
constexpr int kPartsPerLabel = 30;

class SheetView : public SheetDrawSite {
public:
    explicit SheetView(CVxPartsList* page) : m_page(page) {}
    CVxPartsList* GetCurrentPage() override { return m_page; }
    int GetCurrentLabelIndex() override { return 0; }
    bool TakeQuickMark() override { return false; }
    int GetPreviousLabelIndex() override { return -1; }
    int GetBleed() override { return 0; }
    CVxEventDefine* GetEnvironment() override { return nullptr; }
    void ClearPrintedCellCount() override {}
    void CountDrawnCell(CDC* /*dc*/, int /*printed*/) override {}

private:
    CVxPartsList* m_page;
};

CSheetFormItem Group(int shape, std::vector<double> rows) {
    CSheetFormItem group;
    group.shape = shape;
    group.labelWidth = 700;
    group.labelHeight = 424;
    group.columnPositions = {0, 700, 1400};
    group.rowPositions = std::move(rows);
    return group;
}

void MakeSheet(CVexaroDoc& doc) {
    doc.form = CSheetForm();
    doc.form.kind = kFormKindFixed;
    doc.form.width = kPaperWidth;
    doc.form.height = kPaperHeight;
    doc.form.items.emplace_back(Group(0, {0, 424, 848, 1272}));
    doc.form.items.emplace_back(Group(1, {1696, 2120, 2544}));
    doc.groupDesign = 0;
    doc.BuildPages(FALSE);
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        for (int k = 0; k < kPartsPerLabel; ++k) {
            auto* part = new CVxRectParts;
            part->SetAngle(k * 12.0);
            const double x = -330 + (k % 6) * 110.0;
            const double y = -200 + (k / 6) * 80.0;
            const DPoint pts[2] = {{x, y}, {x + 90.0, y + 60.0}};
            part->SetPoints(pts, 2);
            part->UpdateDrawPoints();
            doc.GetPage(p)->AddPart(part);
        }
    }
}

// range(0) is the zoom in percent: 100 % shows the paper at 96 dpi.
void RepaintSheet(benchmark::State& state) {
    HeadlessDocumentHost host;
    CVexaroDoc doc;
    MakeSheet(doc);
    SheetView view(doc.GetPage(0));
    const int zoom = static_cast<int>(state.range(0));
    const int width = static_cast<int>(kPaperWidth * 96 / 254 * zoom / 100);
    const int height = static_cast<int>(kPaperHeight * 96 / 254 * zoom / 100);
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(static_cast<int>(kPaperWidth), static_cast<int>(kPaperHeight));
    dc.SetViewportExt(width, height);
    dc.SetViewportOrg(width / 2, height / 2);
    for (auto _ : state) {
        const int saved = dc.SaveDC();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        dc.RestoreDC(saved);
        doc.DrawSheet(&dc, &view);
    }
    dc.SelectObject(old);
    state.counters["cells"] = benchmark::Counter(21.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(RepaintSheet)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
