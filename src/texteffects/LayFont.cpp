/*
 * Turns a native glyph outline into one packed block of cubic Bezier lists, with integer or
 * single-precision points. A character is first fetched as a native buffer, which stays locked
 * while NativeOutline counts its segments and then replays them into a writer that only moves
 * forward. The writer has no bounds check: the block is sized from the same count, so the two must
 * change together. The public methods differ just in the point type and in how the offset is
 * added.
 */
#include "texteffects/LayFont.h"

#include "engine/Geometry.h"
#include "texteffects/NativeOutline.h"

#include <cstdint>
#include <cstring>
#include <limits>

IMPLEMENT_DYNCREATE(CLayFont, CObject)

namespace {

// Writes each contour's count, the first segment's four points and the last three points of
// every further segment.
template <class Point, class Map>
class PointListWriter {
public:
    PointListWriter(std::uint8_t* at, const NativeOutline& outline, Map map)
        : m_at(at), m_outline(outline), m_map(map) {}

    void Begin(int polygon, OutlinePoint<float> start) {
        const auto count = static_cast<std::uint16_t>(3 * m_outline.SegmentCount(polygon) + 1);
        std::memcpy(m_at, &count, sizeof count);
        m_at += sizeof count;
        Put(start);
    }
    // The segment's start is dropped because the previous Put already wrote it.
    void Segment(OutlinePoint<float>, OutlinePoint<float> c1, OutlinePoint<float> c2,
                 OutlinePoint<float> e) {
        Put(c1);
        Put(c2);
        Put(e);
    }
    // Nothing to add: the last segment already ends on the start point, by a closing line or
    // because the stored points are equal.
    void End(int, OutlinePoint<float>) {}

private:
    void Put(OutlinePoint<float> p) {
        const Point q = m_map(p);
        std::memcpy(m_at, &q, sizeof q);
        m_at += sizeof q;
    }

    std::uint8_t* m_at;
    const NativeOutline& m_outline;
    Map m_map;
};

template <class Point, class Map>
HGLOBAL BuildPointList(const void* native, size_t size, Map map) {
    const NativeOutline outline(native, size);
    const int contours = outline.PolygonCount();
    if (contours == 0 || contours > std::numeric_limits<std::uint16_t>::max()) {
        return nullptr;
    }
    for (int i = 0; i < contours; ++i) {
        // 21844 segments make 65533 points, the most a uint16 count can describe here; one more
        // would give 65536 and wrap to 0.
        if (3 * outline.SegmentCount(i) + 1 > std::numeric_limits<std::uint16_t>::max()) {
            return nullptr;
        }
    }
    // Two bytes for the contour count, 10 per contour (its count and first point) and 24 per
    // segment (three 8-byte points): one contour of four segments takes 2 + 10 + 96 = 108.
    const size_t bytes = 2 + 10 * static_cast<size_t>(contours) + 24 * outline.TotalSegments();
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    auto* data = static_cast<std::uint8_t*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return nullptr;
    }
    const auto count = static_cast<std::uint16_t>(contours);
    std::memcpy(data, &count, sizeof count);
    PointListWriter<Point, Map> writer(data + 2, outline, map);
    outline.Convert<float>(writer);
    GlobalUnlock(block);
    return block;
}

int RoundFloat(float v) {
    return RoundHalfAway(static_cast<double>(v));
}

template <class Build>
HGLOBAL FromCharacter(const LayFontRequest& request, Build build) {
    GLYPHMETRICS metrics{};
    int size = 0;
    HGLOBAL native = GetGlyphOutlineNative(request.dc, request.character, &metrics, &size);
    const void* bytes = GlobalLock(native);
    if (!bytes) {
        GlobalFree(native);
        return nullptr;
    }
    HGLOBAL list = build(bytes, static_cast<size_t>(size), request.offsetX, request.offsetY);
    GlobalUnlock(native);
    GlobalFree(native);
    return list;
}

} // namespace

HGLOBAL CLayFont::PointsFromNative(const void* native, size_t size, double offsetX,
                                   double offsetY) {
    const int ox = RoundHalfAway(offsetX);
    const int oy = RoundHalfAway(offsetY);
    // Point and offset are rounded separately, then added in 64 bits so that the sum cannot
    // overflow before it is narrowed.
    return BuildPointList<LayFontPoint>(native, size, [ox, oy](OutlinePoint<float> p) {
        return LayFontPoint{static_cast<std::int32_t>(std::int64_t{RoundFloat(p.x)} + ox),
                            static_cast<std::int32_t>(std::int64_t{RoundFloat(p.y)} + oy)};
    });
}

HGLOBAL CLayFont::PointsFFromNative(const void* native, size_t size, double offsetX,
                                    double offsetY) {
    const auto ox = static_cast<float>(offsetX);
    const auto oy = static_cast<float>(offsetY);
    return BuildPointList<LayFontPointF>(native, size, [ox, oy](OutlinePoint<float> p) {
        return LayFontPointF{p.x + ox, p.y + oy};
    });
}

HGLOBAL CLayFont::GetOutlinePoints(const LayFontRequest& request) {
    return FromCharacter(request, &CLayFont::PointsFromNative);
}

HGLOBAL CLayFont::GetOutlinePointsF(const LayFontRequest& request) {
    return FromCharacter(request, &CLayFont::PointsFFromNative);
}
