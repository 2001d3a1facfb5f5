/*
 * Lets the plain tool button paint itself, then fills the swatch on top.
 */
#include "app/ColorToolButton.h"

#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CColorToolButton, CToolButton)

void CColorToolButton::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    // The base must draw first, or its painting could cover the swatch.
    CToolButton::DrawItem(lpDrawItemStruct);
    if (CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC)) {
        dc->FillSolidRect(m_rcSwatch, m_nState == kDisabled ? kDisabledSwatch : m_color);
    }
}
