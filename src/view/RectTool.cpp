/*
 * Creates parts by dragging, with state 1 while a drag or a series of clicks runs. Feedback is
 * erased by drawing it again with the same values, so handle, startPoint and lastPoint must
 * describe what is on the screen until the next erase. A nonzero firstMove means there is nothing
 * to erase yet, and a handle of -1 means that the feedback takes an absolute point instead of an
 * offset. The release shapes the pending part, adds a clone of it to the page and resets it for
 * the next creation.
 */
#include "view/RectTool.h"

#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/UiDefs.h"
#include "view/ToolSet.h"
#include "view/ToolSupport.h"

#include <cmath>

namespace {

DPoint Minus(const DPoint& a, const DPoint& b) {
    return {a.x - b.x, a.y - b.y};
}

double Sign(double v) {
    return v < 0.0 ? -1.0 : 1.0;
}

} // namespace

// The environment may be gone already: the pending part is only deleted.
CVxRectTool::~CVxRectTool() {
    delete part;
}

// The quadrant of the drag picks the corner: d = (30, 20) is column 1, so handle 1 of four or
// handle 2 of eight, where corners have the even numbers. Two handles always give the second, and
// other counts give 0.
int CVxRectTool::DragHandle(int handleCount, const DPoint& d) {
    // Columns: left-down, right-down, right-up, left-up.
    const int column = d.y >= 0.0 ? (d.x < 0.0 ? 0 : 1) : (d.x >= 0.0 ? 2 : 3);
    switch (handleCount) {
    case 2:
        return 1;
    case 4:
        return column;
    case 8:
        return column * 2;
    default:
        return 0;
    }
}

bool CVxRectTool::NeedsMoreClicks() {
    return part->NeedsMoreClicks(env);
}

// Chooses between dragging one handle and scaling the whole part about an anchor. It needs a
// pending part, so callers check for one first.
bool CVxRectTool::FreeCreation() {
    return part->CanEditFreely(env) || part->GetCreateMode() != 0 || NeedsMoreClicks();
}

void CVxRectTool::DrawFeedback(const DPoint& d) {
    if (FreeCreation()) {
        part->DrawHandleDragFeedback(env, handle, d.x, d.y);
        return;
    }
    const HandleScale s = HandleScaleFor(env, part, handle, d);
    part->DrawScaleFeedback(env, s.ratios.x, s.ratios.y, s.anchor.x, s.anchor.y);
}

void CVxRectTool::OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& at) {
    if (page != nullptr) {
        toolSet->EndTextEditing(page, false);
    }
    handle = 0;
    state = 0;
    DPoint point = at;
    env->AdjustPoint(point);
    startPoint = point;
    firstMove = 1;
    env->HandleViewClick(toolSet->currentId, page, point);
    if (part != nullptr) {
        // Kept from before AddPoint, so that the erase at the old point and the redraw at the new
        // one are either both done or both left out.
        const bool more = NeedsMoreClicks();
        if (more) {
            firstMove = 0;
            handle = -1;
            part->DrawHandleDragFeedback(env, -1, lastPoint.x, lastPoint.y);
        }
        part->AddPoint(point.x, point.y);
        if (more) {
            part->DrawHandleDragFeedback(env, -1, point.x, point.y);
        }
        state = 1;
        env->SetCursorForTrack(page, flags, point);
    }
    lastPoint = point;
    if (state != 0) {
        env->SetCapture();
    }
}

void CVxRectTool::OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& at) {
    DPoint point = at;
    if (state == 0) {
        env->SetCursorForPoint(page, flags, point);
    } else if (state == 1) {
        env->SetCursorForTrack(page, flags, point);
        if (part != nullptr) {
            const bool grows = part->GetCreateMode() != 0;
            // The old outline is erased before the view can scroll, using the handle and points it
            // was drawn with.
            if (firstMove == 0) {
                DrawFeedback(handle < 0 ? lastPoint
                                        : (grows ? DPoint{} : Minus(lastPoint, startPoint)));
            }
            env->AdjustPoint(point);
            env->AutoScroll(toolSet->currentId, point);
            DPoint d = Minus(point, startPoint);
            if (grows) {
                // A growing part takes each pointer position as a new point, so its last point is
                // the handle and the feedback offset is zero.
                part->AddPoint(point.x, point.y);
                d = {};
                handle = part->GetPointCount() - 1;
            } else if (!NeedsMoreClicks()) {
                // With Shift a line keeps only its longer axis, while other parts get equal sides
                // by the shorter one: (30, -20) becomes (30, 0) for a line and (20, -20) for a
                // frame.
                if ((flags & MK_SHIFT) != 0) {
                    if (part->IsStraightLine()) {
                        if (std::fabs(d.y) > std::fabs(d.x)) {
                            d.x = 0.0;
                        } else {
                            d.y = 0.0;
                        }
                    } else if (std::fabs(d.x) > std::fabs(d.y)) {
                        d.x = std::fabs(d.y) * Sign(d.x);
                    } else {
                        d.y = std::fabs(d.x) * Sign(d.y);
                    }
                }
                handle = DragHandle(part->GetHandleCount(env), d);
                // Rebuilt from the constrained offset, because lastPoint must reproduce this very
                // outline at the next erase.
                point = {startPoint.x + d.x, startPoint.y + d.y};
            }
            DrawFeedback(handle < 0 ? point : d);
        }
    }
    lastPoint = point;
    firstMove = 0;
}

