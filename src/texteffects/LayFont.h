// The outline of one character as ready-made Bezier point lists for the decorated-text
// renderer: one list per closed contour, in the layout PolyBezier and a path's Bezier add take,
// shifted by an offset, as integer or single-precision points.
//
// Point-list block (packed): a uint16 contour count; per contour a uint16 point count 3n + 1,
// then the points P0, A1, B1, P1, ... as x, y pairs of int32 or float32. Glyph units (y up,
// origin on the baseline) plus the offset.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class CDC;

// The two point forms of a list.
struct LayFontPoint {
    std::int32_t x;
    std::int32_t y;
};
struct LayFontPointF {
    float x;
    float y;
};

struct LayFontRequest {
    CDC* dc = nullptr;
    UINT character = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

class CLayFont : public CObject {
    DECLARE_DYNCREATE(CLayFont)

public:
    // The unlocked block, or null when the character has no outline or memory runs out. The
    // caller frees it.
    HGLOBAL GetOutlinePoints(const LayFontRequest& request);
    HGLOBAL GetOutlinePointsF(const LayFontRequest& request);

    // The conversions alone, over a native outline buffer.
    static HGLOBAL PointsFromNative(const void* native, size_t size, double offsetX,
                                    double offsetY);
    static HGLOBAL PointsFFromNative(const void* native, size_t size, double offsetX,
                                     double offsetY);
};

// Walks a point-list block: the contours in order, each with its count and first point.
template <class Point>
class LayFontContours {
public:
    LayFontContours(const void* block, size_t size)
        : m_at(static_cast<const unsigned char*>(block)), m_end(m_at + size) {
        m_remaining = Read16();
    }
    // The next contour's points (copied out, as the block is packed); false after the last.
    template <class Vector>
    bool Next(Vector& out) {
        if (m_remaining == 0 || m_end - m_at < 2) {
            return false;
        }
        --m_remaining;
        const unsigned n = Read16();
        if (static_cast<size_t>(m_end - m_at) < n * sizeof(Point)) {
            return false;
        }
        out.resize(n);
        for (unsigned i = 0; i < n; ++i, m_at += sizeof(Point)) {
            std::memcpy(&out[i], m_at, sizeof(Point));
        }
        return true;
    }
    unsigned Count() const { return m_remaining; }

private:
    unsigned Read16() {
        if (m_end - m_at < 2) {
            return 0;
        }
        const unsigned v = m_at[0] | (m_at[1] << 8);
        m_at += 2;
        return v;
    }
    const unsigned char* m_at;
    const unsigned char* m_end;
    unsigned m_remaining = 0;
};
