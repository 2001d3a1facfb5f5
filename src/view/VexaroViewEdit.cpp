// The block editor view's edit commands and their update handlers: delete, selection, stacking
// order, flips and turns, centring and distribution, alignment by click, lock, group, standard
// ratio, the figure and hand tools, guide lines, in-place text editing and the table cell
// commands. Each command that changes the block takes one undo snapshot first and marks the
// document modified after.
#include "document/VexaroDoc.h"
#include "engine/ObjectListBar.h"
#include "engine/PartParams.h"
#include "engine/VxGroupParts.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "view/ArrangeDlg.h"
#include "view/BlockViewHost.h"
#include "view/EditingPartKinds.h"
#include "view/ToolSupport.h"
#include "view/VexaroView.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kConfig = "Config";

} // namespace

// ---------------------------------------------------------------------------------------------
// Delete and selection

bool CVexaroView::DeleteSelection() {
    // Reports whether anything was removed, so that the caller marks the document modified only
    // for a real change. Locked parts are skipped and remain in the block.
    bool removed = false;
    // The loop runs over the vector from Selection(), not over the block's own list, so taking
    // parts out does not disturb the iteration.
    for (CVxParts* part : Selection()) {
        if (part->IsLocked()) {
            continue;
        }
        // Handles, screen area and object list entry are dealt with while the part is still in the
        // block; after RemovePart the pointer is not used again.
        m_event.DrawHandles(nullptr, part, 0, 0);
        part->Invalidate(&m_event, TRUE);
        DropFromObjectList(part, 0);
        m_block->RemovePart(part, true);
        removed = true;
    }
    DropFromObjectList(nullptr, 1);
    return removed;
}

void CVexaroView::OnEditDelete() {
    if (m_block == nullptr) {
        return;
    }
    if (!m_block->GetSelection().IsEmpty()) {
        // The snapshot has to precede the deletion, at a point where it isn't yet known whether
        // any selected part is unlocked. The refresh below runs in either case, even with an empty
        // selection.
        m_event.BeforeModify();
        if (DeleteSelection()) {
            MarkModified();
        }
    }
    SelectionChanged();
    if (m_pDocument != nullptr) {
        m_pDocument->UpdateAllViews(this, 3, nullptr);
    }
}

void CVexaroView::OnUpdateEditDelete(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(0) && m_block->editingPart == nullptr && !SelectionHasLocked());
}

void CVexaroView::OnSelectAll() {
    if (m_block == nullptr) {
        return;
    }
    const CVxPartsPtrList& parts = m_block->GetParts();
    for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
        CVxParts* part = parts.GetNext(pos);
        // Handles are drawn and the object list is updated only where Select reports success, so
        // hidden parts and refused ones are passed over.
        if (part->IsVisible() && m_block->Select(part, 0)) {
            m_event.DrawHandles(nullptr, part, 0, 0);
            ShowInObjectList(part, 1);
        }
    }
    SelectionChanged();
}

void CVexaroView::OnUpdateSelectAll(CCmdUI* pCmdUI) {
    int visible = 0;
    if (m_block != nullptr) {
        const CVxPartsPtrList& parts = m_block->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos != nullptr;) {
            visible += parts.GetNext(pos)->IsVisible() ? 1 : 0;
        }
    }
    // A positive count also proves that there is a block, since the count stays 0 without one; the
    // order of the tests protects the access to m_block. With 5 visible parts the command is
    // enabled at 3 selected and disabled at 5.
    pCmdUI->Enable(visible > 0 && m_block->GetSelection().GetCount() < visible);
}

void CVexaroView::OnDeselect() {
    if (m_block != nullptr) {
        ::DeselectAll(m_block, &m_event);
    }
}

void CVexaroView::OnUpdateDeselect(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(0));
}

void CVexaroView::OnBlockEdit() {
    // Leaves every special mode at once: repeated drawing, the hand tool and a click mode still
    // waiting. Resetting the tool alone would let the next click be taken for the old mode.
    m_settings.continueParts = 0;
    handTool = 0;
    m_tools.SelectTool(toolSelect, m_block, nullptr);
    m_clickMode = clickNone;
}