void CVxRectTool::OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& at) {
    if (state == 1 && part != nullptr && firstMove == 0) {
        // Read before the call with null, which counts this release as a click and can change the
        // answer.
        const bool more = NeedsMoreClicks();
        const bool stillMore = part->NeedsMoreClicks(nullptr);
        if (stillMore) {
            const DPoint d = Minus(lastPoint, startPoint);
            handle = DragHandle(part->GetHandleCount(env), d);
            if (FreeCreation()) {
                DrawFeedback(d);
                part->ResizeByHandle(env, handle, d.x, d.y);
                // The drag has given the part its first shape; from here on the feedback follows
                // the pointer as an absolute point.
                handle = -1;
                DPoint point = at;
                env->AdjustPoint(point);
                lastPoint = point;
                part->DrawHandleDragFeedback(env, -1, point.x, point.y);
            } else {
                const HandleScale s = HandleScaleFor(env, part, handle, d);
                part->ScaleAbout(env, s.ratios.x, s.ratios.y, s.anchor.x, s.anchor.y);
            }
        } else {
            Complete(page, more);
        }
    }
    // Between the clicks of a part that needs more, the state and the mouse capture are kept.
    if (state != 0 && (part == nullptr || !NeedsMoreClicks())) {
        env->ReleaseCapture();
        handle = 0;
        state = 0;
    }
    env->SetCursorForTrack(page, flags, at);
    env->EnableAutoScrollTimer(FALSE);
}

// The feedback goes first, so that no outline stays over the new part.
void CVxRectTool::Complete(CVxPartsList* page, bool more) {
    env->BeforeModify();
    DPoint d = Minus(lastPoint, startPoint);
    if (more) {
        part->DrawHandleDragFeedback(env, handle, lastPoint.x, lastPoint.y);
        handle = -1;
        d = lastPoint;
    } else {
        DrawFeedback(part->GetCreateMode() != 0 ? DPoint{} : d);
        // Worked out only after the erase, which still needs the handle the outline was drawn
        // with.
        handle = DragHandle(part->GetHandleCount(env), d);
    }
    if (FreeCreation()) {
        // A part that grows point by point already has its shape from the added points, so it is
        // not resized.
        if (part->GetCreateMode() == 0 && part->AcceptsCreateDrag()) {
            part->ResizeByHandle(env, handle, d.x, d.y);
        }
    } else {
        const HandleScale s = HandleScaleFor(env, part, handle, d);
        part->ScaleAbout(env, s.ratios.x, s.ratios.y, s.anchor.x, s.anchor.y);
    }
    // Without a page there is nowhere to put the part; only the pending one is reset.
    if (page == nullptr) {
        part->ResetCreation();
        return;
    }
    DeselectAndRepaint(page, env);
    // The page gets a clone, and the tool goes on owning the pending part.
    CVxParts* made = part->Clone();
    if (made == nullptr) {
        part->ResetCreation();
        return;
    }
    page->AddPart(made);
    if (made->SelectAfterCreate()) {
        page->Select(made, 0);
        ShowInObjectList(made, 1);
    }
    part->ResetCreation();
    made->Invalidate(env, TRUE);
    UpdatePageViews(page, 3);
    SetPageModified(page);
    int id = toolSet->currentId;
    toolSet->RequestSwitch(env->EndTracking(&id, page, made));
}

void CVxRectTool::OnRightButtonDown(CVxPartsList* page, UINT /*flags*/, const DPoint& /*point*/) {
    EndTool(toolSet->pendingSwitch, page, 1);
    env->contextMenuFlag = 0;
}

void CVxRectTool::OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags) {
    if (virtualKey == VK_ESCAPE) {
        EndTool(toolSet->pendingSwitch, page, 1);
        return;
    }
    if (virtualKey == VK_SPACE && part != nullptr) {
        const DPoint shown = handle < 0 ? lastPoint : Minus(lastPoint, startPoint);
        if (firstMove == 0 && state == 1) {
            // The outline of the old variant must go before the toggle, since afterwards the part
            // would draw a different one.
            DrawFeedback(shown);
        }
        part->ToggleVariant();
        if (state == 1) {
            DrawFeedback(shown);
        }
        return;
    }
    CVxTool::OnKeyDown(page, virtualKey, repeatCount, keyFlags);
}

int CVxRectTool::EndTool(int deletePart, CVxPartsList* /*page*/, int requestSwitch) {
    int erased = 0;
    if (state == 1 && part != nullptr && firstMove == 0) {
        const bool grows = part->GetCreateMode() != 0;
        DrawFeedback(handle < 0 ? lastPoint : (grows ? DPoint{} : Minus(lastPoint, startPoint)));
        erased = 1;
    }
    if (part != nullptr) {
        part->ResetCreation();
    }
    // Ending a running drag does not ask for another tool; only an idle tool does.
    if (state != 0) {
        env->ReleaseCapture();
    } else if (requestSwitch != 0) {
        int id = toolSet->currentId;
        toolSet->RequestSwitch(env->OnToolEnd(&id));
    }
    // Deleted last, because erasing the outline and resetting the creation still use the part.
    if (deletePart != 0) {
        delete part;
        part = nullptr;
    }
    handle = 0;
    state = 0;
    return erased;
}
