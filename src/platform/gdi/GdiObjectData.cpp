#include "platform/gdi/GdiObjectData.h"

#include "platform/gdi/CGdiObject.h"

GdiObjectData::~GdiObjectData() {
    if (wrapper) {
        wrapper->m_hObject = nullptr;
        delete wrapper;
    }
}

int GdiRegion::Complexity() const {
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

GdiObjectData* GdiObjectFromHandle(HGDIOBJ h) {
    return static_cast<GdiObjectData*>(h);
}

HBITMAP StockBitmap() {
    static GdiBitmap* bitmap = [] {
        auto* b = new GdiBitmap;
        b->stock = true;
        b->bitsPixel = 1;
        b->image = QImage(1, 1, QImage::Format_RGB32);
        b->image.fill(0xFF000000);
        return b;
    }();
    return bitmap;
}
