/*
 * Draws the button face and fills it with m_color two pixels in, or leaves it bare when disabled
 * or without a colour.
 */
#include "controls/ColorButton.h"

#include "controls/ButtonFace.h"
#include "platform/gdi/CDC.h"

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CRect rect;
    CDC* dc = DrawItemFace(lpDIS, rect);
    if (!dc) {
        return;
    }
    if (!(lpDIS->itemState & ODS_DISABLED) && m_color != static_cast<COLORREF>(-1)) {
        rect.DeflateRect(2, 2);
        dc->FillSolidRect(&rect, m_color);
    }
}
