/*
 * Selects, moves, resizes and copies parts, with one state per kind of drag: 1 a handle, 2 the
 * selection, 3 a drag run by the environment, 4 a rubber band, and 0 none. The press chooses the
 * state and takes the mouse capture, moves replace the feedback, and the release applies the
 * result before Reset clears everything. Feedback disappears when it is drawn again with the same
 * values, so lastPoint holds the adjusted point last drawn and not simply the pointer. Any path
 * that leaves a drag has to erase before it resets.
 */
#include "view/SelectTool.h"

#include "engine/Geometry.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/ui/UiDefs.h"
#include "view/EditingPartKinds.h"
#include "view/EditingViewSite.h"
#include "view/ToolSet.h"
#include "view/ToolSupport.h"

#include <cmath>
#include <numbers>

namespace {

constexpr UINT kTableFineSelect = 130;

DPoint Minus(const DPoint& a, const DPoint& b) {
    return {a.x - b.x, a.y - b.y};
}

DPoint Plus(const DPoint& a, const DPoint& b) {
    return {a.x + b.x, a.y + b.y};
}

// Free edits go by whole units, in the feedback as in the final resize: an offset of 10.4 counts
// as 10 in both.
DPoint Rounded(const DPoint& d) {
    return {static_cast<double>(RoundHalfAway(d.x)), static_cast<double>(RoundHalfAway(d.y))};
}

// Zero counts as positive, so the result is never 0.
double Sign(double v) {
    return v < 0.0 ? -1.0 : 1.0;
}

} // namespace

// The selected table in inner editing, or null when the page is missing, the selection is not
// exactly one part, or that part is not such a table.
CVxParts* CVxSelectTool::InnerTable(CVxPartsList* page) const {
    if (page == nullptr || page->GetSelection().GetCount() != 1) {
        return nullptr;
    }
    CVxParts* only = page->GetSelection().GetHead();
    return env->IsTableInInnerEdit(only) ? only : nullptr;
}

// An immovable part selected alone is turned by dragging its body, where other selections would
// move.
bool CVxSelectTool::TurnsOnSpot(CVxPartsList* page) const {
    return part != nullptr && part->IsImmovable() && page != nullptr &&
           page->GetSelection().GetCount() == 1 && page->IsSelected(part);
}

// Measured about the logical origin, not about the part's own centre: a press at 10 degrees and a
// pointer at 55 give a turn of 45.
double CVxSelectTool::TurnFor(const DPoint& p) const {
    return (PointsAngle(0.0, 0.0, p.x, p.y) - PointsAngle(0.0, 0.0, startPoint.x, startPoint.y)) *
           180.0 / std::numbers::pi;
}

// Calling it twice with the same offset draws and then erases, provided that the part and the
// handle have not changed in between.
void CVxSelectTool::DrawHandleFeedback(const DPoint& offset) {
    if (part->CanEditFreely(env)) {
        const DPoint r = Rounded(offset);
        part->DrawHandleDragFeedback(env, handle, r.x, r.y);
        return;
    }
    const HandleScale s = HandleScaleFor(env, part, handle, offset);
    part->DrawScaleFeedback(env, s.ratios.x, s.ratios.y, s.anchor.x, s.anchor.y);
}

