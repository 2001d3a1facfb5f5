// The editing environment of the editing views: snapping of points and moves to guide lines and
// to the grid, guide lines dragged with the select tool, the view's click modes, the tool that
// follows a creation, handle sizes and the numbering value of the label being drawn.
#pragma once

#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "view/EditingViewSite.h"

#include <deque>
#include <memory>

class CString;

class CVexaroEvent : public CVxEventDefine {
public:
    CVexaroEvent() = default;

    // The view whose settings this environment follows; null leaves only the world clamps.
    void SetSite(EditingViewSite* site) { m_site = site; }
    EditingViewSite* GetSite() const { return m_site; }

    int IsPointEditMode(CVxParts* part) override;
    DPoint* GetHandleSize(DPoint* out, CVxParts* part) override;
    void AdjustPoint(DPoint& p) override;
    void AdjustOffset(DPoint& offset, const DRect& moved) override;
    int OnToolEnd(int* tool) override;
    int EndTracking(int* tool, CVxPartsList* list, CVxParts* part) override;
    // A press of the select tool on a guide line starts dragging it; the record is the view's.
    void* BeginViewDrag(int tool, CVxPartsList* list, const DPoint& point) override;
    void MoveViewDrag(int tool, CVxPartsList* list, const DPoint& point) override;
    void EndViewDrag(int tool, CVxPartsList* list, const DPoint& point) override;
    // Runs the view's click mode for a press of the point tool; the press stays the tool's.
    bool HandleViewClick(int tool, CVxPartsList* list, const DPoint& point) override;
    int FormatNumbering(BOOL printing, CString start, CString step, CString& out) override;
    bool IsTableInInnerEdit(CVxParts* part) override;

    // Handles are inverted on the screen, so drawing them twice erases them: white, grey for a
    // locked part, yellow for a group, the rotation handle of an unlocked part cyan.
    void DrawHandles(CDC* dc, CVxParts* part, int a, int b) override;
    // While a drag is outside the window the view scrolls 5 pixels a step and a timer repeats
    // the step every 50 ms; back inside, the timer stops.
    void AutoScroll(int tool, const DPoint& point) override;
    void EnableAutoScrollTimer(BOOL enable) override;
    void ScrollToPoint(DPoint& anchor, const DPoint& point) override;
    void SetCursorForTrack(CVxPartsList* list, UINT flags, const DPoint& point) override;
    void SetCursorForPoint(CVxPartsList* list, UINT flags, const DPoint& point) override;
    // The select tool's double click: the properties command or in-place editing (profile
    // "DClickType" decides, Ctrl turns it round).
    void OnDoubleClick(CVxPartsList* list, UINT flags) override;

    // Undo and redo keep whole copies of the current page, each list up to the depth setting.
    void BeforeModify() override { SaveUndo(1); }
    void SaveUndo(int unused);
    void Undo();
    void Redo();
    int CanUndo() const { return m_undo.empty() ? 0 : 1; }
    int CanRedo() const { return m_redo.empty() ? 0 : 1; }
    void ClearUndoRedo();
    // Keep and put back both lists and the modified flag around a dialog that may be cancelled.
    void SaveState();
    void RestoreState();
    // Every snapshot clones the whole page with its pictures: the depth is kept within reason.
    static constexpr int kMaxUndoDepth = 100;

    // The sizing cursor of a handle by the part's handle count.
    HCURSOR HandleCursor(CVxParts* part, int handle);
    // With a point: the cursor of the table's rule line under it; without: of its selected
    // line. 0 when no cursor was set.
    int TableLineCursor(CVxParts* table, CVxEventDefine* env, const DPoint* point);

    // 1 when a lies strictly within 12 (10) view pixels of b.
    static int NearPixels12(double a, double b);
    static int NearPixels10(double a, double b);

    int SnapPointToGuides(DPoint& point);
    int SnapRectToGuides(DPoint& offset, const DRect& moved);
    int SnapPointToGrid(DPoint& point);
    int SnapRectToGrid(DPoint& offset, const DRect& moved);

    // The guide line near the point, with its sizing cursor; null when there is none.
    HCURSOR FindGuideAt(const DPoint& point, GuideDrag* record);
    // Moves the dragged guide to the point, or removes it when the point left the view over its
    // top or left edge. 0 when the guide is no longer there.
    int MoveGuide(const DPoint& point, const GuideDrag& record);
    void DrawGuideXor(const GuideDrag& record, double position);

private:
    DPoint ToolLastPoint() const;
    // The guide's position in view pixels along its own axis.
    double GuidePixel(double position, bool horizontal);

    void SetSelectTrackCursor(CVxPartsList* list, UINT flags);
    EditingViewSite* m_site = nullptr;
    UINT_PTR m_timerId = 0;

    using Snapshots = std::deque<std::unique_ptr<CVxPartsList>>;
    int UndoDepth() const;
    void SetDocumentModified(BOOL modified);
    static std::unique_ptr<CVxPartsList> CopyOf(const CVxPartsList& page);
    void PushSnapshot(Snapshots& list);
    void RestoreNewest(Snapshots& list);
    Snapshots m_undo;
    Snapshots m_redo;
    Snapshots m_keptUndo;
    Snapshots m_keptRedo;
    BOOL m_keptModified = 0;
};