void CVexaroView::OnUpdateBlockEdit(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    // A missing block counts as not editing, so the select tool still shows its check mark then.
    // While a part is edited in place the mark is off, although the tool id is unchanged.
    pCmdUI->SetCheck(m_tools.currentId == toolSelect &&
                     (m_block == nullptr || m_block->editingPart == nullptr));
}

// ---------------------------------------------------------------------------------------------
// Figure tools

void CVexaroView::OnFigureCommand(UINT id) {
    // The old modes are switched off before OnCreateFigure sets up the new figure, and a pending
    // click mode is dropped after it, so the next click goes to the figure tool.
    m_settings.continueParts = 0;
    handTool = 0;
    OnCreateFigure(id);
    m_clickMode = clickNone;
}

// Without shape parts a figure command would arm a tool with nothing: it stays disabled.
void CVexaroView::OnUpdateFigureCommand(CCmdUI* pCmdUI) {
    EditingPartKinds* kinds = GetEditingPartKinds();
    pCmdUI->Enable(kinds != nullptr && kinds->MakesShapeParts() && m_block != nullptr);
    // The check mark is derived from the part the current tool holds, not from the last command.
    // Kind, variant and tool must all agree, so a part of the right kind held by another tool
    // shows no mark.
    CVxParts* pending = m_tools.GetCurrent()->part;
    const ShapePartInfo info = ShapePartOf(pending);
    const int tool = m_tools.currentId;
    bool check = false;
    switch (pCmdUI->m_nID) {
    case 32806:
        check = info.kind == ShapePartKind::line && tool == toolRect;
        break;
    case 32807:
    case 32808:
        // These two commands share variants 0 and 1, so both show the mark for either variant.
        check = info.kind == ShapePartKind::figure && (info.variant == 0 || info.variant == 1) &&
                tool == toolRect;
        break;
    case 32809:
    case 32810:
    case 32811:
    case 32812:
    case 32813:
        check = info.kind == ShapePartKind::figure &&
                info.variant == static_cast<int>(pCmdUI->m_nID) - 32807 && tool == toolRect;
        break;
    case 32814:
        // Two commands produce polylines. This one stands for variant 0 drawn point by point, the
        // next for any other variant drawn as a rectangle.
        check = info.kind == ShapePartKind::polyline && info.variant == 0 && tool == toolPoint;
        break;
    case 32815:
        check = info.kind == ShapePartKind::polyline && info.variant != 0 && tool == toolRect;
        break;
    case 32816:
        check = info.kind == ShapePartKind::bezier && tool == toolPoint;
        break;
    default:
        break;
    }
    pCmdUI->SetCheck(check);
}

void CVexaroView::OnArch() {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    // Only the return value tells whether the parts changed, so the snapshot is taken beforehand
    // and the document is marked afterwards.
    if (ArchSelection()) {
        MarkModified();
    }
}

void CVexaroView::OnUpdateArch(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanArchSelection() && !SelectionHasLocked());
}

// ---------------------------------------------------------------------------------------------
// Stacking order

void CVexaroView::OnZOrder(UINT id) {
    if (!HasSelection(-1)) {
        return;
    }
    m_event.BeforeModify();
    // One part is restacked, the head of the selection. The head of the block's list is the front
    // and its tail the back, and each case makes the same move in the object list bar so that both
    // orders agree.
    CVxParts* part = m_block->GetSelection().GetHead();
    CVxPartsPtrList& parts = m_block->GetParts();
    POSITION at = parts.Find(part);
    ObjectListBar* bar = GetObjectListBar();
    switch (id) {
    case 32843:
        parts.RemoveAt(at);
        parts.AddHead(part);
        if (bar != nullptr) {
            bar->ObjectListToFront(part);
        }
        break;
    case 32844: {
        POSITION front = at;
        // GetPrev steps the position to the neighbour in front; its returned part is not needed. A
        // null position means the part is already foremost.
        parts.GetPrev(front);
        if (front != nullptr) {
            // Only the part's own node is removed, so the neighbour's position stays valid for the
            // insertion. With the list A, B, C and C moved forward, B is the neighbour and the
            // result is A, C, B.
            parts.RemoveAt(at);
            parts.InsertBefore(front, part);
            if (bar != nullptr) {
                bar->ObjectListForward(part);
            }
        }
        break;
    }
    case 32845: {
        // The mirror image of the case above: a null position means there is nothing behind, and
        // otherwise the part goes in right after its neighbour. In A, B, C, moving A gives B, A,
        // C.
        POSITION behind = at;
        parts.GetNext(behind);
        if (behind != nullptr) {
            parts.RemoveAt(at);
            parts.InsertAfter(behind, part);
            if (bar != nullptr) {
                bar->ObjectListBackward(part);
            }
        }
        break;
    }
    // Any id not listed above sends the part to the back, so a new command routed here needs a
    // case of its own.
    default:
        parts.RemoveAt(at);
        parts.AddTail(part);
        if (bar != nullptr) {
            bar->ObjectListToBack(part);
        }
        break;
    }
    part->Invalidate(&m_event, TRUE);
    MarkModified();
}