void CVxSelectTool::OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) {
    state = 0;
    viewDrag = nullptr;
    if (page == nullptr) {
        return;
    }
    // A press during text editing only ends the editing; the state stays 0, so no drag follows.
    if (page->editingPart != nullptr) {
        toolSet->EndTextEditing(page, true);
        return;
    }
    startPoint = lastPoint = point;
    handle = 0;
    ratioApplied = 0;
    env->HandleViewClick(toolSet->currentId, page, point);

    // The environment is asked before handles and parts, so its own drag wins. The pointer it
    // returns marks that drag as running until the release.
    if (void* drag = env->BeginViewDrag(toolSet->currentId, page, point)) {
        env->SetCapture();
        viewDrag = drag;
        state = 3;
        firstMove = 1;
        return;
    }

    int hit = 0;
    const UINT shift = (flags & MK_SHIFT) != 0 ? 1 : 0;
    if (CVxParts* owner = page->HitTestSelectionHandles(point.x, point.y, &hit, env, shift)) {
        // The rotate tool becomes current and receives the same press, so the turn starts without
        // a second click. With Shift the handle is dragged like the others.
        if (IsRotationHandle(env, owner, hit) && shift == 0) {
            toolSet->SelectTool(toolRotate, page, nullptr);
            toolSet->GetCurrent()->OnButtonDown(page, flags, point);
            return;
        }
        part = owner;
        env->SetCapture();
        // Offsets count from the handle itself and not from where the pointer hit it, so the
        // handle does not keep the small distance of an inexact press.
        part->GetHandlePoint(&startPoint, env, hit);
        lastPoint = startPoint;
        env->AdjustPoint(lastPoint);
        handle = hit;
        state = 1;
        env->SetCursorForTrack(page, flags, point);
        // Drawn at the press already, which is why MoveHandle and ReleaseHandle erase without
        // looking at firstMove.
        DrawHandleFeedback(Minus(lastPoint, startPoint));
        firstMove = 1;
        return;
    }

    if (CVxParts* under = page->HitTestParts(point.x, point.y, env)) {
        PressPart(page, flags, point, under);
        return;
    }
    PressEmpty(page);
}

void CVxSelectTool::PressPart(CVxPartsList* page, UINT flags, const DPoint& point, CVxParts* hit) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    // A press on an inner line of a table that is the whole selection, unlocked and unrotated
    // starts its inner editing, and the same press then goes on in that mode.
    if (kinds != nullptr && page->GetSelection().GetCount() == 1 &&
        page->GetSelection().GetHead() == hit && hit->IsLocked() == 0 &&
        EditingKindOf(hit) == EditingKind::table && !hit->IsRotated() &&
        !hit->IsInnerEditMode(env) && kinds->TableHitInnerLine(*hit, env, point)) {
        env->BeforeModify();
        if (EditingViewSite* view = toolSet->GetView()) {
            view->SendCommand(kTableFineSelect);
        }
        toolSet->EndTextEditing(page, true);
        // Looked up afresh after the command and the end of text editing; with nothing under the
        // point the press ends here with state 0.
        hit = page->HitTestParts(point.x, point.y, env);
        if (hit == nullptr) {
            return;
        }
    }
    const bool inner = env->IsTableInInnerEdit(hit);
    // Shift adds or removes the part, except for a table in inner editing, where it does not
    // toggle the selection.
    const int toggle = (flags & MK_SHIFT) != 0 && !inner ? 1 : 0;
    if (!page->IsSelected(hit)) {
        // Before another part is pressed, selected tables in inner editing lose their cell
        // selection, even when Shift keeps the tables themselves selected.
        for (CVxParts* selected : SelectedParts(page)) {
            if (env->IsTableInInnerEdit(selected)) {
                UpdatePageViews(page, 2, selected);
                if (kinds != nullptr) {
                    kinds->TableClearSelection(*selected);
                }
            }
        }
        if (toggle == 0) {
            DeselectAll(page, env);
            UpdatePageViews(page, 3);
        }
    }
    if (inner) {
        UpdatePageViews(page, 2, hit);
    } else if (page->Select(hit, toggle)) {
        hit->DrawHandles(nullptr, env, 0, 0);
        UpdatePageViews(page, 3);
        ShowInObjectList(hit, page->IsSelected(hit) ? 1 : 0);
    }
    // A Shift press may just have removed the part from the selection; then no move starts.
    if (page->IsSelected(hit)) {
        part = hit;
        env->SetCapture();
        state = 2;
        env->SetCursorForTrack(page, flags, point);
        firstMove = 1;
    }
}

