// Small services the settings pages share: where a page's style grid and preview lie, the
// resize cursor of a frame handle and the square drawn round a handle point.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/UiDefs.h"

class CWnd;

// The control ids these services look for on a page.
enum : int {
    IDC_PAGE_PREVIEW = 1075,
    IDC_PAGE_STYLE_GRID = 1400,
};

// The page's control 1400 (the fill pages' style grid) in the page's client coordinates,
// shrunk by one pixel; empty when the page has no such control.
CRect& GetPreviewRect(CWnd& page, CRect& out);
// Invalidates the page's preview frame, control 1075, erasing its background when asked.
void InvalidatePreview(CWnd& page, BOOL erase);
void InvalidatePreviewNoErase(CWnd& page);
// The system resize cursor of frame handle 1..8 (clockwise from top-left): 2 and 6 vertical,
// 3 and 7 rising diagonal, 4 and 8 horizontal, the others falling diagonal.
HCURSOR LoadHandleCursor(int handle);
// The point grown by 3 pixels on each side.
CRect& MakeHandleRect(CRect& out, CPoint point);
