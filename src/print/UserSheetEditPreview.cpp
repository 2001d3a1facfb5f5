// The editor's preview: the sheet drawn in the box, and the free labels picked, moved and
// resized there with the mouse.
#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/WinApp.h"
#include "print/UserSheetEdit.h"
#include "print/UserSheetLimits.h"

#include <algorithm>

namespace {

// The smallest side a label keeps while it is resized: the smallest the fields take.
constexpr double kMinDragSize = kUserLabelMin;
// Device pixels on each side of a handle's centre. PaintPreview draws squares of 2 * 3 + 1 = 7
// pixels and HitTestHandle accepts the same 7, so the two must keep using this one value.
constexpr int kHandleReach = 3;

// The order is clockwise from the top left: even numbers are corners, odd ones the middles of
// sides. DrawDragFeedback decides by these numbers which sides a drag moves, so the order can't
// change alone.
void HandlePoints(const RECT& r, POINT out[8]) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    out[0] = {r.left, r.top};
    out[1] = {cx, r.top};
    out[2] = {r.right, r.top};
    out[3] = {r.right, cy};
    out[4] = {r.right, r.bottom};
    out[5] = {cx, r.bottom};
    out[6] = {r.left, r.bottom};
    out[7] = {r.left, cy};
}

// Turns a rect in the form's units into the whole logical units of the preview mapping; fractions
// are cut off, not rounded.
RECT LogicalRect(const DRect& r, int scale) {
    return RECT{TruncateToInt(r.left * scale), TruncateToInt(r.top * scale),
                TruncateToInt(r.right * scale), TruncateToInt(r.bottom * scale)};
}

// A fresh mapping-free state, so that the box's pixels are the context's units.
void ResetMapping(CDC* dc) {
    // Changing the mode leaves the origins as they were, so both are put back to zero as well.
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
}

} // namespace

// The 5 pixels taken off by shrink equal the 2 + 3 that PaintPreview takes off its box. Hit tests
// and drags build their mapping from this rect, so if the two differed the handles would be drawn
// in one place and found in another.
CRect CUserSheetEdit::GetPreviewRect(BOOL shrink) const {
    CRect r(0, 0, 0, 0);
    if (m_preview.GetSafeHwnd()) {
        m_preview.GetClientRect(&r);
    }
    if (shrink) {
        r.DeflateRect(5, 5);
    }
    return r;
}

void CUserSheetEdit::InvalidatePreview(BOOL erase) {
    if (m_preview.GetSafeHwnd()) {
        m_preview.Invalidate(erase);
    }
}

// Draws the sheet, then, while labels can be dragged, the selected label in a second pass and its
// eight handles on top.
void CUserSheetEdit::PaintPreview(CDC* dc, const CRect& client) {
    CRect box = client;
    box.DeflateRect(2, 2);
    dc->IntersectClipRect(&box);
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    box.DeflateRect(3, 3);
    form.SetPreviewMapping(dc, box, nullptr, FALSE);
    form.DrawPreview(dc, TRUE, TRUE, FALSE);
    if (!CanDragLabels()) {
        return;
    }
    form.DrawPreview(dc, TRUE, TRUE, FALSE, &selectedLabel);
    form.MoveOriginToCorner(dc);
    DRect label;
    if (!form.GetLabelRect(selectedLabel, label)) {
        return;
    }
    POINT handles[8];
    HandlePoints(LogicalRect(label, form.PreviewScale()), handles);
    // The points go to pixels while the preview mapping is still set. Only then is it dropped, so
    // that the squares keep their 7 pixels at any preview scale.
    dc->LPtoDP(handles, 8);
    ResetMapping(dc);
    for (const POINT& p : handles) {
        dc->FillSolidRect(p.x - kHandleReach, p.y - kHandleReach, 2 * kHandleReach + 1,
                          2 * kHandleReach + 1, RGB(0, 0, 0));
    }
}

