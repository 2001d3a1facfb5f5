// The editing environment: everything parts and tools need of the editing view (handle sizes,
// clamping into the world, conversions between world units and device pixels, capture, XOR
// feedback, repaint requests) and the hooks the view fills in with its own behaviour. This base
// works on its own; the editing views derive their environment from it.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CString;
class CVxParts;
class CVxPartsList;
class VxViewWindow;

class CVxEventDefine {
public:
    CVxEventDefine() = default;
    explicit CVxEventDefine(VxViewWindow* view) : view(view) {}
    virtual ~CVxEventDefine() = default;
    CVxEventDefine(const CVxEventDefine&) = delete;
    CVxEventDefine& operator=(const CVxEventDefine&) = delete;

    virtual bool CanTrack() { return true; }
    virtual bool CanEditInner() { return true; }
    virtual VxViewWindow* SetCapture();
    virtual void ReleaseCapture();
    virtual int IsPointEditMode(CVxParts* /*part*/) { return 1; }
    // Half the side of a handle square, in world units.
    virtual DPoint* GetHandleSize(DPoint* out, CVxParts* part);
    virtual DRect* GetHandleRect(DRect* out, CVxParts* part, int handle);
    virtual void AdjustPoint(DPoint& p);
    // Reduces the outward margins by which bounds would be grown so that it stays in the world.
    virtual void AdjustRect(DRect& margins, const DRect& bounds);
    // Shortens a move so that the moved rectangle stays in the world.
    virtual void AdjustOffset(DPoint& offset, const DRect& moved);
    virtual void AutoScroll(int /*tool*/, const DPoint& /*point*/) {}
    virtual int OnToolEnd(int* tool) { return *tool; }
    virtual int EndTracking(int* tool, CVxPartsList* /*list*/, CVxParts* /*part*/) { return *tool; }
    // Starts in-place editing of the part when it is the only one selected.
    virtual void OnDoubleClick(CVxPartsList* list, UINT flags);
    // The view's own drags (guide lines); the base starts none.
    virtual void* BeginViewDrag(int /*tool*/, CVxPartsList* /*list*/, const DPoint& /*point*/) {
        return nullptr;
    }
    virtual void MoveViewDrag(int /*tool*/, CVxPartsList* /*list*/, const DPoint& /*point*/) {}
    virtual void EndViewDrag(int /*tool*/, CVxPartsList* /*list*/, const DPoint& /*point*/) {}
    virtual bool HandleViewClick(int /*tool*/, CVxPartsList* /*list*/, const DPoint& /*point*/) {
        return false;
    }
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    // The rubber band between the current tool's start point and its last point.
    virtual void DrawRubberBand(const DPoint& start, const DPoint& last);
    // The outlines of the selected parts that can move, shifted by (dx, dy).
    virtual void DrawMoveFeedback(CVxPartsList* list, double dx, double dy);
    virtual void DrawPartFeedback(CVxParts* part, const DPoint* extra);
    virtual void DrawOffsetFeedback(CVxParts* part, const DPoint* offset);
    virtual void DrawHandles(CDC* dc, CVxParts* part, int a, int b);
    virtual bool InvalidateRect(const DRect* r, BOOL erase);
    virtual void DrawPartPreview(CVxParts* part, const void* data);
    // The cursor of the current tool during its drag, and of the idle tool over the point.
    virtual void SetCursorForTrack(CVxPartsList* /*list*/, UINT /*flags*/,
                                   const DPoint& /*point*/) {}
    virtual void SetCursorForPoint(CVxPartsList* /*list*/, UINT /*flags*/,
                                   const DPoint& /*point*/) {}
    virtual void BeforeModify() {}
    virtual void Reserved5(int /*value*/) {}
    virtual int LogicalToDeviceSize(DPoint& size);
    virtual int LogicalToDeviceRect(DRect& r);
    virtual void LogicalToDevicePoint(DPoint& p);
    virtual int DeviceToLogicalSize(DPoint& size);
    virtual int DeviceToLogicalRect(DRect& r);
    virtual void DeviceToLogicalPoint(DPoint& p);
    virtual double GetUnitsPerInch() { return 254.0; }
    virtual DPoint* GetWorldSize(DPoint* out);
    virtual void EnableAutoScrollTimer(BOOL /*enable*/) {}
    // Scrolls the view so that the content follows the pointer from anchor (view pixels) to the
    // point; anchor follows the scroll.
    virtual void ScrollToPoint(DPoint& /*anchor*/, const DPoint& /*point*/) {}
    virtual void SetExtent(int w, int h);
    // False when either value is 0 (also before the first SetExtent).
    virtual bool GetExtent(int out[2]);
    virtual int FormatNumbering(BOOL printing, CString start, CString step, CString& out);

    // True for a table part that is editing its cells or rule lines.
    virtual bool IsTableInInnerEdit(CVxParts* part);

    VxViewWindow* GetView() const { return view; }
    void SetView(VxViewWindow* window) { view = window; }

    VxViewWindow* view = nullptr;
    int contextMenuFlag = 1;
    int printInvert = 0;
    int handlesSuppressed = 0;
    int hideHandles = 0;

private:
    void ConvertPoint(DPoint& p, bool toDevice);
    void DrawXorOutline(CVxParts* part, const DPoint* extra, const DPoint* offset);

    int m_extent[2] = {0, 0};
};