void CVxSelectTool::PressEmpty(CVxPartsList* page) {
    if (CVxParts* table = InnerTable(page)) {
        UpdatePageViews(page, 2, table);
        // A box of one unit at the press: when it still touches the table, the table stays
        // selected and no rubber band begins.
        const DRect at{startPoint.x, startPoint.y, startPoint.x + 1.0, startPoint.y + 1.0};
        if (table->HitTestRect(at, env, 0)) {
            return;
        }
        page->Deselect(table);
        UpdatePageViews(page, 3);
        if (EditingPartKinds* kinds = GetEditingPartKinds()) {
            kinds->TableClearSelection(*table);
        }
    }
    // The selection is not cleared here; the band decides about it at the release.
    env->SetCapture();
    state = 4;
    env->SetCursorForTrack(page, 0, startPoint);
    firstMove = 1;
}

void CVxSelectTool::OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& at) {
    DPoint point = at;
    switch (state) {
    case 0:
        env->SetCursorForPoint(page, flags, point);
        break;
    case 1:
        if (part != nullptr) {
            env->SetCursorForTrack(page, flags, point);
            // The helpers for states 1 and 2 set lastPoint and firstMove themselves. Falling
            // through would overwrite the adjusted point with the raw pointer, and the next erase
            // would miss the outline.
            MoveHandle(flags, point);
            return;
        }
        break;
    case 2:
        if (part != nullptr) {
            MoveSelection(page, flags, point);
            return;
        }
        break;
    case 3:
        if (viewDrag != nullptr) {
            env->MoveViewDrag(toolSet->currentId, page, point);
        }
        break;
    case 4:
        env->SetCursorForTrack(page, flags, point);
        // The old band goes before the view can scroll, and the new one is drawn after it.
        if (firstMove == 0) {
            env->DrawRubberBand(startPoint, lastPoint);
        }
        env->AutoScroll(toolSet->currentId, point);
        lastPoint = point;
        env->DrawRubberBand(startPoint, lastPoint);
        break;
    default:
        break;
    }
    lastPoint = point;
    firstMove = 0;
}

