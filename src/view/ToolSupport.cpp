/*
 * Helpers the editing tools share: notifying the page's owner, keeping the object list in step
 * with the selection, and the arithmetic of handle drags. The page and object list helpers do
 * nothing when there is no owner or list. HandleScaleFor turns a drag offset into ratios about the
 * opposite handle, and Collapses detects ratios that would flatten a part.
 */
#include "view/ToolSupport.h"

#include "engine/Geometry.h"
#include "engine/ObjectListBar.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/Document.h"
#include "view/EditingPartKinds.h"

#include <cmath>

void UpdatePageViews(CVxPartsList* page, LPARAM hint, CVxParts* part) {
    if (page != nullptr && page->owner != nullptr) {
        page->owner->UpdateAllViews(nullptr, hint, part);
    }
}

void SetPageModified(CVxPartsList* page) {
    if (page != nullptr && page->owner != nullptr) {
        page->owner->SetModifiedFlag(TRUE);
    }
}

void ShowInObjectList(CVxParts* part, int selected) {
    if (ObjectListBar* objects = GetObjectListBar()) {
        objects->AddToObjectList(part, selected, 1);
    }
}

void DropFromObjectList(CVxParts* part, int purge) {
    if (ObjectListBar* objects = GetObjectListBar()) {
        objects->PurgeObjectList(part, purge);
    }
}

DRect FrameBounds(CVxParts* part) {
    DPoint c[4];
    part->GetFrameCorners(c, 0.0);
    DRect r;
    GetPointsBoundingBox(&r, c, 4);
    return r;
}

// Returns a copy, so callers can deselect parts while looping without disturbing the list they
// walk.
std::vector<CVxParts*> SelectedParts(CVxPartsList* page) {
    std::vector<CVxParts*> parts;
    const CVxPartsPtrList& selection = page->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        parts.push_back(selection.GetNext(pos));
    }
    return parts;
}

void DeselectAndRepaint(CVxPartsList* page, CVxEventDefine* env) {
    for (CVxParts* selected : SelectedParts(page)) {
        page->Deselect(selected);
        ShowInObjectList(selected, 0);
        selected->Invalidate(env, TRUE);
    }
}

// Unlike DeselectAndRepaint, this draws the handles while the parts are still selected and drops
// the selection in one call afterwards.
void DeselectAll(CVxPartsList* page, CVxEventDefine* env) {
    for (CVxParts* selected : SelectedParts(page)) {
        ShowInObjectList(selected, 0);
        selected->DrawHandles(nullptr, env, 0, 0);
    }
    page->Deselect(nullptr);
}

bool IsRotationHandleOfCount(int count, int handle) {
    return ((count == 8 || count == 9) && handle == 2) ||
           ((count == 4 || count == 5) && handle == 1);
}

// Outside point editing the handle count decides; in point editing it is handle 2, except for
// polygons and curves, which have none.
bool IsRotationHandle(CVxEventDefine* env, CVxParts* part, int handle) {
    if (env->IsPointEditMode(part) == 0) {
        return IsRotationHandleOfCount(part->GetHandleCount(env), handle);
    }
    return handle == 2 && EditingKindOf(part) != EditingKind::polygonOrCurve;
}

namespace {

// Far above the rounding of a part's turned corners, far below a part's size.
constexpr double kNoise = 1e-9;

// Without extent along an axis there is nothing to divide by, so the ratio stays 1. With h 10, o 0
// and n 15 it is 1.5; n beyond o makes it negative.
double AxisRatio(double h, double o, double n) {
    return std::fabs(h - o) <= kNoise ? 1.0 : (n - o) / (h - o);
}

} // namespace

DPoint ScaleRatios(const DPoint& h, const DPoint& o, const DPoint& n) {
    return {AxisRatio(h.x, o.x, n.x), AxisRatio(h.y, o.y, n.y)};
}

// A negative ratio such as -0.5 mirrors and does not count as a collapse.
bool Collapses(const DPoint& ratios) {
    return std::fabs(ratios.x) < kNoise || std::fabs(ratios.y) < kNoise;
}

HandleScale HandleScaleFor(CVxEventDefine* env, CVxParts* part, int handle, const DPoint& offset) {
    DPoint h;
    DPoint o;
    part->GetHandlePoint(&h, env, handle);
    part->GetOppositeHandlePoint(&o, env, handle);
    return {ScaleRatios(h, o, {h.x + offset.x, h.y + offset.y}), o};
}