void CVexaroView::OnUpdateZOrder(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(-1) && m_block->GetParts().GetCount() > 1 && !SelectionHasLocked());
}

// ---------------------------------------------------------------------------------------------
// Flips and turns

void CVexaroView::OnFlip(UINT id) {
    if (m_block == nullptr || m_block->GetSelection().IsEmpty()) {
        return;
    }
    // Only the head of the selection is flipped. CanFlip is asked before the snapshot, so a part
    // that can't be flipped leaves no undo step.
    CVxParts* part = m_block->GetSelection().GetHead();
    if (!part->CanFlip()) {
        return;
    }
    m_event.BeforeModify();
    // Invalidated twice on purpose: first for the area the part covers now, then for the area it
    // covers after the flip. With only one call, parts of the old or new picture could remain
    // unpainted.
    part->Invalidate(&m_event, TRUE);
    part->Flip(&m_event, id == 32847 ? 1 : 0);
    part->Invalidate(&m_event, TRUE);
    MarkModified();
}

void CVexaroView::OnUpdateFlip(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(-1) && m_block->GetSelection().GetHead()->CanFlip() &&
                   !SelectionHasLocked());
}

// Turns act only while the select or rotate tool is current, not while a part is being drawn.
void CVexaroView::OnRotate90(UINT id) {
    if (m_block == nullptr ||
        (m_tools.currentId != toolSelect && m_tools.currentId != toolRotate)) {
        return;
    }
    m_event.BeforeModify();
    for (CVxParts* part : Selection()) {
        part->Invalidate(&m_event, TRUE);
        // Each part is turned by itself, with a sign taken from the command: 32849 gives -90 and
        // any other id +90. Locked parts are not filtered here; the update handler disables the
        // command for them.
        part->RotateBy(id == 32849 ? -90.0 : 90.0, nullptr);
        part->Invalidate(&m_event, TRUE);
    }
    MarkModified();
}

void CVexaroView::OnUpdateRotate90(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(-1) && !SelectionHasLocked());
}

void CVexaroView::OnRotateFree() {
    if (m_block != nullptr) {
        // This only changes the tool and leaves the block as it is, so no snapshot is taken and
        // the document isn't marked.
        m_tools.SelectTool(toolRotate, m_block, nullptr);
    }
}

void CVexaroView::OnUpdateRotateFree(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(-1) && !SelectionHasLocked() && !SelectionHasImmovable());
    pCmdUI->SetCheck(FALSE);
}

void CVexaroView::OnClearRotation() {
    if (m_block == nullptr ||
        (m_tools.currentId != toolSelect && m_tools.currentId != toolRotate)) {
        return;
    }
    m_event.BeforeModify();
    for (CVxParts* part : Selection()) {
        // Parts that are already at angle zero are neither changed nor repainted.
        if (part->GetAngle() != 0.0) {
            part->Invalidate(&m_event, TRUE);
            part->SetAngle(0.0);
            part->Invalidate(&m_event, TRUE);
        }
    }
    MarkModified();
}

void CVexaroView::OnUpdateClearRotation(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(-1) && m_block->GetSelection().GetHead()->GetAngle() != 0.0 &&
                   !SelectionHasLocked());
}

// ---------------------------------------------------------------------------------------------
// Centring, distribution and alignment