// The modifier rules: without Ctrl a corner of a frame keeps proportions and an edge never does;
// Ctrl with Shift drops Ctrl. A zero scale is refused and the last valid feedback stays.
void CVxSelectTool::MoveHandle(UINT flags, DPoint point) {
    const bool pointEdit = env->IsPointEditMode(part) != 0;
    const bool pointParts = pointEdit && part->CanEditPoints();
    // Erased first, as scrolling, snapping and BeginHandleDrag below come between the old outline
    // and the new.
    DrawHandleFeedback(Minus(lastPoint, startPoint));
    env->AutoScroll(toolSet->currentId, point);
    env->AdjustPoint(point);

    UINT f = flags;
    const int count = part->GetHandleCount(env);
    // Of the frame handles 0 to 7 the even ones are corners: handle 2 gets Shift set, while handle
    // 3 loses it even when the key is down.
    if ((f & MK_CONTROL) == 0 && (count == 8 || count == 9) && !pointParts && handle < 8) {
        f = handle % 2 == 0 ? (f | MK_SHIFT) : (f & ~static_cast<UINT>(MK_SHIFT));
    }
    if ((f & MK_CONTROL) != 0 && (f & MK_SHIFT) != 0) {
        f &= ~static_cast<UINT>(MK_CONTROL);
    }
    DPoint d = Minus(point, startPoint);
    ratioApplied = 0;
    const bool free = part->CanEditFreely(env);
    if ((f & MK_SHIFT) != 0 && !pointParts) {
        if (!free && !part->CanEditPoints()) {
            // The longer side of the offset is cut to the shorter and keeps its direction: (40,
            // -25) becomes (25, -25).
            if (std::fabs(d.x) > std::fabs(d.y)) {
                d.x = std::fabs(d.y) * Sign(d.x);
            } else if (std::fabs(d.y) > std::fabs(d.x)) {
                d.y = std::fabs(d.x) * Sign(d.y);
            }
        } else {
            DPoint h;
            DPoint o;
            part->GetHandlePoint(&h, env, handle);
            part->GetOppositeHandlePoint(&o, env, handle);
            const double angle = part->GetAngle();
            const bool line = part->IsStraightLine();
            const bool turned = angle != 0.0 && !line;
            const double radians = angle * std::numbers::pi / 180.0;
            // Handle and offset are turned back by the part's angle, so that proportions are
            // measured along the part's own axes; the result is turned forward again below.
            if (turned) {
                RotatePoint(-radians, o.x, o.y, h);
                RotatePoint(-radians, 0.0, 0.0, d);
            }
            DPoint n = Plus(h, d);
            // A line becomes horizontal or vertical through its other end, whichever is nearer to
            // the pointer's direction.
            if (line) {
                if (std::fabs(n.y - o.y) > std::fabs(n.x - o.x)) {
                    n.x = o.x;
                } else {
                    n.y = o.y;
                }
            } else {
                // Both axes take the smaller ratio, each with its own sign so that the handle may
                // cross the opposite one. With the opposite at (0, 0), the handle at (100, 50) and
                // the target (150, 60), the ratios 1.5 and 1.2 give (120, 60).
                const DPoint r = ScaleRatios(h, o, n);
                const double m = std::min(std::fabs(r.x), std::fabs(r.y));
                n.x = o.x + m * Sign(r.x) * (h.x - o.x);
                n.y = o.y + m * Sign(r.y) * (h.y - o.y);
            }
            d = Minus(n, h);
            if (turned) {
                RotatePoint(radians, 0.0, 0.0, d);
            }
        }
        ratioApplied = 1;
    }
    part->BeginHandleDrag(env, f, handle, d, startPoint);

    const HandleScale s = HandleScaleFor(env, part, handle, d);
    // A freely edited line is let through, since a horizontal or vertical one has no extent on one
    // axis. For the rest, the outline erased above is drawn again and lastPoint stays as it was.
    if (Collapses(s.ratios) && !(free && part->IsStraightLine())) {
        DrawHandleFeedback(Minus(lastPoint, startPoint));
        firstMove = 0;
        return;
    }
    if (free) {
        d = Rounded(d);
    }
    DrawHandleFeedback(d);
    // Stores the constrained and rounded point, from which the next move and the release get
    // exactly this offset back.
    lastPoint = Plus(startPoint, d);
    firstMove = 0;
}

void CVxSelectTool::MoveSelection(CVxPartsList* page, UINT flags, DPoint point) {
    env->SetCursorForTrack(page, flags, point);
    if (TurnsOnSpot(page)) {
        // A locked part shows no turn, but lastPoint still follows the pointer.
        if (part->IsLocked() == 0) {
            if (firstMove == 0) {
                part->DrawRotateFeedback(env, TurnFor(lastPoint));
            }
            env->AutoScroll(toolSet->currentId, point);
            env->AdjustPoint(point);
            part->DrawRotateFeedback(env, TurnFor(point));
        }
        lastPoint = point;
        firstMove = 0;
        return;
    }
    // Left before anything is erased, so the outline and the values that describe it still match.
    if (!env->CanTrack()) {
        return;
    }
    const DPoint p = Minus(lastPoint, startPoint);
    DPoint d = Minus(point, startPoint);
    CVxParts* table = InnerTable(page);
    if ((flags & MK_SHIFT) != 0 && table == nullptr) {
        // The longer axis wins, and x on a tie: (30, -12) becomes (30, 0).
        if (std::fabs(d.x) >= std::fabs(d.y)) {
            d.y = 0.0;
        } else {
            d.x = 0.0;
        }
    }
    DRect bounds;
    // The offset is adjusted once, against the bounds of the whole selection, so the parts keep
    // their distances from each other.
    page->GetSelectionBounds(&bounds);
    env->AdjustOffset(d, bounds);
    point = Plus(startPoint, d);
    if (table != nullptr && table->IsInnerDragActive()) {
        EditingPartKinds* kinds = GetEditingPartKinds();
        // Within the same cell nothing is redrawn, and lastPoint stays with the outline on the
        // screen.
        if (kinds == nullptr || !kinds->TableHitNewCell(*table, d.x, d.y)) {
            return;
        }
        table->DrawHandleDragFeedback(env, 0, p.x, p.y);
        env->AutoScroll(toolSet->currentId, point);
        table->DrawHandleDragFeedback(env, 0, d.x, d.y);
    } else {
        if (firstMove == 0) {
            env->DrawMoveFeedback(page, p.x, p.y);
        }
        env->AutoScroll(toolSet->currentId, point);
        env->DrawMoveFeedback(page, d.x, d.y);
    }
    lastPoint = point;
    firstMove = 0;
}

