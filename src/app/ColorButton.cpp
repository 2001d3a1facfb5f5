/*
 * Paints an owner-drawn button as a classic face with a block of its colour inside.
 */
#include "app/ColorButton.h"

#include "app/ButtonFace.h"
#include "platform/gdi/CDC.h"

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc) {
        return;
    }
    CRect rect(lpDIS->rcItem);
    DrawClassicButtonFace(*dc, rect, (lpDIS->itemState & ODS_SELECTED) != 0,
                          (lpDIS->itemState & ODS_FOCUS) != 0);
    // The colour value -1 means none; then, or when disabled, the bare face shows.
    if (!(lpDIS->itemState & ODS_DISABLED) && m_color != static_cast<COLORREF>(-1)) {
        rect.DeflateRect(2, 2);
        dc->FillSolidRect(&rect, m_color);
    }
}
