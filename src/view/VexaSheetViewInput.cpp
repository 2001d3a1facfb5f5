// The sheet view's mouse and key input: choosing the current label, dragging a label's contents
// onto another label, opening a label in the block editor, the hand tool and the context menu.
#include "document/CellOutlines.h"
#include "document/SheetLayout.h"
#include "document/VexaroDoc.h"
#include "engine/VxPartsList.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Menu.h"
#include "resources/EditingResources.h"
#include "resources/SheetViewResources.h"
#include "view/BlockViewHost.h"
#include "view/SheetViewHost.h"
#include "view/VexaSheetView.h"

namespace {

void ShowCursor(UINT id) {
    SetCursor(AfxLoadCursor(id));
}

void ShowArrow() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

} // namespace

DPoint CVexaSheetView::ToDocument(CPoint point) {
    DPoint p{static_cast<double>(point.x), static_cast<double>(point.y)};
    m_event.DeviceToLogicalPoint(p);
    return p;
}

CVxPartsList* CVexaSheetView::LabelAt(const DPoint& p, int* labelIndex) const {
    CVexaroDoc* doc = GetDocument();
    return doc != nullptr ? doc->PageFromPoint(&p, labelIndex) : nullptr;
}

bool CVexaSheetView::CanMoveLabels() const {
    CVexaroDoc* doc = GetDocument();
    return doc != nullptr &&
           ((doc->form.IsFixedGrid() && doc->groupDesign == 0) || doc->form.IsFree());
}

void CVexaSheetView::OnLButtonDown(UINT nFlags, CPoint point) {
    m_quickMark = 0;
    if (m_handTool != 0) {
        m_handDrag = 1;
        m_handAnchor = {static_cast<double>(point.x), static_cast<double>(point.y)};
        ShowCursor(IDC_VX_HAND_DRAG);
        SetCapture();
        return;
    }
    int index = 0;
    CVxPartsList* page = LabelAt(ToDocument(point), &index);
    if (page == nullptr) {
        CScrollView::OnLButtonDown(nFlags, point);
        return;
    }
    if (index != m_labelIndex) {
        m_quickMark = 1;
        m_page = page;
        if (m_previousRecorded == 0) {
            m_previousLabel = m_labelIndex;
        }
        m_labelIndex = index;
        if (CVexaroDoc* doc = GetDocument()) {
            doc->Host().AppData().shownPageIndex = index;
        }
        m_previousRecorded = 1;
        Invalidate(FALSE);
    }
    if (CanMoveLabels()) {
        m_dropPage = nullptr;
        m_labelDrag = true;
        SetCapture();
    }
}

void CVexaSheetView::OnMouseMove(UINT nFlags, CPoint point) {
    const DPoint p = ToDocument(point);
    ShowMousePosition(point.x, point.y, p);
    if (!HasCapture()) {
        if (m_handTool != 0) {
            ShowCursor(IDC_VX_HAND);
        } else {
            ShowArrow();
        }
    } else if (m_handDrag != 0) {
        m_event.ScrollToPoint(m_handAnchor, p);
    } else if (m_labelDrag) {
        ShowCursor((nFlags & MK_CONTROL) != 0 ? IDC_VX_LABEL_COPY : IDC_VX_LABEL_MOVE);
        // A drop mark goes over the screen as it stands: a paint still owed (the mark of the
        // label the press made current) comes first while no drop mark is shown, or it would
        // wipe the mark and the next move would draw it again instead of taking it away.
        if (m_dropPage == nullptr) {
            UpdateWindow();
        }
        EraseDropHighlight();
        int index = 0;
        CVxPartsList* target = LabelAt(p, &index);
        if (target != nullptr && target != m_page) {
            DrawDropHighlight(index);
            m_dropPage = target;
            m_dropLabel = index;
        }
    }
    CScrollView::OnMouseMove(nFlags, point);
}

void CVexaSheetView::OnLButtonUp(UINT nFlags, CPoint point) {
    // Only a drag that still holds the mouse drops; one given up moves nothing.
    const bool labelDrop = m_labelDrag && HasCapture();
    CancelLabelDrag();
    if (HasCapture()) {
        ::ReleaseCapture();
    }
    if (m_handTool != 0) {
        m_handDrag = 0;
        ShowCursor(IDC_VX_HAND);
        return;
    }
    if (labelDrop) {
        int index = 0;
        CVxPartsList* target = LabelAt(ToDocument(point), &index);
        if (target != nullptr && target != m_page && m_page != nullptr && CanMoveLabels() &&
            MoveOrCopyLabel(target, m_page, (nFlags & MK_CONTROL) != 0)) {
            GetDocument()->FitBackgroundsToCells();
        }
    }
    if (m_openInEditor != 0) {
        m_openInEditor = 0;
        if (CVexaroDoc* doc = GetDocument()) {
            doc->SetCurrentPage(m_page);
        }
        if (SheetViewHost* host = GetSheetViewHost()) {
            host->ShowBlockEditor();
        }
    }
}

void CVexaSheetView::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
    if (m_handTool != 0) {
        return;
    }
    int index = 0;
    CVxPartsList* page = LabelAt(ToDocument(point), &index);
    if (page == nullptr) {
        return;
    }
    m_page = page;
    m_labelIndex = index;
    m_openInEditor = 1;
}

void CVexaSheetView::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_handTool != 0) {
        m_handTool = 0;
        m_handDrag = 0;
        // The menu this click would bring is not shown.
        m_event.contextMenuFlag = 0;
        ShowArrow();
        return;
    }
    CScrollView::OnRButtonDown(nFlags, point);
}

