/*
 * Finds page controls by id and converts their rectangles for painting, and supplies the cursor
 * and square for frame handles. A missing control is tolerated throughout.
 */
#include "controls/PageFunctions.h"

#include "platform/ui/Cursors.h"
#include "platform/ui/Wnd.h"

namespace {

// The control's rectangle in the page's client coordinates; false without the control.
bool ControlRect(CWnd& page, int id, CRect& out) {
    CWnd* control = page.GetDlgItem(id);
    if (control == nullptr) {
        // Clears whatever the caller's rectangle held, since GetPreviewRect returns it even on
        // failure.
        out.SetRectEmpty();
        return false;
    }
    control->GetWindowRect(&out);
    page.ScreenToClient(&out);
    return true;
}

} // namespace

CRect& GetPreviewRect(CWnd& page, CRect& out) {
    if (ControlRect(page, IDC_PAGE_STYLE_GRID, out)) {
        // Done only for a control that was found; shrinking an empty rectangle would turn it
        // inside out.
        out.DeflateRect(1, 1);
    }
    return out;
}

void InvalidatePreview(CWnd& page, BOOL erase) {
    CRect rect;
    if (ControlRect(page, IDC_PAGE_PREVIEW, rect)) {
        page.InvalidateRect(&rect, erase);
    }
}

void InvalidatePreviewNoErase(CWnd& page) {
    InvalidatePreview(page, FALSE);
}

HCURSOR LoadHandleCursor(int handle) {
    switch (handle) {
    case 2:
    case 6:
        return LoadCursor(nullptr, IDC_SIZENS);
    case 3:
    case 7:
        return LoadCursor(nullptr, IDC_SIZENESW);
    case 4:
    case 8:
        return LoadCursor(nullptr, IDC_SIZEWE);
    default:
        return LoadCursor(nullptr, IDC_SIZENWSE);
    }
}

CRect& MakeHandleRect(CRect& out, CPoint point) {
    // Point (10, 20) gives 7, 17, 13, 23: six pixels a side, as the right and bottom edges are
    // exclusive.
    out.SetRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3);
    return out;
}
