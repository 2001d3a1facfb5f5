/*
 * Paints the button in two layers: the classic face in its pressed or focused look, then the icon
 * placed by its hotspot. SetIcon has to come before SetToggleState, which clears both flags unless
 * toggle mode is already on.
 */
#include "controls/IconButton.h"

#include "controls/ButtonFace.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Cursors.h"

#include <algorithm>

void CIconButton::SetIcon(LPCSTR lpszIcon, BOOL bToggle) {
    // Only a resource id is loaded. A string name leaves the handle null, and drawing then stops
    // after the face.
    m_hIcon = IS_INTRESOURCE(lpszIcon)
                  ? AfxLoadCursor(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszIcon)))
                  : nullptr;
    m_bToggle = bToggle;
}

void CIconButton::SetToggleState(BOOL bPressed, BOOL bDisabled) {
    m_bPressed = m_bToggle ? bPressed : FALSE;
    m_bDisabled = m_bToggle ? bDisabled : FALSE;
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc) {
        return;
    }
    const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0 || (m_bToggle && m_bPressed);
    const BOOL focused = (lpDIS->itemState & ODS_FOCUS) != 0;
    CRect rect(lpDIS->rcItem);
    DrawClassicButtonFace(*dc, rect, pressed, focused);
    // The icon's area moves down and right by a pixel, so the icon shifts with the pressed face.
    if (pressed) {
        rect.right -= 1;
        rect.bottom -= 1;
        rect.OffsetRect(1, 1);
    } else if (!focused) {
        rect.DeflateRect(1, 1);
    }
    ICONINFO info{};
    if (!GetIconInfo(m_hIcon, &info)) {
        return;
    }
    // An icon larger than the button starts at the top-left corner.
    const int x = rect.left + std::max(0, rect.Width() / 2 - static_cast<int>(info.xHotspot));
    // With a height of 24 and a hotspot at 16, 12 - 16 is negative, so the offset becomes 0.
    const int y = rect.top + std::max(0, rect.Height() / 2 - static_cast<int>(info.yHotspot));
    AfxDrawIcon(dc, x, y, m_hIcon);
}
