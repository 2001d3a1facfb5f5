/*
 * Paints button faces by overlapping frames and fills, and shrinks the caller's rectangle to the
 * content area. DrawItemFace and DrawSampleFace first get the context from the request; if there
 * is none they return with rect untouched.
 */
#include "controls/ButtonFace.h"

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/SystemMetrics.h"

namespace {

void Frame(CDC& dc, const CRect& rect, COLORREF color) {
    CBrush brush(color);
    dc.FrameRect(&rect, &brush);
}

} // namespace

void DrawClassicButtonFace(CDC& dc, CRect& rect, BOOL pressed, BOOL focused) {
    const COLORREF black = RGB(0, 0, 0);
    Frame(dc, rect, black);
    if (pressed) {
        rect.DeflateRect(1, 1);
        Frame(dc, rect, GetSysColor(COLOR_BTNSHADOW));
        rect.DeflateRect(1, 1);
        dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        rect.OffsetRect(1, 1);
        return;
    }
    if (focused) {
        rect.DeflateRect(1, 1);
        Frame(dc, rect, black);
    }
    // Each frame covers part of the one before. On an unfocused button 20 pixels wide the black
    // stays at column 19, the highlight at 0 and the shadow at 18, and the face fills 1 to 17.
    rect.right -= 1;
    rect.bottom -= 1;
    Frame(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT));
    rect.left += 1;
    rect.top += 1;
    Frame(dc, rect, GetSysColor(COLOR_BTNSHADOW));
    rect.right -= 1;
    rect.bottom -= 1;
    dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
}

CDC* DrawItemFace(const DRAWITEMSTRUCT* item, CRect& rect) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc) {
        return nullptr;
    }
    rect = item->rcItem;
    DrawClassicButtonFace(*dc, rect, (item->itemState & ODS_SELECTED) != 0,
                          (item->itemState & ODS_FOCUS) != 0);
    return dc;
}

CDC* DrawSampleFace(const DRAWITEMSTRUCT* item, CRect& rect, BOOL chosen, int border) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (dc == nullptr) {
        return nullptr;
    }
    rect = item->rcItem;
    if (chosen) {
        dc->FillSolidRect(&rect, RGB(0, 0, 0));
        CRect inside = rect;
        inside.DeflateRect(border, border);
        dc->FillSolidRect(&inside, RGB(255, 255, 255));
    } else {
        dc->FillSolidRect(&rect, RGB(255, 255, 255));
    }
    // Chosen or not, the inset is the same, so the sample keeps its place: border 4 leaves columns
    // 5 to 34 of 40.
    rect.DeflateRect(border + 1, border + 1);
    return dc;
}
