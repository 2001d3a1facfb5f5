/*
 * Loads one glyph as a locked block of closed double-precision contours and maps such contours to
 * logical points. LoadGlyph fetches the native outline, Convert sizes and fills the block in one
 * forward run of ContourWriter, and the native buffer is freed at once because the block holds its
 * own copy. The caller reads the contours in place, so they stay valid until FreeBuffer.
 */
#include "texteffects/TTBezier.h"

#include "engine/Geometry.h"
#include "platform/gdi/CDC.h"
#include "texteffects/NativeOutline.h"

#include <algorithm>
#include <limits>

namespace {

// Writes the contours into the block and widens the bounds by every point a segment writes.
class ContourWriter {
public:
    ContourWriter(std::uint8_t* block, DPoint& lower, DPoint& upper)
        : m_at(block), m_lower(lower), m_upper(upper) {}

    // The first polygon resets the bounds, so nothing from an earlier glyph remains. The count's
    // place is skipped here and filled in by End, once the number of points is known.
    void Begin(int polygon, OutlinePoint<double> start) {
        if (polygon == 0) {
            m_lower = m_upper = {start.x, start.y};
        }
        m_countAt = m_at;
        m_at += offsetof(BezierContour, points);
        m_points = 0;
    }
    // The end point is left out because the next segment writes it as its start, and End writes
    // the last one.
    void Segment(OutlinePoint<double> s, OutlinePoint<double> c1, OutlinePoint<double> c2,
                 OutlinePoint<double>) {
        Put(s);
        Put(c1);
        Put(c2);
    }
    void End(int, OutlinePoint<double> start) {
        // Goes past Put, since the start point already entered the bounds with the first segment.
        Write({start.x, start.y});
        const std::int32_t count = m_points;
        std::memcpy(m_countAt, &count, sizeof count);
    }

private:
    void Put(OutlinePoint<double> p) {
        Write({p.x, p.y});
        m_lower = {std::min(m_lower.x, p.x), std::min(m_lower.y, p.y)};
        m_upper = {std::max(m_upper.x, p.x), std::max(m_upper.y, p.y)};
    }
    void Write(DPoint p) {
        std::memcpy(m_at, &p, sizeof p);
        m_at += sizeof p;
        ++m_points;
    }

    std::uint8_t* m_at;
    std::uint8_t* m_countAt = nullptr;
    std::int32_t m_points = 0;
    DPoint& m_lower;
    DPoint& m_upper;
};

template <class Out, class Origin, class Add>
void MapPoints(CDC* dc, const BezierContour* contour, Out* out, Origin ox, Origin oy, Add add) {
    for (int i = 0; i < contour->count; ++i) {
        // Glyph y runs up and device y down, so y is negated before the mapping: (10.4, 7.5)
        // becomes device (10, -8).
        POINT p{RoundHalfAway(contour->points[i].x), -RoundHalfAway(contour->points[i].y)};
        dc->DPtoLP(&p, 1);
        out[i] = add(p, ox, oy);
    }
}

} // namespace

HGLOBAL CTTBezier::Convert(const void* native, size_t size, std::uint16_t* contourCount,
                           BezierContour** first) {
    *contourCount = 0;
    const NativeOutline outline(native, size);
    const int polygons = outline.PolygonCount();
    if (polygons == 0 || polygons > std::numeric_limits<std::uint16_t>::max()) {
        return nullptr;
    }
    // Eight bytes of count and padding per contour, then 16 per point, with 3n + 1 points: one
    // contour of four segments takes 8 + 16 * 13 = 216.
    const size_t bytes = offsetof(BezierContour, points) * static_cast<size_t>(polygons) +
                         sizeof(DPoint) * (3 * outline.TotalSegments() + polygons);
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* data = static_cast<std::uint8_t*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    ContourWriter writer(data, m_lower, m_upper);
    outline.Convert<double>(writer);
    *contourCount = static_cast<std::uint16_t>(polygons);
    *first = reinterpret_cast<BezierContour*>(data);
    // The block is returned still locked, as *first points into it.
    return block;
}

std::uint16_t CTTBezier::LoadGlyph(CDC* dc, UINT ch, BezierContour** contours) {
    int size = 0;
    HGLOBAL raw = GetGlyphOutlineNative(dc, ch, &m_metrics, &size);
    const void* bytes = GlobalLock(raw);
    if (!bytes) {
        GlobalFree(raw);
        return 0;
    }
    std::uint16_t count = 0;
    BezierContour* first = nullptr;
    HGLOBAL converted = Convert(bytes, static_cast<size_t>(size), &count, &first);
    GlobalUnlock(raw);
    GlobalFree(raw);
    if (!converted) {
        return 0;
    }
    // The handle is overwritten, so a loaded glyph has to be released with FreeBuffer before the
    // next load.
    m_contours = converted;
    *contours = first;
    return count;
}

void CTTBezier::FreeBuffer() {
    if (m_contours) {
        GlobalUnlock(m_contours);
        GlobalFree(m_contours);
        m_contours = nullptr;
    }
}

void CTTBezier::ToLogicalPoints(CDC* dc, const BezierContour* contour, POINT* out, int originX,
                                int originY) {
    MapPoints(dc, contour, out, originX, originY, [](POINT p, int ox, int oy) {
        return POINT{p.x + ox, p.y + oy};
    });
}

void CTTBezier::ToLogicalDPoints(CDC* dc, const BezierContour* contour, DPoint* out, double originX,
                                 double originY) {
    MapPoints(dc, contour, out, originX, originY, [](POINT p, double ox, double oy) {
        return DPoint{static_cast<double>(p.x) + ox, static_cast<double>(p.y) + oy};
    });
}
