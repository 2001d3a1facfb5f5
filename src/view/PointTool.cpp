/*
 * Builds a pending part from mouse input in one of two modes, picked by the tool set's placing
 * flag: each click adds a point, or a ready part is carried along and put down by a click.
 * Feedback is removed by drawing it a second time with the same values, so lastPoint has to hold
 * exactly the point last drawn. FinishPart gives the page a clone and the tool keeps the pending
 * part for the next round. EndTool clears the feedback, resets the part and may ask for another
 * tool.
 */
#include "view/PointTool.h"

#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/UiDefs.h"
#include "view/EditingPartKinds.h"
#include "view/ToolSet.h"
#include "view/ToolSupport.h"

// The environment may be gone already: the pending part is only deleted.
CVxPointTool::~CVxPointTool() {
    delete part;
}

bool CVxPointTool::Placing() const {
    return toolSet->placing != 0;
}

DPoint CVxPointTool::PlacementOffset(const DPoint& point) {
    DPoint d{point.x - startPoint.x, point.y - startPoint.y};
    DPoint corners[4];
    // The box of the whole frame is handed to AdjustOffset, so the offset is adjusted for the
    // part's extent and not for the mouse point alone.
    part->GetFrameCorners(corners, 0.0);
    DRect bounds;
    GetPointsBoundingBox(&bounds, corners, 4);
    env->AdjustOffset(d, bounds);
    return d;
}

void CVxPointTool::OnButtonDown(CVxPartsList* page, UINT /*flags*/, const DPoint& at) {
    if (page != nullptr) {
        toolSet->EndTextEditing(page, false);
    }
    handle = 0;
    env->HandleViewClick(toolSet->currentId, page, at);
    // Without a pending part the click only records its place, after HandleViewClick has had it.
    if (part == nullptr) {
        startPoint = lastPoint = at;
        return;
    }
    DPoint point = at;
    if (Placing() && part->GetPointCount() > 0) {
        // The old outline goes first, since it is drawn from the part's points, which MoveBy is
        // about to change.
        const DPoint shown{lastPoint.x - startPoint.x, lastPoint.y - startPoint.y};
        env->DrawOffsetFeedback(part, &shown);
        const DPoint d = PlacementOffset(point);
        part->MoveBy(d.x, d.y);
        FinishPart(page);
        // The pending part has moved too, so the start point moves by the same offset. From (100,
        // 100) an adjusted offset of (30, -10) gives (130, 90), and the next offset counts from
        // there.
        startPoint = lastPoint = {startPoint.x + d.x, startPoint.y + d.y};
        return;
    }
    // Before the first point there is no feedback to remove.
    if (part->GetPointCount() > 0) {
        env->DrawPartFeedback(part, &lastPoint);
    }
    // The point is adjusted before it is added and remembered, so the part, the preview and the
    // later removal agree on it.
    env->AdjustPoint(point);
    part->AddPoint(point.x, point.y);
    env->DrawPartPreview(part, &point);
    env->DrawPartFeedback(part, &point);
    startPoint = point;
    firstMove = 1;
    lastPoint = point;
}

void CVxPointTool::OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& at) {
    env->SetCursorForTrack(page, flags, at);
    DPoint point = at;
    if (part != nullptr && part->GetPointCount() > 0) {
        if (Placing()) {
            const DPoint was{lastPoint.x - startPoint.x, lastPoint.y - startPoint.y};
            env->DrawOffsetFeedback(part, &was);
            const DPoint d = PlacementOffset(point);
            env->DrawOffsetFeedback(part, &d);
            // Keeps the adjusted place and not the mouse position, so that the next move works out
            // the very offset drawn here and removes it cleanly.
            point = {startPoint.x + d.x, startPoint.y + d.y};
        } else {
            env->DrawPartFeedback(part, &lastPoint);
            env->AdjustPoint(point);
            env->DrawPartFeedback(part, &point);
        }
    }
    lastPoint = point;
    firstMove = 0;
}