// Each part is centred by itself in the cell; the selection is not moved as one block.
void CVexaroView::OnCentre(UINT id) {
    if (m_block == nullptr) {
        return;
    }
    // PastePicture also calls this function, once for each direction, to centre a new picture.
    m_event.BeforeModify();
    const DRect cell = GetCellRect();
    const bool horizontal = id == 32853;
    bool moved = false;
    for (CVxParts* part : Selection()) {
        // Locked parts stay where they are. If all of them are locked, moved remains false and the
        // document is not marked modified.
        if (part->IsLocked()) {
            continue;
        }
        const DRect box = FrameBounds(part);
        part->Invalidate(&m_event, TRUE);
        if (horizontal) {
            // The shift is the cell's centre minus the part's centre: in a cell from 0 to 200, a
            // box from 10 to 50 moves by 100 - 30 = 70 and ends at 80 to 120. The other axis is
            // untouched.
            part->MoveBy((cell.left + cell.right) / 2.0 - (box.left + box.right) / 2.0, 0.0);
        } else {
            part->MoveBy(0.0, (cell.top + cell.bottom) / 2.0 - (box.top + box.bottom) / 2.0);
        }
        part->Invalidate(&m_event, TRUE);
        moved = true;
    }
    if (moved) {
        MarkModified();
    }
}

void CVexaroView::OnUpdateCentre(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(0) && !SelectionHasLocked() && !SelectionHasImmovable());
}

void CVexaroView::OnDistribute(UINT id) {
    if (!HasSelection(2)) {
        return;
    }
    m_event.BeforeModify();
    const bool horizontal = id == 32855;
    // Position and size along the chosen axis are recorded for all parts before the first one
    // moves; the placing loop below relies on these original values.
    struct Item {
        CVxParts* part;
        double low;
        double size;
    };
    std::vector<Item> items;
    double unionLow = 0.0;
    double unionHigh = 0.0;
    double total = 0.0;
    // From the oldest selected on; a stable sort keeps equal centres in that order.
    std::vector<CVxParts*> parts = Selection();
    std::reverse(parts.begin(), parts.end());
    for (CVxParts* part : parts) {
        const DRect box = FrameBounds(part);
        const double low = horizontal ? box.left : box.top;
        const double high = horizontal ? box.right : box.bottom;
        // The first part seeds the union. Starting from 0.0 would wrongly stretch the range to the
        // origin when all parts lie away from it.
        if (items.empty()) {
            unionLow = low;
            unionHigh = high;
        }
        unionLow = std::min(unionLow, low);
        unionHigh = std::max(unionHigh, high);
        total += high - low;
        items.push_back({part, low, high - low});
    }
    // Sorting goes by centre and not by edge, so a wide part and a narrow one keep the order in
    // which they appear to lie.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.low + a.size / 2.0 < b.low + b.size / 2.0;
    });
    // Shares out the space the parts leave free. Boxes 0-10, 20-40 and 90-100 span 100 and fill
    // 40, so the gap is 60 / 2 = 30. Overlapping parts can make it negative, and they then overlap
    // evenly. The division needs at least two items, for which the code relies on the
    // HasSelection(2) test at the top.
    const double gap = (unionHigh - unionLow - total) / static_cast<double>(items.size() - 1);
    double at = unionLow;
    double placed = 0.0;
    int count = 0;
    for (const Item& item : items) {
        item.part->Invalidate(&m_event, TRUE);
        if (horizontal) {
            item.part->MoveBy(at - item.low, 0.0);
        } else {
            item.part->MoveBy(0.0, at - item.low);
        }
        item.part->Invalidate(&m_event, TRUE);
        placed += item.size;
        ++count;
        // Computed afresh from the sums instead of adding to the last position, so rounding errors
        // don't pile up. In the example the parts start at 0, 40 and 90, and the last one ends at
        // 100, the old outer edge.
        at = unionLow + placed + count * gap;
    }
    MarkModified();
}

void CVexaroView::OnUpdateDistribute(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(2) && !SelectionHasLocked() && !SelectionHasImmovable());
}

