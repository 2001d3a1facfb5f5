/*
 * Holds the bitmap methods that need the full CDC and bitmap data types, which the header only
 * declares.
 */
#include "platform/gdi/CBitmap.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiObjectData.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}

QImage* CBitmap::Image() const {
    return m_hObject ? &static_cast<HBITMAP>(m_hObject)->image : nullptr;
}