void CVxPointTool::OnButtonUp(CVxPartsList* /*page*/, UINT /*flags*/, const DPoint& /*point*/) {
    env->EnableAutoScrollTimer(FALSE);
}

void CVxPointTool::OnDoubleClick(CVxPartsList* page, UINT /*flags*/, const DPoint& /*point*/) {
    if (part != nullptr) {
        FinishPart(page);
    }
}

void CVxPointTool::FinishPart(CVxPartsList* page) {
    if (part != nullptr && page != nullptr) {
        // When placing, OnButtonDown has already removed the outline.
        if (!Placing() && part->GetPointCount() > 0) {
            env->DrawPartFeedback(part, &lastPoint);
        }
        // Must precede the changes to the page, deselecting included.
        env->BeforeModify();
        DeselectAndRepaint(page, env);
        // The page gets its own copy; the pending part stays with the tool, whose destructor
        // deletes it.
        if (CVxParts* made = part->Clone()) {
            page->AddPart(made);
            page->Select(made, 0);
            ShowInObjectList(made, 1);
            made->Invalidate(env, TRUE);
            part->RemoveLastPoint(1);
            UpdatePageViews(page, 3);
            SetPageModified(page);
            int id = toolSet->currentId;
            toolSet->RequestSwitch(env->EndTracking(&id, page, made));
        }
    }
    state = 0;
}

void CVxPointTool::OnRightButtonDown(CVxPartsList* page, UINT /*flags*/, const DPoint& /*point*/) {
    // The right button finishes a stamp that has points; any other part is ended as by Escape.
    if (state == 0 && part != nullptr && EditingKindOf(part) == EditingKind::stamp &&
        part->GetPointCount() > 0) {
        FinishPart(page);
    } else {
        EndTool(toolSet->pendingSwitch, page, 1);
    }
    env->contextMenuFlag = 0;
}

void CVxPointTool::OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags) {
    if (virtualKey == VK_ESCAPE) {
        EndTool(toolSet->pendingSwitch, page, 1);
        return;
    }
    if (virtualKey == VK_SPACE && part != nullptr && part->GetPointCount() > 0) {
        // The feedback is removed before the variant changes and redrawn after, because the
        // toggled part may draw differently.
        env->DrawPartFeedback(part, &lastPoint);
        part->ToggleVariant();
        env->DrawPartFeedback(part, &lastPoint);
        return;
    }
    CVxTool::OnKeyDown(page, virtualKey, repeatCount, keyFlags);
}

// A first Escape throws the points away and keeps the tool; a second one asks
// for the switch.
int CVxPointTool::EndTool(int deletePart, CVxPartsList* /*page*/, int requestSwitch) {
    int erased = 0;
    bool mayFollow = true;
    if (part != nullptr && part->GetPointCount() > 0) {
        // Only an outline being placed, with deletePart 0, leaves mayFollow set, so there one
        // Escape both clears it and asks for the switch.
        if (deletePart != 0 || !Placing()) {
            if (EditingKindOf(part) == EditingKind::stamp) {
                env->InvalidateRect(nullptr, TRUE);
            } else {
                env->DrawPartFeedback(part, &lastPoint);
            }
            erased = 1;
            mayFollow = false;
        } else {
            const DPoint was{lastPoint.x - startPoint.x, lastPoint.y - startPoint.y};
            env->DrawOffsetFeedback(part, &was);
            erased = 1;
        }
    }
    // Reset only after the feedback is gone, as drawing it needs the points.
    if (part != nullptr) {
        part->ResetCreation();
    }
    if (requestSwitch != 0 && mayFollow) {
        int id = toolSet->currentId;
        toolSet->RequestSwitch(env->OnToolEnd(&id));
    }
    if (deletePart != 0) {
        delete part;
        // Cleared so that the destructor does not delete the part again.
        part = nullptr;
    }
    state = 0;
    return erased;
}
