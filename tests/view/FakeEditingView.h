// An editing view for the tool and event tests: settings are plain fields, commands are counted,
// the window is the engine tests' fake window (10 world units to a pixel, origin at (200, 200)),
// and the tool set holds recording tools.
#pragma once

#include "engine/FakeViewWindow.h"
#include "view/EditingViewSite.h"
#include "view/ToolSet.h"
#include "view/VexaroEvent.h"
#include "view/VxTool.h"

#include <string>
#include <vector>

// A tool that notes every call it gets, as "name" or "EndTool(deletePart,requestSwitch)".
class RecordingTool : public CVxTool {
public:
    // Only the press keeps its point; moves, releases and double clicks are noted by name alone.
    // With switchOnEvent set, the tool asks for a switch while its own event is still being
    // handled.
    void OnButtonDown(CVxPartsList*, UINT, const DPoint& point) override {
        calls.push_back("down");
        lastPoint = point;
        // Any negative value means no switch, since 0 is a tool id that can be asked for.
        if (switchOnEvent >= 0) {
            toolSet->RequestSwitch(switchOnEvent);
        }
    }
    void OnMouseMove(CVxPartsList*, UINT, const DPoint&) override {
        calls.push_back("move");
        if (switchOnEvent >= 0) {
            toolSet->RequestSwitch(switchOnEvent);
        }
    }
    void OnButtonUp(CVxPartsList*, UINT, const DPoint&) override { calls.push_back("up"); }
    void OnDoubleClick(CVxPartsList*, UINT, const DPoint&) override { calls.push_back("dbl"); }
    void OnRightButtonDown(CVxPartsList*, UINT, const DPoint&) override {
        calls.push_back("right");
    }
    // Notes the arguments, then lets the base class do its real work and answer. EndTool(1, page,
    // 0) is noted as "EndTool(1,0)"; the page is left out.
    int EndTool(int deletePart, CVxPartsList* page, int requestSwitch) override {
        calls.push_back("EndTool(" + std::to_string(deletePart) + "," +
                        std::to_string(requestSwitch) + ")");
        return CVxTool::EndTool(deletePart, page, requestSwitch);
    }

    // In the order of arrival, so a test can compare whole sequences.
    std::vector<std::string> calls;
    int switchOnEvent = -1;
};

// The environment with its snapshots counted.
class CountingEvent : public CVexaroEvent {
public:
    // Counts first and then runs the real step, so the environment behaves as usual.
    void BeforeModify() override {
        ++snapshots;
        CVexaroEvent::BeforeModify();
    }
    int snapshots = 0;
};

class FakeEditingView : public EditingViewSite {
public:
    // The event gets its site before the tools are attached to both. A test that needs real tools
    // passes its own set, which is moved in.
    explicit FakeEditingView(ToolSet::Tools made = MakeTools()) : tools(std::move(made)) {
        event.SetSite(this);
        tools.Attach(this, &event);
    }

    // Fills every slot, so each tool id has a recorder behind it.
    static ToolSet::Tools MakeTools() {
        ToolSet::Tools made;
        for (auto& tool : made) {
            tool = std::make_unique<RecordingTool>();
        }
        return made;
    }
    // The cast is unchecked: use it only for slots that hold a RecordingTool, not for those a test
    // filled with another tool.
    RecordingTool& Tool(int id) { return static_cast<RecordingTool&>(*tools.GetTool(id)); }

