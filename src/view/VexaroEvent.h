// The editing environment of the editing views: snapping of points and moves to guide lines and
// to the grid, guide lines dragged with the select tool, the view's click modes, the tool that
// follows a creation, handle sizes and the numbering value of the label being drawn.
#pragma once

#include "engine/VxEventDefine.h"
#include "view/EditingViewSite.h"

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

    EditingViewSite* m_site = nullptr;
};
