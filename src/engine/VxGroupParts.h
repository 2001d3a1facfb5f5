// Several parts bound into one. The group keeps no geometry of its own: its two points are the
// corners of the box around its children, rebuilt after every change, and most operations are
// passed on to every child. Children run from the back-most (head) to the front-most (tail),
// the reverse of a parts list, and may be groups themselves.
#pragma once

#include "engine/PartsPtrList.h"
#include "engine/VxParts.h"

class CVxGroupParts : public CVxParts {
    DECLARE_SERIAL(CVxGroupParts)

public:
    CVxGroupParts();
    // A deep copy: every child cloned; of the source's own fields only the lock and noPrint.
    CVxGroupParts(const CVxGroupParts& other);
    ~CVxGroupParts() override;

    // Moves the selected parts of the list into the group; returns how many.
    int GroupSelection(CVxPartsList& list);
    // Puts the children back into the list in the group's place, selects them and deletes the
    // group through the list: the group is gone when this returns.
    void Ungroup(CVxPartsList& list);
    // Appends the given parts as children.
    void AddParts(const CVxPartsPtrList& parts);
    const CVxPartsPtrList& GetChildren() const { return m_children; }

    // Only the children are stored; a read group is unlocked and printable.
    void Serialize(CArchive& ar) override;
    void ClearGeometry() override;
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int MoveBy(double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    int SetAngle(double /*degrees*/) override { return 0; }
    void Flip(CVxEventDefine* /*env*/, int /*horizontal*/) override {}
    void AddPoint(double /*x*/, double /*y*/) override {}
    void RemoveLastPoint(int /*all*/) override {}
    int GetHandleCount(CVxEventDefine* env) override;
    DPoint* GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) override;
    bool CanFlip() override { return false; }
    bool IsRotated() override;
    bool CanRestoreRatio() override { return false; }
    bool IsCalendarElement() override;
    void Invalidate(CVxEventDefine* env, BOOL erase) override;
    void DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                           double ay) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    void DrawOutline(CDC* dc, const DPoint* extra) override;
    bool CanEditFreely(CVxEventDefine* env) override;
    void UpdateDrawPoints() override;
    // The box around the children's layout (or paint) corners; all zero without children.
    void GetFrameCorners(DPoint out[4], double margin) override;
    void GetPaintCorners(DPoint out[4], double margin) override;
    CVxParts* Clone() const override;
    // Only the face names: gathered from every child once each, or passed on to every child.
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

private:
    using ChildCorners = void (CVxParts::*)(DPoint out[4], double margin);
    void ChildrenBox(DPoint out[4], double margin, ChildCorners corners);
    void DeleteChildren();
    void Adopt(CVxParts* child);
    // The fixed corner and the factors of a resize by that handle; false for numbers other
    // than 0..7.
    bool HandleScale(int handle, double dx, double dy, DPoint& anchor, double& sx, double& sy);

    CVxPartsPtrList m_children;
};
