/*
 * Frees the objects behind GDI handles and turns polygon regions into pixels only on demand.
 * SetPolygon merely stores points, and hit tests and moves work on them directly. The first call
 * that needs pixels goes through Region(), which fills the region and its outline and drops the
 * points. While points are held, m_region is empty and must not be read as the shape.
 */
#include "platform/gdi/GdiObjectData.h"

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/RegionShapes.h"

GdiObjectData::~GdiObjectData() {
    // The wrapper loses its handle first, so its own destruction cannot reach back into this
    // half-destroyed object.
    if (wrapper) {
        wrapper->m_hObject = nullptr;
        delete wrapper;
    }
}

const QRegion& GdiRegion::Region() const {
    if (!m_polygon.empty()) {
        m_region = PathRegion(
            PolygonPath(m_polygon.data(), static_cast<int>(m_polygon.size()), m_fillMode));
        m_outline = RegionOutline::OfPolygon(std::move(m_polygon), m_fillMode);
        // A moved-from vector has no guaranteed content; clearing it marks the polygon as no
        // longer pending.
        m_polygon.clear();
    }
    return m_region;
}

OutlinedRegion GdiRegion::Outlined() const {
    // The pixels first: working them out gives a polygon its outline.
    const QRegion& region = Region();
    if (m_outline) {
        return {region, m_outline};
    }
    return PlainRegion(region);
}

void GdiRegion::SetRegion(const QRegion& r) {
    SetOutlined({r, nullptr});
}

void GdiRegion::SetOutlined(const OutlinedRegion& r) {
    m_polygon.clear();
    m_region = r.region;
    m_outline = r.outline;
}

void GdiRegion::SetPolygon(const POINT* points, int count, int fillMode) {
    m_region = QRegion();
    m_polygon.assign(points, points + count);
    m_fillMode = fillMode;
    // Made with the pixels, when the region is first used as more than a hit test.
    m_outline = nullptr;
}

bool GdiRegion::ContainsPixel(int x, int y) const {
    return Meets(QRect(x, y, 1, 1));
}

bool GdiRegion::Meets(const QRect& r) const {
    if (!m_polygon.empty()) {
        return PolygonMeetsRect(m_polygon.data(), static_cast<int>(m_polygon.size()), m_fillMode,
                                r);
    }
    return m_region.intersects(r);
}

void GdiRegion::Translate(int dx, int dy) {
    for (POINT& p : m_polygon) {
        p.x += dx;
        p.y += dy;
    }
    m_region.translate(dx, dy);
    m_outline = RegionOutline::Translated(m_outline, QPoint(dx, dy));
}

int GdiRegion::Complexity() const {
    const QRegion& region = Region();
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

GdiObjectData* GdiObjectFromHandle(HGDIOBJ h) {
    return static_cast<GdiObjectData*>(h);
}

// Built on the first call and shared by every caller; the stock flag makes DeleteObject leave it
// alone.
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
