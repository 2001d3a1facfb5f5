#include "platform/ui/BitmapButton.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/ResourceTables.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// Buttons are small: a larger picture is a broken resource, not a button.
constexpr int kMaxSide = 1024;

// Draws the named SVG resource into a bitmap of its size; FALSE when it is missing or broken.
BOOL LoadNamedBitmap(CBitmap& bitmap, LPCSTR name) {
    bitmap.DeleteObject();
    const BitmapResource* res = FindBitmapResource(name);
    if (!res || res->width <= 0 || res->height <= 0 || res->width > kMaxSide ||
        res->height > kMaxSide) {
        return FALSE;
    }
    QSvgRenderer renderer(QByteArray(res->svg));
    if (!renderer.isValid() || !bitmap.CreateBitmap(res->width, res->height, 1, 32, nullptr)) {
        return FALSE;
    }
    QImage* image = bitmap.Image();
    image->fill(Qt::white);
    QPainter painter(image);
    renderer.render(&painter);
    return TRUE;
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
