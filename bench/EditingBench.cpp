// The editing tools at the sizes a busy page reaches: one mouse move of the
// select tool while 100 selected parts of a 1,000-part page are dragged
// (target: under 8 ms), and one undo snapshot of a 1,000-part page (target:
// under 20 ms).
#include "../tests/engine/FakeViewWindow.h"
#include "engine/VxPartsList.h"
#include "engine/VxRectParts.h"
#include "view/EditingTools.h"
#include "view/EditingViewSite.h"
#include "view/ToolSet.h"
#include "view/VexaroEvent.h"

#include <benchmark/benchmark.h>

namespace {

// Runs the editing tools and the undo code without a real view. BenchSite owns the page, the
// tools, the event object and a fake window, and hands them out through the site interface, while
// most other calls return fixed values or do nothing. FillPage puts the parts on the page; one
// benchmark then presses the button once and times the moves that follow, and the other times
// repeated undo snapshots.
class BenchSite : public EditingViewSite {
public:
    BenchSite() : tools(MakeStandardEditingTools()) {
        // The event and the tools are given the address of this object, so a site has to stay
        // where it was built and must not be copied or moved.
        event.SetSite(this);
        tools.Attach(this, &event);
    }
    VxViewWindow* GetViewWindow() override { return &window; }
    ToolSet* GetToolSet() override { return &tools; }
    GuideLines& GetGuideLines() override { return guides; }
    GridSettings GetGrid() override { return {}; }
    GuideDrag& GetGuideDrag() override { return drag; }
    RECT GetClientRect() override { return {0, 0, 800, 800}; }
    bool ContinueParts() override { return false; }
    bool IsBlockEditor() override { return true; }
    bool FineSelect() override { return false; }
    int GetClickMode() override { return 0; }
    void SetClickMode(int) override {}
    bool ZoomInAt(const DPoint&) override { return false; }
    bool ZoomOutAt(const DPoint&) override { return false; }
    void AlignSelectionToPoint(const DPoint&) override {}
    bool AlignSelectionToPart(const DPoint&) override { return false; }
    DRect GetCellRect() override { return {-1000, -1000, 1000, 1000}; }
    bool RulerOriginAtCentre() override { return false; }
    int GetNumberedCells(bool) override { return 0; }
    int WholeSheetLabelCount() override { return 0; }
    POINT GetScrollPosition() override { return {0, 0}; }
    void ScrollLine(UINT, UINT) override {}
    void ScrollTo(UINT, int) override {}
    void PaintScrolled() override {}
    void StartTimer(UINT_PTR, UINT) override {}
    void StopTimer(UINT_PTR) override {}
    void SendCommand(UINT) override {}
    CVxPartsList* GetCurrentPage() override { return &page; }
    CDocument* GetEditedDocument() override { return nullptr; }
    int GetUndoDepth() override { return 1; }
    void Activate() override {}
    // Answers from the fake window's own flag and not a constant, so the tools see the capture
    // state that window holds.
    bool HasCapture() override { return window.captured; }

    FakeViewWindow window{5, {400, 400}};
    CVexaroEvent event;
    ToolSet tools;
    GuideLines guides;
    GuideDrag drag;
    CVxPartsList page;
};

// A grid of 1,000 small frames over the 4,000-unit square the window shows; the
// first `selected` of them selected.
void FillPage(CVxPartsList& page, int selected) {
    for (int i = 0; i < 1000; ++i) {
        auto* part = new CVxRectParts;
        // Forty columns by 25 rows: part 41 falls in column 1, row 1, at -1805, -1750. The last
        // column ends at x = 1865 and the last row at y = 1800, and the 95 by 150 spacing keeps
        // the 60 by 100 frames apart.
        const double x = -1900.0 + (i % 40) * 95.0;
        const double y = -1900.0 + (i / 40) * 150.0;
        const DPoint pts[2] = {{x, y}, {x + 60.0, y + 100.0}};
        part->SetPoints(pts, 2);
        part->UpdateDrawPoints();
        page.AddPart(part);
        // With 100 selected, these are the first two rows and half of the third.
        if (i < selected) {
            page.Select(part, 0);
        }
    }
}

void BM_SelectToolMoveOf100Selected(benchmark::State& state) {
    BenchSite site;
    FillPage(site.page, 100);
    CVxParts* grabbed = site.page.GetSelection().GetHead();
    const DPoint start = grabbed->GetPoints()[0];
    // Half of a 60 by 100 frame, so the press lands in the middle of a selected part: one with its
    // corner at -1900, -1900 is pressed at -1870, -1850.
    const DPoint at{start.x + 30.0, start.y + 50.0};
    site.tools.OnButtonDown(&site.page, 0, at);
    double step = 0.0;
    for (auto _ : state) {
        // Steps run 7, 14 and so on to 406, then return to 0, so each move goes to a new position
        // and the drag stays within bounds however many iterations run.
        step = step > 400.0 ? 0.0 : step + 7.0;
        site.tools.OnMouseMove(&site.page, 0, {at.x + step, at.y + step / 2.0});
    }
    // No button release is sent; the drag is left with Escape, outside the timed loop.
    site.tools.OnKeyDown(&site.page, VK_ESCAPE, 1, 0);
}
BENCHMARK(BM_SelectToolMoveOf100Selected)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshotOf1000Parts(benchmark::State& state) {
    BenchSite site;
    FillPage(site.page, 10);
    for (auto _ : state) {
        // Nothing changes the page between calls, so each snapshot has the same 1,000 parts to
        // record.
        site.event.SaveUndo(1);
    }
}
BENCHMARK(BM_UndoSnapshotOf1000Parts)->Unit(benchmark::kMillisecond);

} // namespace
