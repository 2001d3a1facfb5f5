/*
 * Makes several parts behave as one: the group owns its children, hands moves, turns, scaling and
 * drawing on to them, and takes its frame from the box around their corners. GroupSelection moves
 * parts out of a parts list into the group, and Ungroup puts them back at the group's place.
 * Moving, turning and scaling end in UpdateDrawPoints, which stores two opposite corners of the
 * new frame. The drag outlines are computed from copies of those two points, so the children stay
 * untouched until the drag is carried out.
 */
#include "engine/VxGroupParts.h"

#include "engine/FrameHandles.h"
#include "engine/Geometry.h"
#include "engine/ObjectListBar.h"
#include "engine/PartParams.h"
#include "engine/PartsArchive.h"
#include "engine/VxEventDefine.h"
#include "engine/VxPartsList.h"
#include "engine/VxViewWindow.h"
#include "engine/XorFeedback.h"
#include "platform/base/CArchive.h"
#include "platform/base/CStringList.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <numbers>

IMPLEMENT_SERIAL(CVxGroupParts, CVxParts, VERSIONABLE_SCHEMA | 0)

namespace {

// The factor that takes the edge at `edge` to edge + move while `anchor` stays. A group of no
// width (or height) has nothing to scale along it: the factor stays 1 instead of dividing by 0.
double EdgeFactor(double anchor, double edge, double move) {
    // With the anchor at 100 and the edge at 0, a move of -50 gives (100 + 50) / 100 = 1.5.
    // Dragging the edge onto the anchor gives 0, and past it a negative factor, which mirrors.
    const double size = anchor - edge;
    if (size == 0.0) {
        return 1.0;
    }
    return (anchor - (edge + move)) / size;
}

void ScaledAbout(DPoint& p, const DPoint& anchor, double sx, double sy) {
    p = {anchor.x + sx * (p.x - anchor.x), anchor.y + sy * (p.y - anchor.y)};
}

} // namespace

CVxGroupParts::CVxGroupParts() = default;

// A deep copy: each child is cloned and belongs to the new group. The base starts from its default
// state, so of the group's own fields only the lock and noPrint are carried over, and the copy has
// no owner list or parent group from the original.
CVxGroupParts::CVxGroupParts(const CVxGroupParts& other) : CVxParts() {
    m_locked = other.m_locked;
    noPrint = other.noPrint;
    for (POSITION pos = other.m_children.GetHeadPosition(); pos != nullptr;) {
        Adopt(other.m_children.GetNext(pos)->Clone());
    }
    UpdateDrawPoints();
}

CVxGroupParts::~CVxGroupParts() {
    DeleteChildren();
}

void CVxGroupParts::DeleteChildren() {
    while (!m_children.IsEmpty()) {
        delete m_children.RemoveHead();
    }
}

// The group owns the child from here on and deletes it in the end. The child is not taken out of
// the list it came from; the caller must have done that, or two owners would hold it.
void CVxGroupParts::Adopt(CVxParts* child) {
    child->parentGroup = this;
    child->ownerList = nullptr;
    m_children.AddTail(child);
}

int CVxGroupParts::GroupSelection(CVxPartsList& list) {
    ObjectListBar* bar = GetObjectListBar();
    CVxPartsPtrList& parts = list.GetParts();
    int moved = 0;
    // The parts list runs from front to back, the children from back to front, since drawing goes
    // from head to tail. Walking from the tail and appending turns the order round and keeps the
    // stacking. GetPrev has already stepped on before the part is removed, so the walk survives
    // the removal.
    for (POSITION pos = parts.GetTailPosition(); pos != nullptr;) {
        CVxParts* part = parts.GetPrev(pos);
        if (!list.IsSelected(part)) {
            continue;
        }
        if (bar != nullptr) {
            bar->PurgeObjectList(part, 0);
        }
        // The part must outlive its removal, because the group adopts it next.
        list.RemovePart(part, false);
        Adopt(part);
        ++moved;
    }
    UpdateDrawPoints();
    if (bar != nullptr) {
        bar->PurgeObjectList(nullptr, 1);
    }
    return moved;
}

