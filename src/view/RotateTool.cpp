/*
 * Turns a part that the page owns and the tool only borrows from press to release. The press finds
 * the handle, each move replaces the outline by one for the new angle, and the release applies the
 * last angle shown. As feedback is erased by drawing it again with the same turn, the part itself
 * must not change while an outline is visible.
 */
#include "view/RotateTool.h"

#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/UiDefs.h"
#include "view/ToolSet.h"
#include "view/ToolSupport.h"

#include <cmath>
#include <numbers>

// Subtracts the direction of the grabbed handle from that of the point, both seen from the middle
// of the frame's bounding box: 120 degrees against 90 gives a turn of 30. Needs part and handle
// set.
double CVxRotateTool::TurnFor(const DPoint& point) {
    DPoint corners[4];
    part->GetFrameCorners(corners, 0.0);
    DRect box;
    GetPointsBoundingBox(&box, corners, 4);
    const DPoint c{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
    DRect grip;
    env->GetHandleRect(&grip, part, handle);
    const DPoint r{(grip.left + grip.right) / 2.0, (grip.top + grip.bottom) / 2.0};
    return (PointsAngle(c.x, c.y, point.x, point.y) - PointsAngle(c.x, c.y, r.x, r.y)) * 180.0 /
           std::numbers::pi;
}

void CVxRotateTool::OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) {
    if (page != nullptr) {
        toolSet->EndTextEditing(page, true);
    }
    handle = 0;
    state = 0;
    startPoint = lastPoint = point;
    env->HandleViewClick(toolSet->currentId, page, point);
    if (page == nullptr) {
        return;
    }
    int hit = 0;
    if (CVxParts* owner = page->HitTestSelectionHandles(point.x, point.y, &hit, env, 0)) {
        part = owner;
        handle = hit;
        state = 1;
        env->SetCursorForTrack(page, flags, point);
        firstMove = 1;
        env->SetCapture();
    }
}

void CVxRotateTool::OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& at) {
    DPoint point = at;
    if (state == 0) {
        env->SetCursorForPoint(page, flags, point);
    } else if (state == 1 && part != nullptr) {
        // Erased before scrolling and snapping, while lastPoint still gives the angle on the
        // screen.
        if (firstMove == 0) {
            part->DrawRotateFeedback(env, TurnFor(lastPoint));
        }
        env->AutoScroll(toolSet->currentId, point);
        env->AdjustPoint(point);
        // Shift limits the pointer's path and not the angle: an offset of (30, 10) from the press
        // becomes (30, 0).
        if ((flags & MK_SHIFT) != 0) {
            DPoint d{point.x - startPoint.x, point.y - startPoint.y};
            if (std::fabs(d.y) <= std::fabs(d.x)) {
                d.y = 0.0;
            } else {
                d.x = 0.0;
            }
            point = {startPoint.x + d.x, startPoint.y + d.y};
        }
        part->DrawRotateFeedback(env, TurnFor(point));
        firstMove = 0;
    }
    lastPoint = point;
}

void CVxRotateTool::OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& at) {
    DPoint point = at;
    env->AdjustPoint(point);
    if (state == 1 && part != nullptr && firstMove == 0) {
        env->BeforeModify();
        // Taken from the last outline and not from the release point, and before RotateBy, since
        // TurnFor reads the part's present frame and handle.
        const double turn = TurnFor(lastPoint);
        part->DrawRotateFeedback(env, turn);
        // Invalidated before and after the turn, so that both the old and the new area are
        // repainted.
        part->Invalidate(env, TRUE);
        part->RotateBy(turn, nullptr);
        part->Invalidate(env, TRUE);
        SetPageModified(page);
        int id = toolSet->currentId;
        toolSet->RequestSwitch(env->EndTracking(&id, page, part));
    }
    part = nullptr;
    handle = 0;
    if (state != 0) {
        env->ReleaseCapture();
    }
    state = 0;
    env->SetCursorForTrack(page, flags, point);
    env->EnableAutoScrollTimer(FALSE);
}

void CVxRotateTool::OnRightButtonDown(CVxPartsList* page, UINT /*flags*/, const DPoint& /*point*/) {
    if (EndTool(toolSet->pendingSwitch, page, 1) != 0) {
        env->contextMenuFlag = 0;
    }
}

int CVxRotateTool::EndTool(int /*deletePart*/, CVxPartsList* /*page*/, int requestSwitch) {
    int erased = 0;
    if (state == 1 && part != nullptr && firstMove == 0) {
        part->DrawRotateFeedback(env, TurnFor(lastPoint));
        erased = 1;
    }
    if (state != 0) {
        env->ReleaseCapture();
    }
    // When an outline was erased, the call only cancels that drag and the tool is not asked to
    // change.
    if (requestSwitch != 0 && erased == 0) {
        int id = toolSet->currentId;
        toolSet->RequestSwitch(env->OnToolEnd(&id));
    }
    state = 0;
    part = nullptr;
    handle = 0;
    env->EnableAutoScrollTimer(FALSE);
    return erased;
}
