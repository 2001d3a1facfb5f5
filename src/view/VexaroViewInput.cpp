// The block editor view's mouse and key input: each message goes to the tool
// set in document units; around it the view starts and ends in-place text
// editing, finishes the creation of new parts, keeps the paste point and builds
// the context menu.
#include "engine/ObjectListBar.h"
#include "engine/VxGroupParts.h"
#include "engine/VxParts.h"
#include "engine/VxPartsList.h"
#include "platform/base/CodePage.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "resources/EditingResources.h"
#include "view/BlockViewHost.h"
#include "view/EditingPartKinds.h"
#include "view/ToolSupport.h"
#include "view/VexaroView.h"

#include <algorithm>

namespace {

constexpr UINT kPropertiesCommand = 32871;

} // namespace

DPoint CVexaroView::ToDocument(CPoint point) {
    DPoint p{static_cast<double>(point.x), static_cast<double>(point.y)};
    m_event.DeviceToLogicalPoint(p);
    return p;
}

void CVexaroView::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_block == nullptr) {
        CScrollView::OnLButtonDown(nFlags, point);
        return;
    }
    SetFocus();
    const DPoint p = ToDocument(point);
    CVxTool* tool = m_tools.GetCurrent();
    if (m_tools.currentId == toolRect && EditingKindOf(tool->part) == EditingKind::plainText) {
        CVxParts* found = nullptr;
        const CVxPartsPtrList& parts = m_block->GetParts();
        for (POSITION pos = parts.GetHeadPosition(); pos != nullptr && found == nullptr;) {
            CVxParts* part = parts.GetNext(pos);
            if (part->HitTest(p.x, p.y, &m_event) &&
                EditingKindOf(part) == EditingKind::plainText) {
                found = part;
            }
        }
        if (found != nullptr) {
            const bool wasEditing = found == m_block->editingPart;
            m_tools.EndTextEditing(m_block, false);
            Activate();
            if (!wasEditing) {
                found->BeginInPlaceEdit(m_block, &m_event);
                if (!ContinueParts()) {
                    SetCapture();
                    m_typingPress = true;
                }
                return;
            }
        }
    }
    m_tools.OnButtonDown(m_block, nFlags, p);
    pastePoint = p;
    pasteAtPoint = 1;
}

void CVexaroView::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_block != nullptr) {
        UpdateMousePosition(point.x, point.y);
        m_tools.OnMouseMove(m_block, nFlags, ToDocument(point));
    }
    CScrollView::OnMouseMove(nFlags, point);
}

bool CVexaroView::FrameTooSmall(CVxParts* pending, const DPoint& p) {
    if (pending == nullptr || pending->GetPointCount() < 1) {
        return false;
    }
    const DPoint first = pending->GetPoints()[0];
    DRect frame{first.x, first.y, p.x, p.y};
    frame.NormalizeRect();
    DPoint half;
    m_event.GetHandleSize(&half, pending);
    return 4.0 * half.x > frame.right - frame.left || 4.0 * half.y > frame.bottom - frame.top;
}

bool CVexaroView::SmallFrameDrawn(const DPoint& p) {
    const CVxTool* tool = m_tools.GetCurrent();
    const EditingKind kind = EditingKindOf(tool->part);
    return (kind == EditingKind::decoratedText || kind == EditingKind::imagePlaceholder ||
            kind == EditingKind::imageFrame) &&
           tool->firstMove == 0 && FrameTooSmall(tool->part, p);
}

// The outline goes before the box shows: a repaint under the box would cover it, and erasing
// it afterwards would draw it again.
void CVexaroView::RefuseSmallFrame() {
    m_tools.GiveUpDrag(m_block);
    AfxMessageBox("ブロックサイズが小さすぎます"_sj.c_str(), MB_OK);
}