void CVxGroupParts::Ungroup(CVxPartsList& list) {
    CVxPartsPtrList& parts = list.GetParts();
    POSITION at = nullptr;
    // Finds the group's own position; a group that is not in this list leaves everything as it
    // was.
    for (POSITION pos = parts.GetTailPosition(); pos != nullptr;) {
        const POSITION here = pos;
        if (parts.GetPrev(pos) == this) {
            at = here;
            break;
        }
    }
    if (at == nullptr) {
        return;
    }
    // The part in front of the group, if any; each child goes directly behind it, so the last
    // child (the front-most) ends up nearest the front.
    POSITION front = at;
    parts.GetPrev(front);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        CVxParts* child = m_children.GetNext(pos);
        if (front != nullptr) {
            // For a list A, G, B and children x, y, the first step gives A, x, G, B and the second
            // A, y, x, G, B. Once the group is gone, y lies in front of x, as it did inside the
            // group.
            parts.InsertAfter(front, child);
        } else {
            parts.AddHead(child);
        }
        child->parentGroup = nullptr;
        child->ownerList = &list;
        list.Select(child, 0);
    }
    // The children belong to the list now. They must leave m_children before the group is removed,
    // because the destructor deletes whatever is still in there. Removing the group comes last,
    // and none of its members are used afterwards.
    m_children.RemoveAll();
    list.RemovePart(this, true);
}

// Takes over ownership of the given parts in their order, so the last one is drawn on top.
void CVxGroupParts::AddParts(const CVxPartsPtrList& parts) {
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
        Adopt(parts.GetNext(pos));
    }
    UpdateDrawPoints();
    if (ObjectListBar* bar = GetObjectListBar()) {
        bar->RefreshObjectList();
    }
}

void CVxGroupParts::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Only the children are written here; the frame is worked out again from them after
        // reading.
        WritePartsArchive(ar, m_children);
        return;
    }
    std::vector<std::unique_ptr<CVxParts>> read;
    {
        NestedPartsRead nesting;
        // The new parts are held by owning pointers until the old children are cleared. If reading
        // throws, the parts read so far are freed and the group keeps what it had.
        read = ReadPartsArchive(ar);
    }
    ClearGeometry();
    for (auto& child : read) {
        Adopt(child.release());
    }
    UpdateDrawPoints();
}

void CVxGroupParts::ClearGeometry() {
    CVxParts::ClearGeometry();
    // The geometry of a group is its children, so clearing it deletes them. Serialize relies on
    // this to empty the group before it adopts the parts it has read.
    DeleteChildren();
}

void CVxGroupParts::ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) {
    if (IsLocked()) {
        return;
    }
    if (env != nullptr && !CanEditFreely(env)) {
        // With a rotated child inside, both axes take the smaller factor: 2 and 1.5 become 1.5 and
        // 1.5. Without an environment the factors are used as given.
        sx = sy = std::min(sx, sy);
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        m_children.GetNext(pos)->ScaleAbout(env, sx, sy, ax, ay);
    }
    UpdateDrawPoints();
}

// Works out the fixed point and the factors for a dragged handle, and is shared by ResizeByHandle
// and the drag outline so that both follow the same rule. Even handles belong to corners 0 to 3
// and odd ones to the edges between them; the anchor is a corner on the opposite side. False means
// the handle is unknown.
bool CVxGroupParts::HandleScale(int handle, double dx, double dy, DPoint& anchor, double& sx,
                                double& sy) {
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    sx = 1.0;
    sy = 1.0;
    // The corner handles scale uniformly by the horizontal movement alone.
    switch (handle) {
    case 0:
        anchor = c[2];
        sx = sy = EdgeFactor(anchor.x, c[0].x, dx);
        return true;
    case 1:
        anchor = c[2];
        sy = EdgeFactor(anchor.y, c[0].y, dy);
        return true;
    case 2:
        anchor = c[3];
        sx = sy = EdgeFactor(anchor.x, c[1].x, dx);
        return true;
    case 3:
        anchor = c[3];
        sx = EdgeFactor(anchor.x, c[1].x, dx);
        return true;
    case 4:
        anchor = c[0];
        // With c[0].x at 0 and c[2].x at 200, a dx of 50 gives -250 / -200 = 1.25 on both axes; dy
        // has no effect.
        sx = sy = EdgeFactor(anchor.x, c[2].x, dx);
        return true;
    case 5:
        anchor = c[0];
        sy = EdgeFactor(anchor.y, c[2].y, dy);
        return true;
    case 6:
        anchor = c[1];
        sx = sy = EdgeFactor(anchor.x, c[3].x, dx);
        return true;
    case 7:
        anchor = c[1];
        sx = EdgeFactor(anchor.x, c[3].x, dx);
        return true;
    default:
        return false;
    }
}

void CVxGroupParts::ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) {
    DPoint anchor;
    double sx = 1.0;
    double sy = 1.0;
    if (IsLocked() || !HandleScale(handle, dx, dy, anchor, sx, sy)) {
        return;
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        // The children share one anchor, so their distances grow in step with their sizes.
        m_children.GetNext(pos)->ScaleAbout(env, sx, sy, anchor.x, anchor.y);
    }
    UpdateDrawPoints();
}