void CVexaroView::OnAlign(UINT id) {
    if (m_block == nullptr) {
        return;
    }
    CArrangeDlg dialog(this);
    dialog.title = id == 32857 ? "位置合わせ"_sj : "ブロック合わせ"_sj;
    // Nothing moves here. OK only arms a click mode with the dialog's settings, which is why no
    // snapshot is taken; cancelling leaves the current mode alone.
    if (dialog.DoModal() == IDOK) {
        StartAlignClick(id == 32857 ? clickAlignToPoint : clickAlignToPart, dialog);
    }
}

void CVexaroView::OnUpdateAlign(CCmdUI* pCmdUI) {
    // The two commands ask for different selections: aligning to a point passes 0 to HasSelection,
    // aligning to a part passes 1.
    pCmdUI->Enable(HasSelection(pCmdUI->m_nID == 32857 ? 0 : 1) && !SelectionHasLocked() &&
                   !SelectionHasImmovable());
}

// ---------------------------------------------------------------------------------------------
// Lock, group, ratio

void CVexaroView::OnLock() {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    bool changed = false;
    for (CVxParts* part : Selection()) {
        // Parts that are already locked are skipped, so a selection in which nothing changes does
        // not mark the document modified.
        if (!part->IsLocked()) {
            part->SetLocked(1);
            part->Invalidate(&m_event, TRUE);
            changed = true;
        }
    }
    if (changed) {
        MarkModified();
    }
}

void CVexaroView::OnUpdateLock(CCmdUI* pCmdUI) {
    const std::vector<CVxParts*> parts = Selection();
    // One unlocked part is enough. With an empty selection any_of returns false, so no separate
    // test is needed.
    pCmdUI->Enable(
        std::any_of(parts.begin(), parts.end(), [](CVxParts* p) { return !p->IsLocked(); }));
}

void CVexaroView::OnUnlock() {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    bool changed = false;
    for (CVxParts* part : Selection()) {
        if (part->IsLocked()) {
            part->SetLocked(0);
            part->Invalidate(&m_event, TRUE);
            changed = true;
        }
    }
    if (changed) {
        MarkModified();
    }
}

void CVexaroView::OnUpdateUnlock(CCmdUI* pCmdUI) {
    // One locked part in the selection enables the command; OnUnlock then passes over the parts
    // that aren't locked.
    pCmdUI->Enable(SelectionHasLocked());
}

// A grouping that fails after parts went into the new group dissolves the group again at the
// front of the block, so no part is lost; the parts stay selected.
void CVexaroView::OnGroup() {
    if (!HasSelection(1)) {
        return;
    }
    m_event.BeforeModify();
    // Declared outside the try block so that the handler can see how far the grouping came: no
    // group, an empty one, or one that already holds parts.
    CVxGroupParts* group = nullptr;
    try {
        group = new CVxGroupParts;
        // Two refusals that don't throw by themselves, a grouping that returns 0 and a block that
        // won't take the group, are sent down the same path as a real memory failure.
        if (group->GroupSelection(*m_block) == 0 || !m_block->AddPart(group)) {
            throw std::bad_alloc();
        }
        m_block->Select(group, 0);
        ShowInObjectList(group, 1);
        Invalidate(TRUE);
        MarkModified();
        return;
    } catch (const std::bad_alloc&) {
        // A group with children must not simply be deleted, since the user's parts are inside it.
        if (group != nullptr && !group->GetChildren().IsEmpty()) {
            // The failure may have come before or after the group entered the block, so it is
            // added only if it isn't there yet; Ungroup then hands the children back to the block.
            if (m_block->GetParts().Find(group) == nullptr) {
                m_block->AddPart(group);
            }
            group->Ungroup(*m_block);
            if (ObjectListBar* bar = GetObjectListBar()) {
                bar->RefreshObjectList();
            }
        } else {
            // Here the group is null or empty, so no part depends on it and it can be deleted
            // outright.
            delete group;
        }
    }
    Invalidate(TRUE);
    AfxMessageBox("グループ化できませんでした。"_sj.c_str(), MB_OK);
}

void CVexaroView::OnUpdateGroup(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection(1) && !SelectionHasLocked() && !SelectionHasImmovable());
}

