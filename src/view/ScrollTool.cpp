/*
 * Scrolls the view between press and release, holding the mouse capture meanwhile.
 */
#include "view/ScrollTool.h"

#include "engine/VxEventDefine.h"
#include "view/ToolSet.h"

void CVxScrollTool::OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) {
    anchor = point;
    // Kept in device pixels, because scrolling changes which logical point lies under a pointer
    // that stands still.
    env->LogicalToDevicePoint(anchor);
    dragging = 1;
    env->SetCapture();
    env->SetCursorForTrack(page, flags, point);
}

void CVxScrollTool::OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) {
    if (dragging != 0) {
        env->ScrollToPoint(anchor, point);
    }
    env->SetCursorForTrack(page, flags, point);
}

void CVxScrollTool::OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) {
    dragging = 0;
    env->ReleaseCapture();
    env->SetCursorForTrack(page, flags, point);
}

// Unlike the tools with outlines, this returns 1 whether or not a drag was running, and the switch
// request does not depend on it.
int CVxScrollTool::EndTool(int /*deletePart*/, CVxPartsList* /*page*/, int requestSwitch) {
    if (dragging != 0) {
        env->ReleaseCapture();
    }
    dragging = 0;
    if (requestSwitch != 0) {
        int id = toolSet->currentId;
        toolSet->RequestSwitch(env->OnToolEnd(&id));
    }
    return 1;
}