int CVxGroupParts::MoveBy(double dx, double dy) {
    if (IsLocked()) {
        return 0;
    }
    // The result is 1 once the group itself is unlocked, whatever the single children answer.
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        m_children.GetNext(pos)->MoveBy(dx, dy);
    }
    UpdateDrawPoints();
    return 1;
}

int CVxGroupParts::RotateBy(double degrees, const DPoint* centre) {
    if (IsLocked()) {
        return 0;
    }
    DPoint pivot;
    if (centre != nullptr) {
        pivot = *centre;
    } else {
        DPoint c[4];
        GetFrameCorners(c, 0.0);
        // The middle of the frame, fixed before the loop: the frame changes as children turn, yet
        // they must all turn about the same point. A frame from (0, 0) to (100, 40) gives (50,
        // 20).
        pivot = {(c[0].x + c[2].x) / 2.0, (c[0].y + c[2].y) / 2.0};
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        m_children.GetNext(pos)->RotateBy(degrees, &pivot);
    }
    UpdateDrawPoints();
    return 1;
}

int CVxGroupParts::GetHandleCount(CVxEventDefine* env) {
    // Four handles remain once a child is rotated, eight otherwise.
    return CanEditFreely(env) ? 8 : 4;
}

DPoint* CVxGroupParts::GetHandlePoint(DPoint* out, CVxEventDefine* env, int handle) {
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    *out = FrameOrCornerHandlePoint(c, CanEditFreely(env), handle);
    return out;
}

bool CVxGroupParts::IsRotated() {
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        // A nested group answers in the same way, so one rotated part at any depth is enough.
        if (m_children.GetNext(pos)->IsRotated()) {
            return true;
        }
    }
    return false;
}

bool CVxGroupParts::IsCalendarElement() {
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        if (m_children.GetNext(pos)->IsCalendarElement()) {
            return true;
        }
    }
    return false;
}

bool CVxGroupParts::CanEditFreely(CVxEventDefine* /*env*/) {
    // Uneven scaling would skew a rotated rectangle, so free editing ends as soon as something
    // inside is rotated.
    return !IsRotated();
}

void CVxGroupParts::Invalidate(CVxEventDefine* env, BOOL /*erase*/) {
    if (env == nullptr || env->GetView() == nullptr) {
        return;
    }
    DPoint size;
    env->GetHandleSize(&size, this);
    DPoint corners[4];
    // The margin covers handle squares that stick out of the box: a half size of 8 widens it by
    // 12.
    GetPaintCorners(corners, 1.5 * size.x);
    if (env->IsPointEditMode(this) == 0) {
        BoundingBoxCorners(corners);
    }
    POINT pts[4];
    for (int i = 0; i < 4; ++i) {
        DPoint device = corners[i];
        env->LogicalToDevicePoint(device);
        pts[i] = {static_cast<LONG>(device.x), static_cast<LONG>(device.y)};
    }
    CRgn region;
    // The region matches the corners exactly; if it cannot be made, the upright box around them is
    // repainted instead. Both ways erase the background, whatever the caller passed.
    if (region.CreatePolygonRgn(pts, 4, WINDING)) {
        env->GetView()->InvalidateRgn(&region, TRUE);
        return;
    }
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    env->LogicalToDeviceRect(box);
    env->GetView()->InvalidateRect({static_cast<LONG>(box.left), static_cast<LONG>(box.top),
                                    static_cast<LONG>(box.right), static_cast<LONG>(box.bottom)},
                                   TRUE);
}

void CVxGroupParts::DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) {
    DPoint anchor;
    double sx = 1.0;
    double sy = 1.0;
    // Without the two points stored by UpdateDrawPoints there is no frame to show.
    if (m_pointCount != 2 || !HandleScale(handle, dx, dy, anchor, sx, sy)) {
        return;
    }
    DPoint copy[2] = {m_points[0], m_points[1]};
    for (DPoint& p : copy) {
        ScaledAbout(p, anchor, sx, sy);
    }
    DRect box;
    // A negative factor swaps the two points; the bounding box puts them back in order.
    GetPointsBoundingBox(&box, copy, 2);
    DPoint corners[4];
    RectToCorners(box.left, box.top, box.right, box.bottom, corners);
    DrawClosedXorFeedback(env, corners);
}