// The placeholder frame just drawn is replaced by the illustration the user
// picks.
void CVexaroView::PlaceIllustration(const DPoint& p) {
    CVxParts* placeholder = nullptr;
    if (!m_block->GetSelection().IsEmpty()) {
        placeholder = m_block->GetSelection().GetHead();
        DropFromObjectList(placeholder, 0);
        m_block->Deselect(placeholder);
    }
    EditingPartKinds* kinds = GetEditingPartKinds();
    CVxParts* picked = kinds != nullptr ? kinds->PickIllustration() : nullptr;
    if (picked != nullptr) {
        if (placeholder != nullptr && placeholder->GetPointCount() > 0) {
            picked->SetPoints(placeholder->GetPoints(), placeholder->GetPointCount());
            DPoint size;
            if (picked->GetPointCount() == 2 && kinds->GetNaturalSize(*picked, size)) {
                DPoint* pts = picked->GetPoints();
                const DPoint limit = placeholder->GetPoints()[1];
                pts[1] = {std::min(pts[0].x + size.x, limit.x),
                          std::min(pts[0].y + size.y, limit.y)};
            }
            picked->UpdateDrawPoints();
            picked->RestoreStandardRatio();
        } else {
            const DPoint pts[2] = {p, {p.x + 10.0, p.y + 10.0}};
            picked->SetPoints(pts, 2);
            picked->UpdateDrawPoints();
        }
        m_block->AddPart(picked);
        m_block->Select(picked, 0);
        ShowInObjectList(picked, 1);
    }
    Invalidate(TRUE);
    m_tools.SelectTool(toolSelect, m_block, nullptr);
    m_window.ReleaseCapture();
    if (placeholder != nullptr) {
        DropFromObjectList(placeholder, 1);
        m_block->RemovePart(placeholder, true);
    }
}

void CVexaroView::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_typingPress) {
        // The press that began typing in place held the mouse for its own release only: the
        // next click, on the text bar or a menu, goes where the user clicks.
        EndDrag();
    }
    if (m_block == nullptr) {
        CScrollView::OnLButtonUp(nFlags, point);
        return;
    }
    const DPoint p = ToDocument(point);
    CVxTool* tool = m_tools.GetCurrent();
    CVxParts* pending = m_tools.currentId == toolRect ? tool->part : nullptr;
    EditingPartKinds* kinds = GetEditingPartKinds();
    bool accepted = false;
    bool cancelled = false;
    int keptFit = 0;
    bool released = false;
    if (pending != nullptr) {
        const EditingKind kind = EditingKindOf(pending);
        const bool refused = SmallFrameDrawn(p);
        const bool settings =
            !refused && kind == EditingKind::decoratedText && !ContinueParts() && kinds != nullptr;
        if (refused || settings) {
            // The button is up, so the drag is over: the mouse is let go before the box or the
            // sheet the release opens takes it, or that window would end the drag as given up,
            // erasing the outline under the box or losing the new frame.
            m_window.ReleaseCapture();
        }
        if (refused) {
            RefuseSmallFrame();
            return;
        }
        if (settings) {
            if (kinds->EditNewTextSettings(*pending)) {
                accepted = true;
                keptFit = kinds->SetTextFit(*pending, 1);
                tool->firstMove = 0;
            } else {
                cancelled = true;
            }
            Invalidate(TRUE);
        } else if (kind == EditingKind::imagePlaceholder) {
            m_tools.OnButtonUp(m_block, nFlags, p);
            PlaceIllustration(p);
            released = true;
        }
    }
    if (!released) {
        m_tools.OnButtonUp(m_block, nFlags, p);
    }
    if (cancelled) {
        for (CVxParts* part : SelectedParts(m_block)) {
            if (EditingKindOf(part) == EditingKind::decoratedText && part->IsEmpty()) {
                DropFromObjectList(part, 0);
                m_block->RemovePart(part, true);
            }
        }
        DropFromObjectList(nullptr, 1);
        m_tools.OnRightButtonDown(m_block, 0, {0.0, 0.0});
    }
    SelectionChanged();
    if (accepted && m_block->GetSelection().GetCount() == 1) {
        CVxParts* made = m_block->GetSelection().GetHead();
        if (EditingKindOf(made) == EditingKind::decoratedText) {
            made->Invalidate(&m_event, TRUE);
            kinds->SetTextFit(*made, keptFit);
        }
    }
}

