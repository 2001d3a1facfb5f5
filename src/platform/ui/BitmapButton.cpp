#include "platform/ui/BitmapButton.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/ResourceTables.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// Draws the named SVG resource into a bitmap of its size; FALSE when it is missing or broken.
BOOL LoadNamedBitmap(CBitmap& bitmap, LPCSTR name) {
    return AfxLoadBitmapResource(bitmap, FindBitmapResource(name));
}

BOOL LoadIfNamed(CBitmap& bitmap, LPCSTR name) {
    if (!name) {
        bitmap.DeleteObject();
        return TRUE;
    }
    return LoadNamedBitmap(bitmap, name);
}

} // namespace

BOOL CBitmapButton::LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel,
                                LPCSTR lpszBitmapResourceFocus, LPCSTR lpszBitmapResourceDisabled) {
    BOOL all = LoadNamedBitmap(m_bitmap, lpszBitmapResource);
    all = LoadIfNamed(m_bitmapSel, lpszBitmapResourceSel) && all;
    all = LoadIfNamed(m_bitmapFocus, lpszBitmapResourceFocus) && all;
    all = LoadIfNamed(m_bitmapDisabled, lpszBitmapResourceDisabled) && all;
    return all;
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* lpDIS) {
    if (!lpDIS || !m_bitmap.GetSafeHandle()) {
        return;
    }
    CBitmap* picture = &m_bitmap;
    const UINT state = lpDIS->itemState;
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle()) {
        picture = &m_bitmapSel;
    } else if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle()) {
        picture = &m_bitmapFocus;
    } else if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle()) {
        picture = &m_bitmapDisabled;
    }
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CDC memory;
    if (!dc || !memory.CreateCompatibleDC(dc)) {
        return;
    }
    CBitmap* previous = memory.SelectObject(picture);
    const RECT& r = lpDIS->rcItem;
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}