void CVexaroView::OnUngroup() {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    // Done in two passes: the groups are first deselected and collected, then dissolved.
    // Ungrouping changes the block's contents, so it is kept out of the loop that still examines
    // the selection.
    std::vector<CVxGroupParts*> groups;
    for (CVxParts* part : Selection()) {
        auto* group = dynamic_cast<CVxGroupParts*>(part);
        if (group != nullptr && !group->IsLocked()) {
            m_block->Deselect(group);
            groups.push_back(group);
        }
    }
    for (CVxGroupParts* group : groups) {
        group->Ungroup(*m_block);
    }
    // The whole list is rebuilt, because a group's single entry gives way to those of its
    // children.
    if (ObjectListBar* bar = GetObjectListBar()) {
        bar->RefreshObjectList();
    }
    Invalidate(TRUE);
    MarkModified();
}

void CVexaroView::OnUpdateUngroup(CCmdUI* pCmdUI) {
    const std::vector<CVxParts*> parts = Selection();
    const bool group = std::any_of(parts.begin(), parts.end(), [](CVxParts* p) {
        return !p->IsLocked() && dynamic_cast<CVxGroupParts*>(p) != nullptr;
    });
    pCmdUI->Enable(group && !SelectionHasLocked());
}

void CVexaroView::OnRestoreRatio() {
    if (m_block == nullptr) {
        return;
    }
    m_event.BeforeModify();
    bool changed = false;
    for (CVxParts* part : Selection()) {
        // Locked parts and those without a standard ratio are left alone, so a mixed selection is
        // handled part by part, although the menu offers the command only if all qualify.
        if (!part->IsLocked() && part->CanRestoreRatio()) {
            part->Invalidate(&m_event, TRUE);
            part->RestoreStandardRatio();
            part->Invalidate(&m_event, TRUE);
            changed = true;
        }
    }
    if (changed) {
        MarkModified();
    }
}

void CVexaroView::OnUpdateRestoreRatio(CCmdUI* pCmdUI) {
    const std::vector<CVxParts*> parts = Selection();
    pCmdUI->Enable(
        !parts.empty() && !SelectionHasLocked() &&
        std::all_of(parts.begin(), parts.end(), [](CVxParts* p) { return p->CanRestoreRatio(); }));
}

// ---------------------------------------------------------------------------------------------
// Guide lines

void CVexaroView::OnGuidesShow() {
    if (m_block == nullptr) {
        return;
    }
    // Remembered before the lists are cleared, because it decides both what is shown next and what
    // is stored. Any guide at all, in either direction, makes this command hide them.
    const bool any = !m_guides.horizontal.empty() || !m_guides.vertical.empty();
    m_guides.horizontal.clear();
    m_guides.vertical.clear();
    if (!any) {
        const DRect cell = GetCellRect();
        // Showing starts with one line through the middle in each direction: a cell 200 wide and
        // 100 high at the origin gets a horizontal guide at 50 and a vertical one at 100. Guides
        // the user had placed earlier are not brought back.
        m_guides.horizontal.push_back((cell.top + cell.bottom) / 2.0);
        m_guides.vertical.push_back((cell.left + cell.right) / 2.0);
    }
    GetUserProfile().WriteProfileInt(kConfig, "GuidelineData", any ? 0 : 1);
    Invalidate(TRUE);
}

void CVexaroView::OnUpdateGuidesShow(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr);
    pCmdUI->SetCheck(!m_guides.horizontal.empty() || !m_guides.vertical.empty());
}

void CVexaroView::OnGuidesSnap() {
    if (m_block == nullptr) {
        return;
    }
    // Only the use of the guides is switched; their lines stay as they are, so no repaint is
    // needed.
    m_guides.use = !m_guides.use;
    GetUserProfile().WriteProfileInt(kConfig, "GuidelineUse", m_guides.use ? 1 : 0);
}

void CVexaroView::OnUpdateGuidesSnap(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr);
    pCmdUI->SetCheck(m_guides.use);
}

void CVexaroView::OnGuidesClear() {
    if (m_block == nullptr) {
        return;
    }
    m_guides.horizontal.clear();
    m_guides.vertical.clear();
    // Stores the same value as hiding through OnGuidesShow, so the profile agrees with the empty
    // lists.
    GetUserProfile().WriteProfileInt(kConfig, "GuidelineData", 0);
    Invalidate(TRUE);
}

