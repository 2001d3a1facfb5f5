// The drawable object every part kind derives from. A part keeps its geometry as points in world
// units and answers one fixed table of operations; tools, views, lists, the clipboard, undo and
// the document file work through that table alone. Part kinds append their own operations
// behind it and keep its order.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "engine/DrawImage.h"
#include "engine/PartDrawOptions.h"
#include "engine/VxPartsPoints.h"
#include "platform/base/CObject.h"

#include <cstddef>
#include <memory>
#include <new>

class CDC;
class CRgn;
class CVxEventDefine;
class CVxGroupParts;
class CVxPartsList;

// How the picture parts' FitContentAspect fits the frame to the picture: mode 0 keeps the
// height, 2 does nothing, any other keeps the width; with anchor the top-left of the box stays,
// else its centre.
struct FitAspectRequest {
    int mode = 0;
    int anchor = 0;
};

// What an in-place editor hands back when it ends: its first word is the editor's own, the
// second tells whether editing is still active.
struct InPlaceEditRecord {
    int owner = 0;
    int active = 0;
};

class alignas(64) CVxParts : public CObject {
    DECLARE_SERIAL(CVxParts)

public:
    CVxParts();
    CVxParts(const CVxParts& other);
    CVxParts& operator=(const CVxParts&) = delete;
    ~CVxParts() override;

    // Every part starts on a cache line, in memory of the parts' own pool (PartMemoryPool); a
    // build with AddressSanitizer takes it from the heap, where the checker sees every part.
    static void* operator new(std::size_t bytes, std::align_val_t alignment);
    // Null when the memory cannot be had.
    static void* operator new(std::size_t bytes, std::align_val_t alignment,
                              const std::nothrow_t&) noexcept;
    static void operator delete(void* part, std::align_val_t alignment) noexcept;
    static void operator delete(void* part, std::align_val_t alignment,
                                const std::nothrow_t&) noexcept;

    void SetOwnerList(CVxPartsList* list) { ownerList = list; }
    // The outermost group that holds this part, or null when it is not grouped.
    CVxGroupParts* GetTopGroup() const;
    // How many parts were ever constructed. Readers of stored parts tell a new part from a
    // reference to one read before by whether the count moved.
    static unsigned long long ConstructedCount() { return s_constructed; }
    void CopyConstruct(const CVxParts& other);

    int GetPointCount() const { return m_pointCount; }
    const DPoint* GetPoints() const { return m_points.get(); }
    DPoint* GetPoints() { return m_points.get(); }
    // Replaces the point array by a copy of pts (none when count is 0).
    void SetPoints(const DPoint* pts, int count);
    short GetFlags() const { return m_flags; }