// Returns the number of the selected label's handle under the point, or -1. Once past the first
// check it leaves dc in the preview mapping with the origin at the corner, and OnPreviewButtonDown
// goes on to convert label rects with that.
int CUserSheetEdit::HitTestHandle(CDC* dc, CPoint point) const {
    if (!form.IsFree() || selectedLabel < 0) {
        return -1;
    }
    form.SetPreviewMapping(dc, GetPreviewRect(TRUE), nullptr, FALSE);
    form.MoveOriginToCorner(dc);
    DRect label;
    if (!form.GetLabelRect(selectedLabel, label)) {
        return -1;
    }
    POINT handles[8];
    HandlePoints(LogicalRect(label, form.PreviewScale()), handles);
    dc->LPtoDP(handles, 8);
    // On a small label the squares overlap, and the lowest number wins.
    for (int i = 0; i < 8; ++i) {
        if (std::abs(point.x - handles[i].x) <= kHandleReach &&
            std::abs(point.y - handles[i].y) <= kHandleReach) {
            return i;
        }
    }
    return -1;
}

// TRUE means the cross was set here; FALSE means no handle is under the point and the cursor was
// left alone.
BOOL CUserSheetEdit::PreviewSetCursor(CPoint point) {
    if (!CanDragLabels()) {
        return FALSE;
    }
    CDC* dc = m_preview.GetDC();
    const int handle = HitTestHandle(dc, point);
    m_preview.ReleaseDC(dc);
    if (handle < 0) {
        return FALSE;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
    return TRUE;
}

void CUserSheetEdit::PreviewMouse(UINT message, CPoint point) {
    switch (message) {
    case WM_LBUTTONDOWN:
        OnPreviewButtonDown(point);
        break;
    case WM_MOUSEMOVE:
        OnPreviewMouseMove(point);
        break;
    case WM_LBUTTONUP:
        OnPreviewButtonUp(point);
        break;
    default:
        break;
    }
}

// Starts a drag: of a handle if one is hit, otherwise of the label under the mouse, which becomes
// the selected one. A press on bare paper starts nothing and keeps the selection.
void CUserSheetEdit::OnPreviewButtonDown(CPoint point) {
    if (!CanDragLabels() || !GetPreviewRect(FALSE).PtInRect(point)) {
        return;
    }
    CDC* dc = m_preview.GetDC();
    // Handles come before labels because they reach 3 pixels outside their label and may lie over
    // a neighbour.
    dragHandle = HitTestHandle(dc, point);
    if (dragHandle < 0) {
        int found = -1;
        // Goes from the last label to the first, so where labels overlap the one with the higher
        // index is taken.
        for (int i = form.GetLabelCount() - 1; i >= 0 && found < 0; --i) {
            DRect label;
            if (!form.GetLabelRect(i, label)) {
                continue;
            }
            RECT r = LogicalRect(label, form.PreviewScale());
            dc->LPtoDP(&r);
            if (CRect(r).PtInRect(point)) {
                found = i;
            }
        }
        if (found < 0) {
            m_preview.ReleaseDC(dc);
            return;
        }
        selectedLabel = found;
        LoadFreeLabel();
        RefreshControls();
        InvalidatePreview(TRUE);
        // Stays 0 until the mouse moves, so a plain click selects a label without shifting it.
        labelMoved = 0;
    }
    m_preview.ReleaseDC(dc);
    dragStartX = point.x;
    dragStartY = point.y;
    dragOffsetX = dragOffsetY = 0.0;
    m_bFeedbackShown = false;
    m_mouse.Begin(m_preview);
}

void CUserSheetEdit::TakeDragOffset(CDC* dc, CPoint point) {
    // The movement is measured in the preview's own scale, so that the label follows the mouse.
    form.SetPreviewMapping(dc, GetPreviewRect(TRUE), nullptr, FALSE);
    // A long span is converted to pixels to get a precise ratio. If 100000 units cover 25000
    // pixels, perPixel is 4, and with a scale of 10 a movement of 50 pixels becomes 50 * 4 / 10 =
    // 20 mm.
    constexpr int kSpan = 100000;
    POINT ends[2] = {{0, 0}, {kSpan, 0}};
    dc->LPtoDP(ends, 2);
    const int pixels = ends[1].x - ends[0].x;
    const double perPixel = pixels != 0 ? static_cast<double>(kSpan) / pixels : 0.0;
    const double scale = form.PreviewScale();
    // Measured from the press, not from the last move, so rounding does not add up over a long
    // drag.
    dragOffsetX = (point.x - dragStartX) * perPixel / scale;
    dragOffsetY = (point.y - dragStartY) * perPixel / scale;
}

// Drawing the same outline a second time removes it. This needs the offset it was drawn with, so
// it has to run before TakeDragOffset stores a new one.
void CUserSheetEdit::EraseFeedback(CDC* dc) {
    if (m_bFeedbackShown) {
        const double offset[2] = {dragOffsetX, dragOffsetY};
        DrawDragFeedback(dc, offset, FALSE, FALSE);
        m_bFeedbackShown = false;
    }
}

void CUserSheetEdit::OnPreviewMouseMove(CPoint point) {
    if (!m_mouse.Held() || !CanDragLabels()) {
        return;
    }
    // Set before the outline is drawn: without it DrawDragFeedback leaves a label dragged by its
    // body in place.
    labelMoved = 1;
    CDC* dc = m_preview.GetDC();
    EraseFeedback(dc);
    TakeDragOffset(dc, point);
    const double offset[2] = {dragOffsetX, dragOffsetY};
    // The fields follow the mouse, but the form stays unchanged until the button is released.
    DrawDragFeedback(dc, offset, TRUE, FALSE);
    m_bFeedbackShown = true;
    m_preview.ReleaseDC(dc);
    columns = rows = 1;
    columnGap = rowGap = 0.0;
    WriteNumberTexts();
    RefreshControls();
}

void CUserSheetEdit::OnPreviewButtonUp(CPoint point) {
    if (m_mouse.End() && CanDragLabels()) {
        CDC* dc = m_preview.GetDC();
        EraseFeedback(dc);
        TakeDragOffset(dc, point);
        const double offset[2] = {dragOffsetX, dragOffsetY};
        // This call makes the moved label part of the form, so the next one, given no offset,
        // draws from the new position and hits the same outline.
        DrawDragFeedback(dc, offset, TRUE, TRUE);
        // Drawn once more: the result's outline goes with it, before the repaint shows the form.
        DrawDragFeedback(dc, nullptr, FALSE, FALSE);
        m_preview.ReleaseDC(dc);
        columns = rows = 1;
        columnGap = rowGap = 0.0;
        WriteNumberTexts();
        ApplyFieldsToForm(FALSE);
        UpdateRanges();
        RefreshControls();
        InvalidatePreview(TRUE);
    }
    ResetDrag();
}

// Ends a drag whose mouse was taken away. The moves never touched the form, so removing the
// outline and reloading the fields is enough.
void CUserSheetEdit::PreviewLostMouse() {
    if (!m_mouse.Taken()) {
        return;
    }
    if (m_preview.GetSafeHwnd()) {
        CDC* dc = m_preview.GetDC();
        // Before ResetDrag, which clears the offset and handle the outline was drawn with.
        EraseFeedback(dc);
        m_preview.ReleaseDC(dc);
    }
    ResetDrag();
    // The fields followed the drag; they show the label as it stays.
    LoadFreeLabel();
    if (GetSafeHwnd()) {
        RefreshControls();
    }
}

// Back to no drag: handle -1 means none is held. The selected label is kept.
void CUserSheetEdit::ResetDrag() {
    dragHandle = -1;
    labelMoved = 0;
    dragStartX = dragStartY = -1000;
    dragOffsetX = dragOffsetY = 0.0;
    m_bFeedbackShown = false;
}

// Applies the offset to a copy of the form and draws the selected label's outline from it. Each
// call starts from the form's own label, so offsets never pile up; toFields and toForm choose
// where the result is stored.
void CUserSheetEdit::DrawDragFeedback(CDC* dc, const double* offset, BOOL toFields, BOOL toForm) {
    CSheetForm copy(form);
    int index = 0;
    CSheetFormFreeItem* label = nullptr;
    for (SheetFormEntry& e : copy.items) {
        if (auto* item = std::get_if<CSheetFormFreeItem>(&e)) {
            // selectedLabel counts free items only; other entries take no number. If none matches,
            // label stays null and no geometry changes.
            if (index++ == selectedLabel) {
                label = item;
                break;
            }
        }
    }
    if (offset && label) {
        double left = label->x;
        double top = label->y;
        double right = label->x + label->labelWidth;
        double bottom = label->y + label->labelHeight;
        const double dx = offset[0];
        const double dy = offset[1];
        if (dragHandle >= 0) {
            // The right side stays fixed. A label from 10 to 30 dragged by 18.5 would get its left
            // side at 28.5, only 1.5 wide, so left goes back to 30 - 3 = 27.
            if (dragHandle == 0 || dragHandle == 6 || dragHandle == 7) {
                left = std::max(0.0, left + dx);
                if (right - left < kMinDragSize) {
                    left = right - kMinDragSize;
                }
            }
            if (dragHandle == 0 || dragHandle == 1 || dragHandle == 2) {
                top = std::max(0.0, top + dy);
                if (bottom - top < kMinDragSize) {
                    top = bottom - kMinDragSize;
                }
            }
            if (dragHandle == 2 || dragHandle == 3 || dragHandle == 4) {
                // A label the fields put past the paper's edge keeps its smallest width there
                // instead of turning inside out onto the edge.
                right = std::max(std::min(right + dx, copy.width), left + kMinDragSize);
            }
            if (dragHandle == 4 || dragHandle == 5 || dragHandle == 6) {
                bottom = std::max(std::min(bottom + dy, copy.height), top + kMinDragSize);
            }
        } else if (labelMoved) {
            // Moving keeps the size and stops at the paper's edges: on paper 100 wide, a label 30
            // wide at 60 moved by 20 stops at 70.
            const double w = right - left;
            const double h = bottom - top;
            // A label larger than the paper stays at the paper's corner: the margin fields
            // take no place before it.
            left = std::max(0.0, std::min(left + dx, copy.width - w));
            top = std::max(0.0, std::min(top + dy, copy.height - h));
            right = left + w;
            bottom = top + h;
        }
        label->x = left;
        label->y = top;
        label->labelWidth = right - left;
        label->labelHeight = bottom - top;
        if (toFields) {
            leftMargin = left;
            topMargin = top;
            labelWidth = right - left;
            labelHeight = bottom - top;
        }
    }

    const int saved = dc->SaveDC();
    // The clip rect is in pixels, so the mapping is reset before clipping and the preview mapping
    // set after it.
    ResetMapping(dc);
    CRect clip = GetPreviewRect(FALSE);
    clip.DeflateRect(2, 2);
    dc->IntersectClipRect(&clip);
    copy.SetPreviewMapping(dc, GetPreviewRect(TRUE), nullptr, FALSE);
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&dotted);
    // With this mode a second identical drawing restores the pixels under the first, which
    // EraseFeedback relies on.
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    copy.DrawLabelOutline(dc, TRUE, FALSE, selectedLabel);
    dc->SetROP2(oldRop);
    // The dotted pen is destroyed at the end of the function, so it must not stay selected in the
    // context.
    dc->SelectObject(oldPen);
    dc->RestoreDC(saved);
    if (toForm) {
        form = copy;
    }
}
