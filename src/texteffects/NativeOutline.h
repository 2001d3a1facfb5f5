// The one reader of a native glyph outline (polygon headers, each followed by line and
// quadratic-spline records up to its byte count) that every glyph-curve form is made from: the
// converter's double contours, the point lists' integer and single-precision forms. A counting
// pass and the conversion walk the records through the same rules, so the sizes a caller
// allocates from the count are exactly what the conversion writes:
// - a polygon or record that runs past its container ends the outline there;
// - a spline record of fewer than two points carries no segment and is skipped;
// - a polygon that yields no segment is left out;
// - a polygon closes with a line when its last point differs from its start (compared as the
//   stored fixed-point values, so that a single-precision reading cannot disagree).
// Every segment is a cubic: a line from S to E has its control points at the thirds, a
// quadratic (S, Q, E) is raised to ((S + 2Q) / 3, (E + 2Q) / 3), and the on-curve point implied
// between two spline control points is their midpoint.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GlyphRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CDC;

// The character's native outline (identity matrix, on the attribute context) in a movable,
// zero-filled block whose size goes into *size; null when the outline is empty or cannot be
// fetched or allocated.
HGLOBAL GetGlyphOutlineNative(CDC* dc, UINT ch, GLYPHMETRICS* metrics, int* size);

template <class Real>
struct OutlinePoint {
    Real x;
    Real y;
};

class NativeOutline {
public:
    // Runs the counting pass over size bytes at data; the bytes must outlive the object.
    NativeOutline(const void* data, size_t size);

    int PolygonCount() const { return static_cast<int>(m_polygons.size()); }
    // The number of cubic segments of polygon i.
    int SegmentCount(int i) const { return m_polygons[static_cast<size_t>(i)].segments; }
    size_t TotalSegments() const;

    // Calls sink.Begin(i, start), then sink.Segment(s, c1, c2, e) for each segment, then
    // sink.End(i, start) for every polygon the count kept, coordinates read as Real.
    template <class Real, class Sink>
    void Convert(Sink& sink) const;

private:
    struct Polygon {
        size_t first; // the first curve record
        size_t end;   // one past the polygon's last byte
        POINTFX start;
        int segments;
    };
    struct Record {
        WORD type;
        WORD count;
        size_t points; // offset of the first POINTFX
    };

    // The records of a polygon that carry segments, in order, with whether a closing line is
    // due.
    bool Records(size_t first, size_t end, const POINTFX& start, std::vector<Record>* out) const;
    POINTFX PointAt(size_t offset) const;

    template <class Real>
    static OutlinePoint<Real> Read(const POINTFX& p) {
        return {static_cast<Real>(p.x.value) + static_cast<Real>(p.x.fract) / Real(65536),
                static_cast<Real>(p.y.value) + static_cast<Real>(p.y.fract) / Real(65536)};
    }

    const std::uint8_t* m_data;
    size_t m_size;
    std::vector<Polygon> m_polygons;
};

template <class Real, class Sink>
void NativeOutline::Convert(Sink& sink) const {
    using P = OutlinePoint<Real>;
    const auto mid = [](P a, P b) { return P{(a.x + b.x) / Real(2), (a.y + b.y) / Real(2)}; };
    const auto line = [&](P s, P e) {
        sink.Segment(s, P{(Real(2) * s.x + e.x) / Real(3), (Real(2) * s.y + e.y) / Real(3)},
                     P{(s.x + Real(2) * e.x) / Real(3), (s.y + Real(2) * e.y) / Real(3)}, e);
    };
    const auto quad = [&](P s, P q, P e) {
        sink.Segment(s, P{(s.x + Real(2) * q.x) / Real(3), (s.y + Real(2) * q.y) / Real(3)},
                     P{(e.x + Real(2) * q.x) / Real(3), (e.y + Real(2) * q.y) / Real(3)}, e);
    };
    std::vector<Record> records;
    for (size_t i = 0; i < m_polygons.size(); ++i) {
        const Polygon& poly = m_polygons[i];
        const bool closes = Records(poly.first, poly.end, poly.start, &records);
        const P start = Read<Real>(poly.start);
        sink.Begin(static_cast<int>(i), start);
        P c = start;
        for (const Record& r : records) {
            const auto q = [&](int k) { return Read<Real>(PointAt(r.points + 8u * k)); };
            if (r.type == TT_PRIM_LINE) {
                for (int k = 0; k < r.count; ++k) {
                    const P e = q(k);
                    line(c, e);
                    c = e;
                }
                continue;
            }
            for (int k = 0; k + 2 < r.count; ++k) {
                const P m = mid(q(k), q(k + 1));
                quad(c, q(k), m);
                c = m;
            }
            const P e = q(r.count - 1);
            quad(c, q(r.count - 2), e);
            c = e;
        }
        if (closes) {
            line(c, start);
        }
        sink.End(static_cast<int>(i), start);
    }
}