    // The operation table, in its fixed order.
    void Serialize(CArchive& ar) override;
    virtual void ClearGeometry();
    virtual void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay);
    virtual void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy);
    virtual int MoveBy(double dx, double dy);
    virtual int RotateBy(double degrees, const DPoint* centre);
    virtual int SetAngle(double degrees);
    virtual void RestoreStandardRatio();
    virtual void SetNaturalSize(const void* data);
    virtual void FitContentAspect(const void* data);
    virtual void Flip(CVxEventDefine* env, int horizontal);
    // At each step of a handle drag: the part may change the handle and the offset it is
    // dragged by (from start).
    virtual void BeginHandleDrag(CVxEventDefine* env, UINT keyFlags, int& handle, DPoint& offset,
                                 const DPoint& start);
    virtual void AddPoint(double x, double y);
    virtual void RemoveLastPoint(int all);
    virtual void ToggleVariant();
    virtual int BeginInPlaceEdit(CVxPartsList* list, CVxEventDefine* env);
    virtual void FocusInPlaceEdit(int state);
    virtual InPlaceEditRecord* EndInPlaceEdit(InPlaceEditRecord* record);
    virtual void CancelInPlaceEdit(int state);
    virtual void MoveInPlaceEditor(const void* data);
    virtual int GetHandleCount(CVxEventDefine* env);
    virtual DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle);
    virtual bool HitTestHandle(double x, double y, int* handle, CVxEventDefine* env, int spare);
    virtual bool HitTestRect(const DRect& r, CVxEventDefine* env, int whole);
    virtual bool HitTest(double x, double y, CVxEventDefine* env);
    virtual DPoint* GetOppositeHandlePoint(DPoint* out, CVxEventDefine* env, int handle);
    virtual int GetCreateMode() { return 0; }
    virtual bool IsStraightLine() { return false; }
    virtual bool CanFlip() { return true; }
    virtual bool CanEditPoints() { return false; }
    virtual bool IsRotated() { return false; }
    virtual bool AcceptsCreateDrag() { return true; }
    virtual bool NeedsMoreClicks(CVxEventDefine* /*env*/) { return false; }
    virtual bool IsTextPart() { return false; }
    virtual bool IsEmpty() { return false; }
    virtual bool CanRestoreRatio() { return true; }
    virtual bool SelectAfterCreate() { return true; }
    virtual bool IsImmovable() { return false; }
    virtual bool IsVisible() { return (m_flags & 1) == 0; }
    virtual void SetVisible(int visible);
    virtual int IsLocked() { return m_locked; }
    virtual void SetLocked(int locked) { m_locked = locked; }
    virtual bool IsCalendarElement() { return false; }
    virtual void Invalidate(CVxEventDefine* env, BOOL erase);
    virtual void DrawHandles(CDC* dc, CVxEventDefine* env, int a, int b);
    virtual void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax, double ay);
    virtual void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy);
    virtual void DrawRotateFeedback(CVxEventDefine* env, double degrees);
    // options may be null.
    virtual void Draw(CDC* dc, const PartDrawOptions* options);
    virtual void DrawOutline(CDC* dc, const DPoint* extra);
    virtual void DrawPreviewAt(CDC* dc, const void* data);
    virtual bool CanEditFreely(CVxEventDefine* env);
    virtual double GetAngle() { return 0.0; }
    virtual void ScalePoints(double ax, double ay, DPoint* pts, double sx, double sy);
    virtual DPoint* GetDrawPoints() { return m_points.get(); }
    virtual void UpdateDrawPoints() {}
    virtual int CommitDrawPoints(int rebuild);
    virtual void GetFrameCorners(DPoint out[4], double margin);
    // The hit and repaint region: the polygon of GetRegionCorners.
    virtual bool CreateRegion(CRgn* region, CVxEventDefine* env, BOOL toDevice);
    // The corners of the region CreateRegion makes, in logical coordinates.
    virtual void GetRegionCorners(DPoint out[4], CVxEventDefine* env);
    virtual void GetPaintCorners(DPoint out[4], double margin) { GetFrameCorners(out, margin); }
    virtual void GetLayoutCorners(DPoint out[4], double margin) { GetFrameCorners(out, margin); }
    virtual CVxParts* Clone() const;
    virtual void ResetCreation() {}
    virtual int GetParam(int id, void* value, int extra);
    virtual int SetParam(int id, const void* value, int extra);
    virtual int GetMirrorFlags() { return 0; }
    virtual bool IsInnerEditMode(CVxEventDefine* /*env*/) { return false; }
    virtual bool HasExtraHandle() { return false; }
    virtual bool IsInnerDragActive() { return false; }
    virtual bool KeepsFineSelect() { return false; }
    // A closed outline of five points (the last repeats the first).
    virtual std::unique_ptr<DPoint[]> GetOutlinePolygon(CVxEventDefine* env, int* count,
                                                        int axisAligned);
    virtual bool HitTestInner(double x, double y, int* out, CVxEventDefine* env);

protected:
    // The factors that make a w x h box square by shrinking its longer side.
    static void SquaringFactors(double w, double h, double& sx, double& sy);
    // The bounding box of the draw points, the fallback of the hit tests.
    DRect DrawPointsBox();
    // The region's corners truncated to whole units, in device units when toDevice.
    void RegionPolygon(POINT out[4], CVxEventDefine* env, BOOL toDevice);
    // Draws the open polyline through pts (coordinates truncated), then on to extra when given.
    static void DrawPolyline(CDC* dc, const DPoint* pts, int count, const DPoint* extra);

    void ClearPointArray();

    static inline unsigned long long s_constructed = 0;

    // What a hit test reads of every part comes first, in the cache line of the table of
    // operations (parts are aligned to cache lines), and the base is kept to two lines and a
    // word: a click on a crowded page reads every part, and the frame kinds' members follow.
    int m_pointCount = 0;
    int m_locked = 0;
    VxPartsPoints m_points;
    short m_flags = 0;

public:
    int noPrint = 0;
    CVxGroupParts* parentGroup = nullptr;
    CVxPartsList* ownerList = nullptr;
    int transparency = 0;
    int edgeBlur = 0;
    CDrawImage drawImage;
    int extraValue = 0;
};