void CVxSelectTool::OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) {
    switch (state) {
    case 1:
        if (part != nullptr) {
            ReleaseHandle();
        }
        break;
    case 2:
        // A press without a move has done its work by selecting; there is no outline to erase and
        // nothing to move.
        if (part != nullptr && firstMove == 0) {
            ReleaseMove(page, flags, point);
        }
        break;
    case 3:
        if (viewDrag != nullptr) {
            env->EndViewDrag(toolSet->currentId, page, point);
        }
        break;
    case 4:
        ReleaseBand(page, flags);
        break;
    default:
        break;
    }
    // Comes last, because the release steps above still need the state, the part and the points.
    Reset();
    env->SetCursorForTrack(page, flags, point);
}

// The feedback goes before the change, so that no outline is left over the new shape.
void CVxSelectTool::ReleaseHandle() {
    const DPoint offset = Minus(lastPoint, startPoint);
    DrawHandleFeedback(offset);
    env->BeforeModify();
    part->Invalidate(env, TRUE);
    if (part->CanEditFreely(env)) {
        // Rounded as in the feedback, so the part gets the shape that was shown.
        const DPoint r = Rounded(offset);
        part->ResizeByHandle(env, handle, r.x, r.y);
    } else {
        const HandleScale s = HandleScaleFor(env, part, handle, offset);
        part->ScaleAbout(env, s.ratios.x, s.ratios.y, s.anchor.x, s.anchor.y);
    }
    part->Invalidate(env, TRUE);
    SetPageModified(part->ownerList);
}

void CVxSelectTool::ReleaseMove(CVxPartsList* page, UINT flags, DPoint point) {
    if (TurnsOnSpot(page)) {
        if (part->IsLocked() != 0) {
            return;
        }
        part->DrawRotateFeedback(env, TurnFor(lastPoint));
        part->Invalidate(env, TRUE);
        // The erase above uses lastPoint, the angle on the screen, while the turn applied comes
        // from the snapped release point.
        env->AdjustPoint(point);
        const double turn = TurnFor(point);
        if (turn != 0.0) {
            env->BeforeModify();
            part->RotateBy(turn, nullptr);
            part->Invalidate(env, TRUE);
            SetPageModified(page);
        }
        return;
    }
    const DPoint d = Minus(lastPoint, startPoint);
    if (InnerTable(page) != nullptr && part->IsInnerDragActive()) {
        part->DrawHandleDragFeedback(env, 0, d.x, d.y);
    } else {
        env->DrawMoveFeedback(page, d.x, d.y);
    }
    // A drag that ends where it began stops before BeforeModify, and the page is not marked as
    // modified.
    if (d.x == 0.0 && d.y == 0.0) {
        return;
    }
    env->BeforeModify();
    // Ctrl at the release copies instead of moving, unless the environment forbids inner editing
    // or the part is a table in inner editing.
    if ((flags & MK_CONTROL) != 0 && env->CanEditInner() && !env->IsTableInInnerEdit(part)) {
        CopySelection(page, d);
        return;
    }
    for (CVxParts* selected : SelectedParts(page)) {
        selected->Invalidate(env, TRUE);
        // Immovable parts of a mixed selection stay where they are while the others move.
        if (!selected->IsImmovable()) {
            selected->MoveBy(d.x, d.y);
        }
        selected->Invalidate(env, TRUE);
    }
    SetPageModified(page);
}