void CVexaroView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (m_block == nullptr) {
        CScrollView::OnLButtonDblClk(nFlags, point);
        return;
    }
    const DPoint p = ToDocument(point);
    if (m_tools.currentId != toolSelect) {
        m_tools.OnDoubleClick(m_block, nFlags, p);
        return;
    }
    CVxParts* hit = m_block->HitTestParts(p.x, p.y, &m_event);
    if (hit == nullptr) {
        return;
    }
    if (m_block->IsSelected(hit)) {
        m_tools.OnDoubleClick(m_block, nFlags, p);
        EditingPartKinds* kinds = GetEditingPartKinds();
        if (EditingKindOf(m_block->editingPart) == EditingKind::plainText &&
            m_tools.currentId != toolRect && ContinueParts() && kinds != nullptr) {
            if (CVxParts* next = kinds->NewPlainTextPart()) {
                m_tools.SelectTool(toolRect, nullptr, next);
            }
        }
    } else if (!m_block->GetSelection().IsEmpty() && EditingKindOf(hit) == EditingKind::plainText) {
        ::DeselectAll(m_block, &m_event);
        m_block->Select(hit, 0);
        hit->DrawHandles(nullptr, &m_event, 0, 0);
        m_tools.OnDoubleClick(m_block, nFlags, p);
    }
}

void CVexaroView::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_block == nullptr) {
        CScrollView::OnRButtonDown(nFlags, point);
        return;
    }
    const DPoint p = ToDocument(point);
    if (handTool != 0) {
        m_tools.GetCurrent()->EndTool(1, m_block, 0);
        m_tools.SelectTool(toolSelect, m_block, nullptr);
        handTool = 0;
        m_event.contextMenuFlag = 0;
        return;
    }
    if (EditingKindOf(m_block->editingPart) == EditingKind::plainText) {
        m_tools.EndTextEditing(m_block, true);
        if (BlockViewHost* host = GetBlockViewHost()) {
            host->UpdateTextBar();
        }
        m_tools.SelectTool(toolSelect, m_block, nullptr);
        return;
    }
    const CVxPartsPtrList& selection = m_block->GetSelection();
    EditingPartKinds* kinds = GetEditingPartKinds();
    if (selection.GetCount() == 1 && m_event.IsTableInInnerEdit(selection.GetHead()) &&
        kinds != nullptr && kinds->TableHitWhole(*selection.GetHead(), &m_event, p)) {
        // The menu's commands act on the cells: a right-click outside the selected ones
        // selects what it points at, as on a desktop's sheet of cells.
        CVxParts* table = selection.GetHead();
        kinds->TableSelectForMenu(*table, &m_event, p);
        table->Invalidate(&m_event, TRUE);
        return;
    }
    if (m_clickMode != clickNone) {
        m_clickMode = clickNone;
        m_event.contextMenuFlag = 0;
    }
    m_tools.OnRightButtonDown(m_block, nFlags, p);
    CVxTool* tool = m_tools.GetCurrent();
    if (m_tools.currentId == toolRect && tool->part != nullptr) {
        delete tool->part;
        tool->part = nullptr;
    }
    m_tools.OnRightButtonDown(m_block, nFlags, p);
}

void CVexaroView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SHIFT || nChar == VK_CONTROL) {
        RepostMouseMove();
    }
    if (m_block != nullptr) {
        m_tools.OnKeyDown(m_block, nChar, nRepCnt, nFlags);
    }
    CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Letting go of Shift or Ctrl during a drag shows the feedback without them at once, as pressing
// them shows it with them.
void CVexaroView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SHIFT || nChar == VK_CONTROL) {
        RepostMouseMove();
    }
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

CPoint CVexaroView::ContextMenuPoint(CPoint point) {
    if (point.x != -1 || point.y != -1) {
        return point;
    }
    POINT corner{5, 5};
    ClientToScreen(&corner);
    return {corner.x, corner.y};
}