void CVexaroView::OnUpdateGuidesClear(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr &&
                   (!m_guides.horizontal.empty() || !m_guides.vertical.empty()));
}

// ---------------------------------------------------------------------------------------------
// Hand tool, editing in place, fine selection

void CVexaroView::OnHandTool() {
    if (m_block == nullptr) {
        return;
    }
    // The command works as a switch: the first call selects the scroll tool, and the next one goes
    // back to the select tool.
    if (handTool == 0) {
        handTool = 1;
        m_tools.SelectTool(toolScroll, m_block, nullptr);
    } else {
        ResetToSelectTool();
    }
}

void CVexaroView::OnUpdateHandTool(CCmdUI* pCmdUI) {
    // The tool can be changed by other commands that don't touch the flag. Correcting it here
    // keeps the check mark true and makes the next OnHandTool switch the tool on instead of
    // resetting it.
    if (m_tools.currentId != toolScroll) {
        handTool = 0;
    }
    pCmdUI->Enable(m_block != nullptr);
    pCmdUI->SetCheck(handTool != 0);
}

// The accelerator takes the Escape key before the view sees it: without the hand tool the key
// goes on to the current tool, which ends what it is doing. A drag is given up already when
// the view lost the mouse to this command, so one Escape gives up the drag and keeps the tool.
void CVexaroView::OnEscape() {
    if (handTool != 0) {
        ResetToSelectTool();
    } else if (m_block != nullptr && !LostMouseToCommand()) {
        m_tools.OnKeyDown(m_block, VK_ESCAPE, 1, 0);
    }
}

void CVexaroView::OnEditObject() {
    if (!HasSelection(-1)) {
        return;
    }
    CVxParts* part = m_block->GetSelection().GetHead();
    // The update handler makes the same test, but it is repeated here so that the command does
    // nothing when it arrives another way. Only plain text is edited in place.
    if (part->IsLocked() || EditingKindOf(part) != EditingKind::plainText) {
        return;
    }
    // The handles are dealt with before editing begins, while the part is still shown as an
    // ordinary selected one.
    m_event.DrawHandles(nullptr, part, 0, 0);
    part->BeginInPlaceEdit(m_block, &m_event);
}

void CVexaroView::OnUpdateEditObject(CCmdUI* pCmdUI) {
    const bool text = HasSelection(-1) && !m_block->GetSelection().GetHead()->IsLocked() &&
                      EditingKindOf(m_block->GetSelection().GetHead()) == EditingKind::plainText;
    pCmdUI->Enable(text);
    // More than one command id may come through this handler, so the caption is replaced only for
    // this one, and only when the part can be edited.
    if (text && pCmdUI->m_nID == 32908) {
        pCmdUI->SetText("ﾃｷｽﾄ編集"_sj.c_str());
    }
}

