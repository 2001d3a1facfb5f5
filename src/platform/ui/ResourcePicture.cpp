/*
 * Draws a stored bitmap resource on the first Get after a Set, and does not retry a drawing that
 * failed.
 */
#include "platform/ui/ResourcePicture.h"

#include "platform/ui/ResourceTables.h"

void ResourcePicture::Set(const BitmapResource* resource) {
    m_resource = resource;
    m_drawn = false;
    m_bitmap.DeleteObject();
}

CBitmap* ResourcePicture::Get() {
    if (!m_drawn) {
        m_drawn = true;
        AfxLoadBitmapResource(m_bitmap, m_resource);
    }
    return m_bitmap.GetSafeHandle() ? &m_bitmap : nullptr;
}
