/*
 * Draws a push button by copying one of up to four pictures to its rectangle. LoadBitmaps looks
 * the pictures up by name, and DrawItem picks one from the item state and the check mark, falling
 * back to the up picture. The check messages change only m_checked and ask for a repaint.
 */
#include "platform/ui/BitmapButton.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ResourceTables.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

BEGIN_MESSAGE_MAP(CBitmapButton, CButton)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

namespace {

// Finds the named picture for its state; TRUE when there is no name or the picture is there.
BOOL FindIfNamed(ResourcePicture& picture, LPCSTR name) {
    const BitmapResource* resource = name ? FindBitmapResource(name) : nullptr;
    // Set even when null, so loading again without this name does not keep the earlier resource.
    picture.Set(resource);
    return !name || resource;
}

} // namespace

BOOL CBitmapButton::LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel,
                                LPCSTR lpszBitmapResourceFocus, LPCSTR lpszBitmapResourceDisabled) {
    BOOL all = AfxLoadBitmapResource(m_bitmap, FindBitmapResource(lpszBitmapResource));
    // The call stands left of the && so that it runs even after an earlier picture failed.
    all = FindIfNamed(m_bitmapSel, lpszBitmapResourceSel) && all;
    all = FindIfNamed(m_bitmapFocus, lpszBitmapResourceFocus) && all;
    all = FindIfNamed(m_bitmapDisabled, lpszBitmapResourceDisabled) && all;
    return all;
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* lpDIS) {
    if (!lpDIS || !m_bitmap.GetSafeHandle()) {
        return;
    }
    CBitmap* picture = nullptr;
    const UINT state = lpDIS->itemState;
    // The states are tried in the order pressed, focused, disabled, moving on while no picture is
    // found: a checked, focused button without a pressed picture shows the focused one.
    if ((state & ODS_SELECTED) || (m_checked && !(state & ODS_DISABLED))) {
        picture = m_bitmapSel.Get();
    }
    if (!picture && (state & ODS_FOCUS)) {
        picture = m_bitmapFocus.Get();
    }
    if (!picture && (state & ODS_DISABLED)) {
        picture = m_bitmapDisabled.Get();
    }
    if (!picture) {
        picture = &m_bitmap;
    }
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CDC memory;
    if (!dc || !memory.CreateCompatibleDC(dc)) {
        return;
    }
    CBitmap* previous = memory.SelectObject(picture);
    const RECT& r = lpDIS->rcItem;
    // Copied at its own size from its top left corner, without stretching.
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
}

LRESULT CBitmapButton::OnSetCheck(WPARAM wParam, LPARAM) {
    // Any state but unchecked counts as checked, so an indeterminate one reads back as
    // BST_CHECKED. Setting the same state again causes no repaint.
    const bool checked = static_cast<int>(wParam) != BST_UNCHECKED;
    if (checked != m_checked) {
        m_checked = checked;
        Invalidate(FALSE);
    }
    return 0;
}

LRESULT CBitmapButton::OnGetCheck(WPARAM, LPARAM) {
    return m_checked ? BST_CHECKED : BST_UNCHECKED;
}