    VxViewWindow* GetViewWindow() override { return &window; }
    ToolSet* GetToolSet() override { return &tools; }
    GuideLines& GetGuideLines() override { return guides; }
    GridSettings GetGrid() override { return grid; }
    GuideDrag& GetGuideDrag() override { return guideDrag; }
    // With the window's origin at pixel (200, 200) and 10 units to a pixel, this client area shows
    // -2000 to 2000 both ways.
    RECT GetClientRect() override { return {0, 0, 400, 400}; }
    bool ContinueParts() override { return continueParts; }
    bool IsBlockEditor() override { return blockEditor; }
    bool FineSelect() override { return fineSelect; }
    int GetClickMode() override { return clickMode; }
    void SetClickMode(int mode) override { clickMode = mode; }
    // The call is counted even when zoomChanges is false, so a test can tell a refused zoom from
    // one that was never asked for.
    bool ZoomInAt(const DPoint&) override {
        ++zoomIns;
        return zoomChanges;
    }
    bool ZoomOutAt(const DPoint&) override {
        ++zoomOuts;
        return zoomChanges;
    }
    void AlignSelectionToPoint(const DPoint&) override { ++alignsToPoint; }
    bool AlignSelectionToPart(const DPoint&) override {
        ++alignsToPart;
        return alignChanges;
    }
    DRect GetCellRect() override { return cell; }
    bool RulerOriginAtCentre() override { return centreOrigin; }
    int GetNumberedCells(bool printing) override { return printing ? printCells : screenCells; }
    int WholeSheetLabelCount() override { return wholeSheetLabels; }
    POINT GetScrollPosition() override { return scroll; }
    // Notes the request and moves the position by 16. Any code other than SB_LINEDOWN or
    // SB_LINERIGHT counts as a step back, and there is no limit: from 0, one line up gives -16.
    void ScrollLine(UINT message, UINT code) override {
        scrolls.push_back({message, code});
        if (message == WM_VSCROLL) {
            scroll.y += code == SB_LINEDOWN ? 16 : -16;
        } else {
            scroll.x += code == SB_LINERIGHT ? 16 : -16;
        }
    }
    // The conditional picks which coordinate is assigned; any message but WM_HSCROLL sets y.
    // Unlike ScrollLine, this leaves no entry in scrolls.
    void ScrollTo(UINT message, int position) override {
        (message == WM_HSCROLL ? scroll.x : scroll.y) = position;
    }
    void PaintScrolled() override {}
    // No timer runs; a test sends the tick itself. Stopping one adds to stoppedTimers and leaves
    // its entry in timers.
    void StartTimer(UINT_PTR id, UINT elapse) override { timers.push_back({id, elapse}); }
    void StopTimer(UINT_PTR id) override { stoppedTimers.push_back(id); }
    // Commands are noted in order and not carried out.
    void SendCommand(UINT id) override { commands.push_back(id); }
    CVxPartsList* GetCurrentPage() override { return page; }
    CDocument* GetEditedDocument() override { return document; }
    int GetUndoDepth() override { return undoDepth; }
    void Activate() override { ++activations; }
    // Follows the fake window's own flag, so capture taken or released through the window shows
    // here too.
    bool HasCapture() override { return window.captured; }

    FakeViewWindow window{10, {200, 200}};
    CountingEvent event;
    // Declared after the window and the event, so the tools are destroyed while both still exist.
    ToolSet tools;
    GuideLines guides;
    GridSettings grid;
    GuideDrag guideDrag;
    // Centred on the origin, 1000 by 600 units, which is 100 by 60 pixels in this window.
    DRect cell{-500.0, -300.0, 500.0, 300.0};
    bool continueParts = false;
    bool blockEditor = true;
    bool fineSelect = false;
    bool centreOrigin = false;
    bool zoomChanges = true;
    bool alignChanges = true;
    int clickMode = 0;
    int zoomIns = 0;
    int zoomOuts = 0;
    int alignsToPoint = 0;
    int alignsToPart = 0;
    int screenCells = 0;
    int printCells = 0;
    int wholeSheetLabels = 0;
    int activations = 0;
    POINT scroll{0, 0};
    // Each entry is the scroll message followed by its code.
    std::vector<std::pair<UINT, UINT>> scrolls;
    std::vector<std::pair<UINT_PTR, UINT>> timers;
    std::vector<UINT_PTR> stoppedTimers;
    std::vector<UINT> commands;
    // Null until a test sets it; the view does not delete it.
    CVxPartsList* page = nullptr;
    CDocument* document = nullptr;
    int undoDepth = 1;
};
