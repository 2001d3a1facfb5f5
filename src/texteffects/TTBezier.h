// The outline of one character of the font selected into a device context as closed contours
// of cubic Bezier segments in doubles, in glyph units (device units of the font, origin on the
// baseline, y up). The text parts walk the contours and emit them into a GDI path.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/CObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GlyphRecords.h"

#include <cstddef>
#include <cstdint>

class CDC;

// One contour in the converter's block: its point count (padded so that the doubles stay
// aligned), then 3n + 1 points P0, A1, B1, P1, ..., Pn with Pn == P0. The next contour follows
// the last point.
struct BezierContour {
    std::int32_t count;
    DPoint points[1];

    const BezierContour* Next() const {
        return reinterpret_cast<const BezierContour*>(&points[count]);
    }
};
static_assert(sizeof(BezierContour) == 24 && offsetof(BezierContour, points) == 8);

class CTTBezier : public CObject {
public:
    CTTBezier() = default;

    // Loads ch (a byte, or a Shift-JIS code with the lead byte high) and hands out the first
    // contour of the locked block. Returns the number of contours; 0 leaves *contours untouched
    // and nothing to free.
    std::uint16_t LoadGlyph(CDC* dc, UINT ch, BezierContour** contours);
    // Releases the block of the last successful load.
    void FreeBuffer();

    // The contour's points as integer logical points about the origin: glyph coordinates
    // rounded half away from zero, y turned downward, through the context's device-to-logical
    // mapping.
    static void ToLogicalPoints(CDC* dc, const BezierContour* contour, POINT* out, int originX,
                                int originY);
    static void ToLogicalDPoints(CDC* dc, const BezierContour* contour, DPoint* out, double originX,
                                 double originY);

    const GLYPHMETRICS& Metrics() const { return m_metrics; }
    const DPoint& LowerBound() const { return m_lower; }
    const DPoint& UpperBound() const { return m_upper; }

    // The conversion alone, over a native buffer: the contour block, locked, with its first
    // contour and the number of contours; null and 0 when the buffer holds none. The bounds
    // follow the block.
    HGLOBAL Convert(const void* native, size_t size, std::uint16_t* contourCount,
                    BezierContour** first);

private:
    HGLOBAL m_contours = nullptr;
    GLYPHMETRICS m_metrics{};
    DPoint m_lower;
    DPoint m_upper;
};