void CVxGroupParts::DrawScaleFeedback(CVxEventDefine* env, double sx, double sy, double ax,
                                      double ay) {
    if (m_pointCount != 2) {
        return;
    }
    // The outline uses the smaller factor on both axes and so keeps its proportions.
    const double s = std::min(sx, sy);
    DPoint copy[2] = {m_points[0], m_points[1]};
    for (DPoint& p : copy) {
        ScaledAbout(p, {ax, ay}, s, s);
    }
    DRect box;
    GetPointsBoundingBox(&box, copy, 2);
    DPoint corners[4];
    RectToCorners(box.left, box.top, box.right, box.bottom, corners);
    DrawClosedXorFeedback(env, corners);
}

void CVxGroupParts::DrawRotateFeedback(CVxEventDefine* env, double degrees) {
    if (m_pointCount != 2) {
        return;
    }
    DPoint copy[2] = {m_points[0], m_points[1]};
    const double radians = degrees * std::numbers::pi / 180.0;
    const DPoint centre{(copy[0].x + copy[1].x) / 2.0, (copy[0].y + copy[1].y) / 2.0};
    // Only the diagonal is turned; the other two corners are then rebuilt from it and the angle.
    RotatePoints(radians, centre.x, centre.y, copy, 2);
    DPoint corners[4];
    RotatedRectFromDiagonal(radians, copy, corners, true);
    DrawClosedXorFeedback(env, corners);
}

void CVxGroupParts::Draw(CDC* dc, const PartDrawOptions* options) {
    // A hidden group is skipped on the screen, but when printing it still passes the call on to
    // its children.
    if (!IsVisible() && !dc->IsPrinting()) {
        return;
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        m_children.GetNext(pos)->Draw(dc, options);
    }
}

void CVxGroupParts::DrawOutline(CDC* dc, const DPoint* /*extra*/) {
    // One frame stands for the whole group instead of an outline for each child.
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    POINT pts[5];
    ClosedFramePoints(c, pts);
    DrawFrameOutline(dc, pts);
}

void CVxGroupParts::UpdateDrawPoints() {
    DPoint c[4];
    GetFrameCorners(c, 0.0);
    // Corners 0 and 2 lie opposite each other, so these two describe the upright frame completely.
    const DPoint pts[2] = {c[0], c[2]};
    SetPoints(pts, 2);
}

// The caller chooses which corners of a child count, so one loop serves both the layout frame and
// the painted area. Boxes (0, 0, 50, 20) and (40, 10, 90, 60) join to (0, 0, 90, 60). A group
// without children yields the corners of a default DRect.
void CVxGroupParts::ChildrenBox(DPoint out[4], double margin, ChildCorners corners) {
    DRect box;
    bool first = true;
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        DPoint c[4];
        (m_children.GetNext(pos)->*corners)(c, margin);
        DRect childBox;
        GetPointsBoundingBox(&childBox, c, 4);
        if (first) {
            // The first box is taken as it is, so the initial value of box has no influence on the
            // union.
            box = childBox;
            first = false;
        } else {
            // Copied so that the union does not read the rectangle it is writing.
            const DRect sofar = box;
            box.UnionRect(sofar, childBox);
        }
    }
    RectToCorners(box.left, box.top, box.right, box.bottom, out);
}

void CVxGroupParts::GetFrameCorners(DPoint out[4], double margin) {
    ChildrenBox(out, margin, &CVxParts::GetLayoutCorners);
}

void CVxGroupParts::GetPaintCorners(DPoint out[4], double margin) {
    ChildrenBox(out, margin, &CVxParts::GetPaintCorners);
}

CVxParts* CVxGroupParts::Clone() const {
    return new CVxGroupParts(*this);
}

int CVxGroupParts::GetParam(int id, void* value, int extra) {
    if (id != kParamFaceNames) {
        return 0;
    }
    auto* request = static_cast<FaceNameRequest*>(value);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        // Each child fills a request of its own, and its names are then merged without duplicates:
        // A, B from one child and B, C from the next give A, B, C.
        FaceNameRequest child;
        child.table = request->table;
        m_children.GetNext(pos)->GetParam(id, &child, extra);
        for (POSITION n = child.names.GetHeadPosition(); n != nullptr;) {
            const CString& name = child.names.GetNext(n);
            if (request->names.Find(name) == nullptr) {
                request->names.AddTail(name);
            }
        }
    }
    return 1;
}

int CVxGroupParts::SetParam(int id, const void* value, int /*extra*/) {
    if (id != kParamFaceNames) {
        return 0;
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        // Passed on unchanged; a nested group hands it down in the same way.
        m_children.GetNext(pos)->SetParam(id, value, 0);
    }
    return 1;
}