void CVexaSheetView::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
    if (CWnd::GetFocus() == nullptr || m_handTool != 0) {
        return;
    }
    if (m_event.contextMenuFlag == 0) {
        m_event.contextMenuFlag = 1;
        return;
    }
    CPoint at = point;
    if (point.x == -1 && point.y == -1) {
        POINT corner{5, 5};
        ClientToScreen(&corner);
        at = {corner.x, corner.y};
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_VX_SHEET_MENU) || menu.GetSubMenu(0) == nullptr) {
        return;
    }
    CWnd* owner = this;
    while (owner->GetParent() != nullptr && (owner->GetStyle() & WS_CHILD) != 0) {
        owner = owner->GetParent();
    }
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, owner);
}

void CVexaSheetView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_SHIFT:
    case VK_CONTROL:
        if (HasCapture()) {
            RepostMouseMove();
        }
        break;
    // The label a drag began on stays the current one until the drag ends: it is the one
    // the drop moves.
    case VK_UP:
        if (!m_labelDrag) {
            SelectLabelByKey(false);
        }
        return;
    case VK_DOWN:
        if (!m_labelDrag) {
            SelectLabelByKey(true);
        }
        return;
    default:
        break;
    }
    CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CVexaSheetView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SHIFT || nChar == VK_CONTROL) {
        RepostMouseMove();
    }
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

// Up from the first label wraps round to the last, Down past the last comes back to the first.
void CVexaSheetView::SelectLabelByKey(bool next) {
    CVexaroDoc* doc = GetDocument();
    if (doc == nullptr) {
        return;
    }
    int index = m_labelIndex + (next ? 1 : -1);
    if (!next && m_labelIndex == 0) {
        index = doc->form.IsFixedGrid() && doc->groupDesign != 0 ? SheetLabelCount(doc->form) - 1
                                                                 : doc->GetPageCount() - 1;
    }
    CVxPartsList* page = doc->SelectPage(index);
    if (page == nullptr) {
        index = 0;
        page = doc->SelectPage(0);
        if (page == nullptr) {
            return;
        }
    }
    m_page = page;
    m_labelIndex = index;
    Invalidate(TRUE);
}

void CVexaSheetView::RepostMouseMove() {
    m_window.RepostMouseMove();
}

BOOL CVexaSheetView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT) {
        return FALSE;
    }
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CVexaSheetView::ShowMousePosition(int x, int y, const DPoint& p) {
    BlockViewHost* host = GetBlockViewHost();
    CVexaroDoc* doc = GetDocument();
    if (host == nullptr || doc == nullptr) {
        return;
    }
    const DRect paper = doc->GetPaperRect();
    CString text;
    text.Format("(%4d,%4d )", static_cast<int>((p.x - paper.left) / 10.0),
                static_cast<int>((p.y - paper.top) / 10.0));
    host->SetStatusText(3, text);
    m_rulerMarks.Follow(*host, x, y);
}

// ---------------------------------------------------------------------------------------------
// The drop mark of a label drag

// A client context on which paper coordinates from the paper's top-left corner apply.
CDC* CVexaSheetView::PaperDC() {
    CDC* dc = m_window.GetClientDC(true);
    CVexaroDoc* doc = GetDocument();
    if (dc != nullptr && doc != nullptr) {
        const DPoint paper = doc->GetPaperSize(FALSE);
        dc->OffsetWindowOrg(static_cast<int>(paper.x) / 2, static_cast<int>(paper.y) / 2);
    }
    return dc;
}

void CVexaSheetView::DrawDropHighlight(int labelIndex) {
    CVexaroDoc* doc = GetDocument();
    CDC* dc = PaperDC();
    if (dc == nullptr || doc == nullptr) {
        m_window.ReleaseClientDC(dc);
        return;
    }
    const CellOutlines outlines(doc->form, doc->upright);
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    outlines.DrawLabelFrame(dc, labelIndex, &hatch);
    dc->SetROP2(oldMode);
    outlines.DrawLabelFrame(dc, labelIndex, nullptr);
    m_window.ReleaseClientDC(dc);
}

void CVexaSheetView::EraseDropHighlight() {
    if (m_dropPage == nullptr) {
        return;
    }
    DrawDropHighlight(m_dropLabel);
    m_dropPage = nullptr;
}

void CVexaSheetView::CancelLabelDrag() {
    if (!m_labelDrag) {
        return;
    }
    m_labelDrag = false;
    EraseDropHighlight();
    if (HasCapture()) {
        ::ReleaseCapture();
    }
}

// The mouse taken from the view (the view hidden, a command given, another window capturing)
// ends the drag under way, changing nothing: the label drag drops nothing and asks nothing,
// the hand scrolls no further.
void CVexaSheetView::OnCaptureChanged(CWnd* pWnd) {
    m_handDrag = 0;
    CancelLabelDrag();
    CScrollView::OnCaptureChanged(pWnd);
}

// ---------------------------------------------------------------------------------------------
// The hand tool

void CVexaSheetView::OnHandTool() {
    if (m_handTool == 0) {
        m_handTool = 1;
        ShowCursor(IDC_VX_HAND);
    } else {
        EndHandDrag();
    }
}

void CVexaSheetView::OnUpdateHandTool(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_handTool != 0 ? 1 : 0);
}

void CVexaSheetView::OnEscape() {
    if (m_handTool != 0) {
        EndHandDrag();
    }
}

void CVexaSheetView::EndHandDrag() {
    m_handTool = 0;
    m_handDrag = 0;
    ShowArrow();
}

void CVexaSheetView::OnUpdateDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
