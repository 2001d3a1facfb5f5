/*
 * Routes an editing view's mouse and key events to the current tool and changes which tool that
 * is. Events get through only once Attach has supplied an environment. RequestSwitch merely
 * records an id, and the switch is applied after a press, release, double click or right press has
 * been handled, so the handler finishes with its own tool still current; SelectTool switches at
 * once. The current pointer and currentId change together, and the old tool's interaction is ended
 * before a different tool takes over.
 */
#include "view/ToolSet.h"

#include "engine/Geometry.h"
#include "engine/ObjectListBar.h"
#include "engine/VxEventDefine.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "view/EditingViewSite.h"
#include "view/ToolSupport.h"

#include <cmath>
#include <stdexcept>

ToolSet::ToolSet(Tools tools) : m_tools(std::move(tools)) {
    for (const auto& tool : m_tools) {
        // Events are routed through the current tool without a null check, so a missing tool is
        // refused here.
        if (tool == nullptr) {
            throw std::invalid_argument("ToolSet needs all five tools");
        }
    }
    current = m_tools[toolSelect].get();
}

void ToolSet::Attach(EditingViewSite* view, CVxEventDefine* environment) {
    m_view = view;
    env = environment;
    if (env != nullptr) {
        env->SetView(view != nullptr ? view->GetViewWindow() : nullptr);
    }
    for (const auto& tool : m_tools) {
        tool->env = env;
        tool->toolSet = this;
    }
}

void ToolSet::ApplyAfterEvent() {
    if (pendingSwitch != 0) {
        ApplyPendingSwitch();
        pendingSwitch = 0;
    }
}

void ToolSet::OnButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) {
    m_pressId = currentId;
    if (env != nullptr) {
        current->OnButtonDown(page, flags, point);
    }
    ApplyAfterEvent();
}

void ToolSet::OnButtonUp(CVxPartsList* page, UINT flags, const DPoint& point) {
    if (env != nullptr) {
        current->OnButtonUp(page, flags, point);
    }
    ApplyAfterEvent();
}

void ToolSet::OnDoubleClick(CVxPartsList* page, UINT flags, const DPoint& point) {
    if (env != nullptr) {
        current->OnDoubleClick(page, flags, point);
    }
    ApplyAfterEvent();
}

void ToolSet::OnRightButtonDown(CVxPartsList* page, UINT flags, const DPoint& point) {
    if (env != nullptr) {
        current->OnRightButtonDown(page, flags, point);
    }
    ApplyAfterEvent();
}

// A switch requested during a move or a key press is not applied here; it waits for the next
// button event unless SelectTool or GiveUpDrag clears it first.
void ToolSet::OnMouseMove(CVxPartsList* page, UINT flags, const DPoint& point) {
    if (env != nullptr) {
        current->OnMouseMove(page, flags, point);
    }
}

void ToolSet::OnKeyDown(CVxPartsList* page, UINT virtualKey, UINT repeatCount, UINT keyFlags) {
    if (env != nullptr) {
        current->OnKeyDown(page, virtualKey, repeatCount, keyFlags);
    }
}

void ToolSet::GiveUpDrag(CVxPartsList* page) {
    if (env == nullptr) {
        return;
    }
    // The tool holding the drag has to be told before the current tool is set back below, or the
    // call would reach the wrong one.
    current->GiveUpDrag(page);
    env->EnableAutoScrollTimer(FALSE);
    pendingSwitch = 0;
    if (currentId != m_pressId) {
        current = m_tools[static_cast<size_t>(m_pressId)].get();
        currentId = m_pressId;
        placing = 0;
    }
}

void ToolSet::RequestSwitch(int id) {
    pendingId = id;
    pendingSwitch = 1;
}

// An id out of range leaves the select tool current, and the current id says so.
void ToolSet::ApplyPendingSwitch() {
    const int target = ToolIndex(pendingId);
    // Requesting the tool that is already current leaves its interaction alone, whereas SelectTool
    // ends it even then.
    if (currentId != target) {
        current->EndTool(1, nullptr, 0);
    }
    current = m_tools[static_cast<size_t>(target)].get();
    placing = 0;
    currentId = target;
}

bool ToolSet::EndTextEditing(CVxPartsList* page, bool keep) {
    CVxParts* editing = page->editingPart;
    if (editing == nullptr) {
        return false;
    }
    InPlaceEditRecord record;
    editing->EndInPlaceEdit(&record);
    page->editingPart = nullptr;
    ObjectListBar* objects = GetObjectListBar();
    // An empty part leaves the object list before it leaves the page, and nothing here uses the
    // pointer after RemovePart.
    if (editing->IsEmpty()) {
        if (objects != nullptr) {
            objects->PurgeObjectList(editing, 1);
        }
        page->RemovePart(editing, true);
    } else if (keep) {
        page->Select(editing, 0);
        if (objects != nullptr) {
            objects->AddToObjectList(editing, 1, 1);
        }
    }
    if (m_view != nullptr) {
        m_view->Activate();
    }
    return true;
}

void ToolSet::SelectTool(int id, CVxPartsList* page, CVxParts* part, const DPoint* point,
                         const void* extra, int centre) {
    if (page != nullptr) {
        EndTextEditing(page, true);
    }
    current->EndTool(1, nullptr, 0);
    // A switch made at once supersedes any request still waiting for a button event, which
    // would otherwise take the chosen tool away again after the next press.
    pendingSwitch = 0;
    const int target = ToolIndex(id);
    current = m_tools[static_cast<size_t>(target)].get();
    current->part = (target == toolRect || target == toolPoint) ? part : nullptr;
    placing = 0;
    currentId = target;
    // PlaceAt uses env and the part unchecked, so both are tested first.
    if (target == toolPoint && point != nullptr && part != nullptr && env != nullptr) {
        PlaceAt(*point, extra, centre);
    }
}

void ToolSet::PlaceAt(const DPoint& point, const void* extra, int centre) {
    CVxTool* tool = current;
    CVxParts* part = tool->part;
    DPoint at = point;
    env->AdjustPoint(at);
    tool->startPoint = at;
    tool->lastPoint = at;
    placing = 1;
    if (centre != 0) {
        const DRect r = FrameBounds(part);
        // Moves the middle of the frame onto the point: with a frame from 10 to 30 and the point
        // at 50, the part moves by 50 - 20 = 30.
        part->MoveBy(at.x - (r.left + r.right) / 2.0, at.y - (r.top + r.bottom) / 2.0);
    } else {
        part->AddPoint(at.x, at.y);
        env->DrawPartPreview(part, &at);
        part->SetNaturalSize(extra);
        const DRect r = FrameBounds(part);
        // The frame is measured again after sizing, then shifted back by half its extent.
        // Truncation keeps the shift whole and rounds toward zero: a width of 25 gives -12.5, so
        // the part moves by -12.
        part->MoveBy(std::trunc(-0.5 * (r.right - r.left)), std::trunc(-0.5 * (r.bottom - r.top)));
    }
    tool->firstMove = 1;
    const DPoint none{0.0, 0.0};
    env->DrawOffsetFeedback(part, &none);
}
