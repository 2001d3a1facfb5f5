/*
 * Paints an owner-drawn button whose caption appears in the button's own colour over a classic
 * face.
 */
#include "app/ColorTextButton.h"

#include "app/ButtonFace.h"
#include "platform/gdi/CDC.h"

void CColorTextButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc) {
        return;
    }
    CRect rect(lpDIS->rcItem);
    DrawClassicButtonFace(*dc, rect, (lpDIS->itemState & ODS_SELECTED) != 0,
                          (lpDIS->itemState & ODS_FOCUS) != 0);
    // Without a colour (-1), or when disabled, the button shows no caption.
    if ((lpDIS->itemState & ODS_DISABLED) || m_color == static_cast<COLORREF>(-1)) {
        return;
    }
    CString text;
    GetWindowText(text);
    const COLORREF previous = dc->SetTextColor(m_color);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context is borrowed, so its mode and colour are put back.
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previous);
}