void CVexaroView::OnFineSelect() {
    // Any nonzero value counts as on and turns into 0, so the variable and the stored setting are
    // always 0 or 1 after this.
    m_fineSelect = m_fineSelect != 0 ? 0 : 1;
    GetUserProfile().WriteProfileInt(kConfig, "FineSelect", m_fineSelect);
    Invalidate(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Figure settings

// With unlocked shape parts selected the sheet edits them; otherwise it edits the defaults of
// new figures, which a figure waiting to be drawn takes at once.
void CVexaroView::OnFigureSettings() {
    EditingPartKinds* kinds = GetEditingPartKinds();
    CVexaroDoc* doc = GetDocument();
    if (kinds == nullptr || doc == nullptr) {
        return;
    }
    if (m_block != nullptr && SelectionHasLineParts()) {
        // Selection() may also hold locked parts and parts that aren't shapes. They are filtered
        // out here, so the sheet receives only what it may change.
        std::vector<CVxParts*> shapes;
        for (CVxParts* part : Selection()) {
            if (!part->IsLocked() && ShapePartOf(part).kind != ShapePartKind::none) {
                shapes.push_back(part);
            }
        }
        // The snapshot is passed as a callback, so it is taken from within the sheet's call and
        // not before the sheet opens. The repaint and the modified mark follow only if the call
        // reports a change.
        if (kinds->EditSelectedFigures(doc->figureDefaults, shapes,
                                       [this] { m_event.BeforeModify(); })) {
            for (CVxParts* part : shapes) {
                part->Invalidate(&m_event, TRUE);
            }
            MarkModified();
        }
        // Returns even when the sheet was cancelled; otherwise the sheet for the defaults would
        // open right after it.
        return;
    }
    // The sheet works on a copy, so cancelling leaves the document's defaults as they were.
    FigureDefaults values = doc->figureDefaults;
    if (!kinds->EditFigureDefaults(values)) {
        return;
    }
    doc->SetFigureDefaults(values);
    const int tool = m_tools.currentId;
    CVxParts* pending = m_tools.GetCurrent()->part;
    // The current tool may hold no part or one of another kind. The new values go only to a shape
    // waiting in one of the two drawing tools; without this step that figure would still be drawn
    // with the old defaults.
    if ((tool == toolRect || tool == toolPoint) &&
        ShapePartOf(pending).kind != ShapePartKind::none) {
        pending->SetParam(kParamLine, &values.line, 0);
        pending->SetParam(kParamArrow, &values.arrow, 0);
        pending->SetParam(kParamFill, &values.fill, 0);
        pending->SetParam(kParamShape, &values.shape, 0);
    }
}

void CVexaroView::OnUpdateFigureSettings(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!SelectionHasLocked());
}

// The text settings command is answered outside this view; the view only says when it may run.
void CVexaroView::OnUpdateTextSettings(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!SelectionHasLocked());
}

// ---------------------------------------------------------------------------------------------
// Table cells

CVxParts* CVexaroView::InnerEditedTable() {
    if (!HasSelection(-1)) {
        return nullptr;
    }
    CVxParts* part = m_block->GetSelection().GetHead();
    // Null covers every case in which no cells are being edited: an unsuitable selection, a part
    // that isn't a table, or a table merely selected. The table commands below build on this
    // single test.
    return m_event.IsTableInInnerEdit(part) ? part : nullptr;
}

void CVexaroView::OnTableEndRules() {
    CVxParts* table = InnerEditedTable();
    if (table == nullptr) {
        return;
    }
    // The order matters: the first update still names the table while it is selected, and the
    // second follows once it is deselected. The cell selection is cleared last, through the
    // pointer taken at the start.
    UpdatePageViews(m_block, 2, table);
    m_block->Deselect(table);
    UpdatePageViews(m_block, 3);
    if (EditingPartKinds* kinds = GetEditingPartKinds()) {
        kinds->TableClearSelection(*table);
    }
}

// Merge and unmerge: the command's test and action on the table whose cells are edited.
bool CVexaroView::CanRunCellCommand(bool merge) {
    CVxParts* table = InnerEditedTable();
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (table == nullptr || kinds == nullptr) {
        return false;
    }
    // The update handlers and RunCellCommand both ask this function, so a command is enabled under
    // exactly the conditions under which it runs.
    return merge ? kinds->TableCanMerge(*table) : kinds->TableHasMergedCell(*table);
}

void CVexaroView::RunCellCommand(bool merge) {
    // Passing this test also proves that the table and the part kinds exist, so the two pointers
    // fetched below need no check of their own. It comes before the snapshot, so a refused command
    // leaves no undo step.
    if (!CanRunCellCommand(merge)) {
        return;
    }
    CVxParts* table = InnerEditedTable();
    EditingPartKinds* kinds = GetEditingPartKinds();
    m_event.BeforeModify();
    if (merge) {
        kinds->TableMergeCells(*table);
    } else {
        kinds->TableUnmergeCells(*table);
    }
    table->Invalidate(&m_event, TRUE);
    MarkModified();
}

void CVexaroView::OnTableMerge() {
    RunCellCommand(true);
}

void CVexaroView::OnUpdateTableMerge(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanRunCellCommand(true));
}

void CVexaroView::OnTableUnmerge() {
    RunCellCommand(false);
}

void CVexaroView::OnUpdateTableUnmerge(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanRunCellCommand(false));
}
