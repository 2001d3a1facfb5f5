/*
 * Draws the face, then the caption centred on one line in m_color; a disabled button or a colour
 * of -1 leaves the face without text.
 */
#include "controls/ColorTextButton.h"

#include "controls/ButtonFace.h"
#include "platform/gdi/CDC.h"

void CColorTextButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CRect rect;
    CDC* dc = DrawItemFace(lpDIS, rect);
    if (!dc) {
        return;
    }
    if ((lpDIS->itemState & ODS_DISABLED) || m_color == static_cast<COLORREF>(-1)) {
        return;
    }
    CString text;
    GetWindowText(text);
    const COLORREF previous = dc->SetTextColor(m_color);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Mode and colour go back to what the context came with.
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previous);
}