void CVxSelectTool::CopySelection(CVxPartsList* page, const DPoint& d) {
    std::vector<CVxParts*> copies;
    // Taken before the selection is cleared below; the originals stay in place and only the copies
    // are shifted.
    const std::vector<CVxParts*> selected = SelectedParts(page);
    for (CVxParts* original : selected) {
        if (original->IsLocked() != 0 || original->IsImmovable()) {
            continue;
        }
        CVxParts* copy = original->Clone();
        if (copy == nullptr) {
            continue;
        }
        copy->SetOwnerList(page);
        page->AddPart(copy);
        copy->MoveBy(d.x, d.y);
        copies.push_back(copy);
    }
    DeselectAndRepaint(page, env);
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
        // All copies are listed as unselected first, from last to first, and the next loop marks
        // each as selected.
        ShowInObjectList(*it, 0);
    }
    for (CVxParts* copy : copies) {
        page->Select(copy, 0);
        copy->Invalidate(env, TRUE);
        ShowInObjectList(copy, 1);
    }
    UpdatePageViews(page, 3);
    SetPageModified(page);
}

void CVxSelectTool::ReleaseBand(CVxPartsList* page, UINT flags) {
    if (firstMove == 0) {
        env->DrawRubberBand(startPoint, lastPoint);
    }
    if (page == nullptr) {
        return;
    }
    DRect band{startPoint.x, startPoint.y, lastPoint.x, lastPoint.y};
    // The band may be dragged up or to the left: from (80, 60) to (20, 10) it becomes left 20, top
    // 10, right 80, bottom 60. A click without a move comes here too, with a band of no size.
    band.NormalizeRect();
    const auto changed = page->SelectRect(band, (flags & MK_SHIFT) != 0 ? 1 : 0, env);
    if (changed == nullptr || changed->IsEmpty()) {
        return;
    }
    // Only parts whose selection changed are in this list, so the handles of the others are left
    // alone.
    for (POSITION pos = changed->GetHeadPosition(); pos != nullptr;) {
        changed->GetNext(pos)->DrawHandles(nullptr, env, 0, 0);
    }
    UpdatePageViews(page, 3);
}

// The part is only borrowed from the page, so it is dropped and not deleted. Each nonzero state
// has taken the capture, which makes the state the test for releasing it.
void CVxSelectTool::Reset() {
    part = nullptr;
    handle = 0;
    if (state != 0) {
        env->ReleaseCapture();
    }
    state = 0;
    viewDrag = nullptr;
    env->EnableAutoScrollTimer(FALSE);
}

void CVxSelectTool::OnDoubleClick(CVxPartsList* page, UINT flags, const DPoint& /*point*/) {
    env->OnDoubleClick(page, flags);
}

void CVxSelectTool::OnRightButtonDown(CVxPartsList* page, UINT /*flags*/, const DPoint& /*point*/) {
    // The context menu flag is cleared only when the press ended a drag; otherwise it is left as
    // it is.
    if (EndTool(toolSet->pendingSwitch, page, 1) != 0) {
        env->contextMenuFlag = 0;
    }
}

void CVxSelectTool::OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount,
                              UINT keyFlags) {
    // A drag holds the parts under its outline: moving them by a key in the middle of it would
    // leave the outline where they were.
    const bool arrow = virtualKey == VK_LEFT || virtualKey == VK_UP || virtualKey == VK_RIGHT ||
                       virtualKey == VK_DOWN;
    if (arrow && state != 0) {
        return;
    }
    switch (virtualKey) {
    case VK_ESCAPE:
        EndTool(toolSet->pendingSwitch, page, 1);
        return;
    // One arrow press asks for one logical unit, with y growing downwards.
    case VK_LEFT:
        Nudge(page, {-1.0, 0.0});
        return;
    case VK_UP:
        Nudge(page, {0.0, -1.0});
        return;
    case VK_RIGHT:
        Nudge(page, {1.0, 0.0});
        return;
    case VK_DOWN:
        Nudge(page, {0.0, 1.0});
        return;
    default:
        CVxTool::OnKeyDown(page, virtualKey, repeatCount, keyFlags);
        return;
    }
}

