// What the event object and the tool set need of the editing view that owns them: its settings
// for snapping (guide lines and grid), its click modes, its zoom and alignment commands, its
// scroll position and its drawing tallies. The block editor view and the whole-sheet view
// implement it; tests use a fake.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/UiDefs.h"

#include <vector>

class CDocument;
class CVxPartsList;
class ToolSet;
class VxViewWindow;

// Guide lines in document units: y positions of the horizontal lines, x of the vertical ones.
struct GuideLines {
    bool use = false;
    std::vector<double> horizontal;
    std::vector<double> vertical;
};

struct GridSettings {
    bool use = false;
    bool fit = false;
    int pitch = 0; // document units
};

// The guide line being dragged with the select tool.
struct GuideDrag {
    int horizontal = 0; // 1 a horizontal line, 0 a vertical one
    double position = 0.0;
    HCURSOR cursor = nullptr;
};

// The view's click modes, in which a click of the point tool runs a view command.
enum ViewClickMode {
    clickNone = 0,
    clickZoomIn = 1,
    clickZoomOut = 2,
    clickAlignToPoint = 3,
    clickAlignToPart = 4
};

class EditingViewSite {
public:
    virtual ~EditingViewSite() = default;

    virtual VxViewWindow* GetViewWindow() = 0;
    virtual ToolSet* GetToolSet() = 0;

    virtual GuideLines& GetGuideLines() = 0;
    virtual GridSettings GetGrid() = 0;
    virtual GuideDrag& GetGuideDrag() = 0;
    // The client area in device pixels.
    virtual RECT GetClientRect() = 0;

    virtual bool ContinueParts() = 0;
    // True in the block editor view, false in the whole-sheet view.
    virtual bool IsBlockEditor() = 0;
    // Fine selection of table cells.
    virtual bool FineSelect() = 0;

    virtual int GetClickMode() = 0;
    virtual void SetClickMode(int mode) = 0;
    // Zoom one step about the point; true when the zoom changed.
    virtual bool ZoomInAt(const DPoint& point) = 0;
    virtual bool ZoomOutAt(const DPoint& point) = 0;
    virtual void AlignSelectionToPoint(const DPoint& point) = 0;
    // True when it changed something.
    virtual bool AlignSelectionToPart(const DPoint& point) = 0;

    // The current label cell, centred on the origin, in document units.
    virtual DRect GetCellRect() = 0;
    // The main frame's option that puts the ruler origin at the centre of the paper.
    virtual bool RulerOriginAtCentre() = 0;

    // The numbered-cell count of the pass (print or screen tally).
    virtual int GetNumberedCells(bool printing) = 0;
    // In the main frame's whole-sheet mode, the number of labels per sheet; otherwise 0.
    virtual int WholeSheetLabelCount() = 0;

    // The scroll position in device pixels and one line's scroll (WM_HSCROLL or WM_VSCROLL with
    // SB_LINE...).
    virtual POINT GetScrollPosition() = 0;
    virtual void ScrollLine(UINT message, UINT code) = 0;
    // Scrolls as the scroll bar's thumb does (message WM_HSCROLL or WM_VSCROLL) to the position.
    // A scroll paints nothing by itself: what it uncovers is painted with the window.
    virtual void ScrollTo(UINT message, int position) = 0;
    // Called once a step's scrolls are done: while a tool's drag holds the mouse, what they
    // uncovered is painted now, before the drag draws its outline again.
    virtual void PaintScrolled() = 0;
    // Timers of the view window, which turn each tick into the view's repeated mouse move.
    virtual void StartTimer(UINT_PTR id, UINT elapse) = 0;
    virtual void StopTimer(UINT_PTR id) = 0;
    // Sends the view a command, as a menu choice would.
    virtual void SendCommand(UINT id) = 0;
    // The label page being edited and its document, or null; the undo depth setting.
    virtual CVxPartsList* GetCurrentPage() = 0;
    virtual CDocument* GetEditedDocument() = 0;
    virtual int GetUndoDepth() = 0;
    // Makes the view the active view of its frame again.
    virtual void Activate() = 0;
    // True while the view holds the mouse capture (a tool is dragging).
    virtual bool HasCapture() = 0;
};