bool CVexaroView::LoadContextMenu(CMenu& menu) {
    const CVxPartsPtrList* selection = m_block != nullptr ? &m_block->GetSelection() : nullptr;
    const int count = selection != nullptr ? static_cast<int>(selection->GetCount()) : 0;
    CVxParts* only = count == 1 ? selection->GetHead() : nullptr;
    const bool cells = only != nullptr && m_event.IsTableInInnerEdit(only);
    if (!menu.LoadMenu(cells ? IDR_VX_TABLE_CELL_MENU : IDR_VX_PARTS_MENU)) {
        return false;
    }
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) {
        return false;
    }
    if (cells || count == 0) {
        return true;
    }
    const auto item = [popup](UINT id, const char* utf8) {
        popup->AppendMenu(MF_STRING, id, cp932::FromUtf8(utf8).c_str());
    };
    popup->AppendMenu(MF_SEPARATOR);
    item(32843, "一番前へ");
    item(32844, "前へ");
    item(32845, "後ろへ");
    item(32846, "一番後ろへ");
    popup->AppendMenu(MF_SEPARATOR);
    item(32857, "位置合わせ...");
    if (only != nullptr) {
        popup->AppendMenu(MF_SEPARATOR);
        if (EditingKindOf(only) == EditingKind::plainText) {
            item(32890, "テキスト編集");
        } else if (dynamic_cast<CVxGroupParts*>(only) != nullptr) {
            item(32862, "グループ解除");
        }
        item(kPropertiesCommand, "プロパティ...");
    } else {
        item(32858, "ブロック合わせ...");
        popup->AppendMenu(MF_SEPARATOR);
        item(32861, "グループ化");
        popup->AppendMenu(MF_SEPARATOR);
        item(33229, "プロパティコピー");
    }
    return true;
}

void CVexaroView::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    if (CWnd::GetFocus() != this) {
        return;
    }
    if (m_event.contextMenuFlag == 0) {
        m_event.contextMenuFlag = 1;
        return;
    }
    if (m_block != nullptr) {
        m_tools.EndTextEditing(m_block, false);
    }
    const CPoint at = ContextMenuPoint(point);
    CMenu menu;
    if (!LoadContextMenu(menu)) {
        return;
    }
    CWnd* owner = this;
    while (owner->GetParent() != nullptr && (owner->GetStyle() & WS_CHILD) != 0) {
        owner = owner->GetParent();
    }
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, owner);
}

// A tool's drag ends when the view loses the mouse by any other way than the tool letting it go:
// a command given in its middle (undo, redo and delete replace or delete the parts it holds),
// the view hidden, disabled or handed another page, another window taking the mouse. The shape
// or turn is dropped, no part changes, and the tool the user had at the press stays current.
void CVexaroView::OnCaptureChanged(CWnd* pWnd) {
    m_typingPress = false;
    if (m_window.TakeLostToolDrag() && m_block != nullptr) {
        m_tools.GiveUpDrag(m_block);
    }
    CScrollView::OnCaptureChanged(pWnd);
}

void CVexaroView::OnEditUndo() {
    if (m_block == nullptr || m_event.CanUndo() == 0) {
        return;
    }
    m_event.Undo();
    RefreshFromBlock();
}

void CVexaroView::OnEditRedo() {
    if (m_block == nullptr || m_event.CanRedo() == 0) {
        return;
    }
    m_event.Redo();
    RefreshFromBlock();
}

void CVexaroView::RefreshFromBlock() {
    Invalidate(TRUE);
    if (BlockViewHost* host = GetBlockViewHost()) {
        host->UpdateTextBar();
    }
    if (ObjectListBar* objects = GetObjectListBar()) {
        objects->RefreshObjectList();
    }
    UpdateSelectionStatus();
}

void CVexaroView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr && m_event.CanUndo() != 0);
}

void CVexaroView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_block != nullptr && m_event.CanRedo() != 0);
}