void CVxSelectTool::Nudge(CVxPartsList* page, DPoint d) {
    if (page == nullptr) {
        return;
    }
    const std::vector<CVxParts*> selected = SelectedParts(page);
    bool any = false;
    for (CVxParts* p : selected) {
        // When every selected part is locked or immovable, the key does nothing and BeforeModify
        // is not called.
        any = any || (p->IsLocked() == 0 && !p->IsImmovable());
    }
    if (!any) {
        return;
    }
    env->BeforeModify();
    DRect bounds;
    page->GetSelectionBounds(&bounds);
    // May change the requested step, so the parts move by the adjusted offset and not always by
    // one unit.
    env->AdjustOffset(d, bounds);
    for (CVxParts* p : selected) {
        if (p->IsImmovable()) {
            continue;
        }
        p->Invalidate(env, TRUE);
        p->MoveBy(d.x, d.y);
        p->Invalidate(env, TRUE);
    }
}

// A handle drag has its feedback on screen from the press on, moved or not.
int CVxSelectTool::EraseDrag(CVxPartsList* page) {
    // Takes the feedback of the running drag off the screen without changing a part, and returns 1
    // when there was a drag to give up. It has to run before Reset, which clears the state and the
    // part it reads.
    if (state == 1 && part != nullptr) {
        DrawHandleFeedback(Minus(lastPoint, startPoint));
        part->Invalidate(env, TRUE);
        return 1;
    }
    if (state == 2 && part != nullptr && firstMove == 0) {
        if (TurnsOnSpot(page)) {
            if (part->IsLocked() == 0) {
                part->DrawRotateFeedback(env, TurnFor(lastPoint));
            }
        } else {
            // The page can be null here; the part's own list then stands in for it.
            env->DrawMoveFeedback(page != nullptr ? page : part->ownerList,
                                  lastPoint.x - startPoint.x, lastPoint.y - startPoint.y);
            part->Invalidate(env, TRUE);
        }
        return 1;
    }
    if (state == 4 && firstMove == 0) {
        env->DrawRubberBand(startPoint, lastPoint);
        return 1;
    }
    if (state == 3 && viewDrag != nullptr) {
        // This tool holds no outline for a drag run by the environment, so the whole view is
        // repainted.
        env->InvalidateRect(nullptr, TRUE);
        return 1;
    }
    return 0;
}

int CVxSelectTool::EndTool(int /*deletePart*/, CVxPartsList* page, int requestSwitch) {
    // Done before the table is deselected, because which feedback is on the screen is worked out
    // from the selection.
    const int ended = EraseDrag(page);
    if (CVxParts* table = InnerTable(page)) {
        UpdatePageViews(page, 2, table);
        page->Deselect(table);
        UpdatePageViews(page, 3);
        if (EditingPartKinds* kinds = GetEditingPartKinds()) {
            kinds->TableClearSelection(*table);
        }
    }
    Reset();
    // Asked for even when a drag was just ended, unlike in the rotate tool.
    if (requestSwitch != 0) {
        int id = toolSet->currentId;
        toolSet->RequestSwitch(env->OnToolEnd(&id));
    }
    return ended;
}

// Unlike Escape, a lost mouse keeps the table in its inner editing: the user left nothing.
void CVxSelectTool::GiveUpDrag(CVxPartsList* page) {
    EraseDrag(page);
    // No other tool is requested, and the selection stays.
    Reset();
}
