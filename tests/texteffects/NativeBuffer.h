// Native glyph outline buffers written by hand, so that the converters can be tested on exact
// records without a font.
#pragma once

#include "platform/gdi/GlyphRecords.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// Appends polygon headers and curve records to one byte vector through chained calls. The open
// polygon's size field is rewritten after each append, so the bytes agree at every step of a
// chain. Polygon has to come before its records, because the size is counted from the last header.
class NativeBuffer {
public:
    using Pt = std::pair<double, double>;

    NativeBuffer& Polygon(Pt start) {
        m_head = m_bytes.size();
        Append(TTPOLYGONHEADER{0, TT_POLYGON_TYPE, Fx(start)});
        Patch();
        return *this;
    }
    NativeBuffer& Record(WORD type, const std::vector<Pt>& points) {
        Append(type);
        Append(static_cast<WORD>(points.size()));
        for (const Pt& p : points) {
            Append(Fx(p));
        }
        Patch();
        return *this;
    }
    NativeBuffer& Line(const std::vector<Pt>& points) { return Record(TT_PRIM_LINE, points); }
    NativeBuffer& Spline(const std::vector<Pt>& points) { return Record(TT_PRIM_QSPLINE, points); }

    const std::uint8_t* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    // Cutting the bytes here leaves the size fields unchanged, which gives a damaged buffer.
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    static POINTFX Fx(Pt p) {
        // 16.16 fixed point, cut toward zero: 2.5 becomes 163840.
        return {FixedFromLong(static_cast<std::int32_t>(p.first * 65536.0)),
                FixedFromLong(static_cast<std::int32_t>(p.second * 65536.0))};
    }
    template <class T>
    void Append(const T& v) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
        m_bytes.insert(m_bytes.end(), b, b + sizeof v);
    }
    void Patch() {
        // Header included: 16 bytes alone, 16 + 4 + 5 * 8 = 60 with a line of five points.
        const DWORD cb = static_cast<DWORD>(m_bytes.size() - m_head);
        std::memcpy(m_bytes.data() + m_head, &cb, sizeof cb);
    }

    std::vector<std::uint8_t> m_bytes;
    size_t m_head = 0;
};
