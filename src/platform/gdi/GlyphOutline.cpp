/*
 * Turns a glyph's contours, points in device units with y up, into GDI's native outline bytes, a
 * GLYPHMETRICS box and a Qt path. A query applies the matrix to the contours, measures the box
 * from them and, for an outline, groups them into records of fixed-point numbers. The box and the
 * path walk a contour as the same lines and quadratic curves, while the bytes keep runs of control
 * points as they stand. Results for the identity matrix, and the box last asked for under another
 * matrix, are kept in the glyph and reused without looking at the contours again.
 */
#include "platform/gdi/GlyphOutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Equality looks at the place alone, so a closing point matches whatever its on flag says.
struct FixedPoint {
    std::int32_t x;
    std::int32_t y;
    bool on;
    bool operator==(const FixedPoint& o) const { return x == o.x && y == o.y; }
};

// Device units to FIXED 16.16 on the 1/64 grid.
std::int32_t ToFixed(double v) {
    // The clamp keeps the product within 32 bits: -2097152 * 1024 is exactly the lowest int32. 1.5
    // becomes 96 on the grid, then 98304, which is 1.5 * 65536.
    const double grid = std::clamp(std::round(v * 64.0), -2097152.0, 2097151.0);
    return static_cast<std::int32_t>(grid) * 1024;
}

POINTFX ToPointFx(const FixedPoint& p) {
    return POINTFX{FixedFromLong(p.x), FixedFromLong(p.y)};
}

// A line record holds the end of each joined line; a spline record holds its control points and,
// last, the on-curve point that ends it. Neither holds the point it begins from, which is where
// the record before it, or the header, left off.
struct Record {
    WORD type;
    std::vector<FixedPoint> points;
};

// One contour as its start point and its curve records.
void GroupContour(const OutlineContour& contour, FixedPoint& start, std::vector<Record>& records) {
    // The contour must have at least one point, since front and back are read below.
    std::vector<FixedPoint> pts;
    pts.reserve(contour.size() + 1);
    for (const OutlinePoint& p : contour) {
        pts.push_back({ToFixed(p.x), ToFixed(p.y), p.on});
    }
    auto first = std::find_if(pts.begin(), pts.end(), [](const FixedPoint& p) { return p.on; });
    if (first == pts.end()) {
        // Only control points: the contour starts at the implied point between the last and the
        // first one.
        const FixedPoint a = pts.back();
        const FixedPoint b = pts.front();
        // The sum is taken in 64 bits because two coordinates near the end of the range would
        // overflow 32.
        pts.insert(pts.begin(),
                   FixedPoint{static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
                              static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2), true});
    } else {
        std::rotate(pts.begin(), first, pts.end());
    }
    start = pts.front();
    pts.push_back(start); // the polygon closes at its start
    FixedPoint current = start;
    std::vector<FixedPoint> controls;
    bool lineOpen = false;
    for (size_t i = 1; i < pts.size(); ++i) {
        const FixedPoint& q = pts[i];
        if (!q.on) {
            // Control points in a row stay in one record, without the implied on-curve points
            // between them. A line after the curve needs a record of its own.
            controls.push_back(q);
            lineOpen = false;
            continue;
        }
        if (!controls.empty()) {
            controls.push_back(q);
            records.push_back(Record{TT_PRIM_QSPLINE, std::move(controls)});
            controls.clear();
        } else {
            const bool closing = i + 1 == pts.size();
            // Contours A, B, C and A, B, C, A thus both give one line record of B, C, A.
            if (closing && q == current) {
                continue; // the contour already returned to its start
            }
            if (lineOpen) {
                records.back().points.push_back(q);
            } else {
                records.push_back(Record{TT_PRIM_LINE, {q}});
                lineOpen = true;
            }
        }
        current = q;
    }
}

// The extent of a quadratic curve along one axis.
void QuadExtent(double p0, double p1, double p2, double& lo, double& hi) {
    // lo and hi are widened, not set, so one pair gathers the extent of a whole glyph.
    lo = std::min({lo, p0, p2});
    hi = std::max({hi, p0, p2});
    const double d = p0 - 2 * p1 + p2;
    if (d != 0) {
        // The curve turns where its derivative is zero, which matters only strictly between the
        // ends. For 0, 10, 0: d is -20, t is 0.5 and the extreme is 5, not the control point's 10.
        const double t = (p0 - p1) / d;
        if (t > 0 && t < 1) {
            const double v = (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
}

// Walks a contour as segments: line(from, to) and quad(from, control, to).
template <typename Line, typename Quad>
void WalkContour(const OutlineContour& c, Line line, Quad quad) {
    const size_t n = c.size();
    if (n == 0) {
        return;
    }
    size_t s = 0;
    while (s < n && !c[s].on) {
        ++s;
    }
    OutlinePoint start;
    if (s == n) {
        start = {(c[n - 1].x + c[0].x) / 2, (c[n - 1].y + c[0].y) / 2, true};
        s = 0;
    } else {
        start = c[s];
        // Starting one past the start point makes the n steps below end on it, so the closing
        // segment comes out of the loop itself. On A, off B, on C gives quad(A, B, C), then
        // line(C, A).
        s = s + 1;
    }
    OutlinePoint current = start;
    const OutlinePoint* control = nullptr;
    for (size_t k = 0; k < n; ++k) {
        const OutlinePoint& p = c[(s + k) % n];
        if (p.on) {
            if (control) {
                quad(current, *control, p);
                control = nullptr;
            } else {
                line(current, p);
            }
            current = p;
        } else {
            if (control) {
                // Two control points in a row imply an on-curve point halfway between them.
                const OutlinePoint mid{(control->x + p.x) / 2, (control->y + p.y) / 2, true};
                quad(current, *control, mid);
                current = mid;
            }
            control = &p;
        }
    }
    // A control point is still pending here when the contour has no on-curve point: its start is
    // an implied one the loop never visits.
    if (control) {
        quad(current, *control, start);
    } else if (current.x != start.x || current.y != start.y) {
        line(current, start);
    }
}

std::vector<OutlineContour> Transformed(const std::vector<OutlineContour>& contours,
                                        const MAT2* m) {
    std::vector<OutlineContour> out = contours;
    if (!m) {
        return out;
    }
    const double m11 = FixedToDouble(m->eM11);
    const double m12 = FixedToDouble(m->eM12);
    const double m21 = FixedToDouble(m->eM21);
    const double m22 = FixedToDouble(m->eM22);
    for (OutlineContour& c : out) {
        for (OutlinePoint& p : c) {
            // The old x is kept because the y line still needs it after p.x is overwritten.
            const double x = p.x;
            p.x = m11 * x + m21 * p.y;
            p.y = m12 * x + m22 * p.y;
        }
    }
    return out;
}

void FillMetrics(const std::vector<OutlineContour>& contours, double incX, double incY,
                 GLYPHMETRICS& gm) {
    double xLo = std::numeric_limits<double>::max();
    double xHi = std::numeric_limits<double>::lowest();
    double yLo = xLo;
    double yHi = xHi;
    for (const OutlineContour& c : contours) {
        WalkContour(
            c,
            [&](const OutlinePoint& a, const OutlinePoint& b) {
                // A line passes its first end as the control point too; t is then 0 and only the
                // ends count.
                QuadExtent(a.x, a.x, b.x, xLo, xHi);
                QuadExtent(a.y, a.y, b.y, yLo, yHi);
            },
            [&](const OutlinePoint& a, const OutlinePoint& q, const OutlinePoint& b) {
                QuadExtent(a.x, q.x, b.x, xLo, xHi);
                QuadExtent(a.y, q.y, b.y, yLo, yHi);
            });
    }
    gm = GLYPHMETRICS{};
    // The limits are still crossed when no segment was walked.
    if (xLo > xHi) {
        gm.gmBlackBoxX = 1; // a glyph without ink still reports a one-pixel box
        gm.gmBlackBoxY = 1;
    } else {
        // The box grows outwards to whole pixels, and its origin is the top left corner with y up.
        // Heights from -1.5 to 7.1 give top 8, bottom -2 and 10 rows.
        const double left = std::floor(xLo);
        const double top = std::ceil(yHi);
        gm.gmBlackBoxX = static_cast<UINT>(std::max(1.0, std::ceil(xHi) - left));
        gm.gmBlackBoxY = static_cast<UINT>(std::max(1.0, top - std::floor(yLo)));
        gm.gmptGlyphOrigin = POINT{static_cast<LONG>(left), static_cast<LONG>(top)};
    }
    gm.gmCellIncX = static_cast<SHORT>(std::lround(incX));
    gm.gmCellIncY = static_cast<SHORT>(std::lround(incY));
}

} // namespace

std::vector<std::uint8_t> BuildNativeOutline(const std::vector<OutlineContour>& contours) {
    std::vector<std::uint8_t> out;
    for (const OutlineContour& contour : contours) {
        if (contour.size() < 2) {
            continue;
        }
        FixedPoint start{};
        std::vector<Record> records;
        GroupContour(contour, start, records);
        if (records.empty()) {
            continue;
        }
        // The header's cb counts the records too, so its room is reserved now and filled once they
        // are written. A triangle takes 16 bytes of header, 4 of record head and 3 points of 8:
        // 44.
        const size_t headerAt = out.size();
        out.resize(out.size() + sizeof(TTPOLYGONHEADER));
        for (const Record& r : records) {
            const size_t at = out.size();
            out.resize(at + 4 + r.points.size() * sizeof(POINTFX));
            const WORD type = r.type;
            const WORD count = static_cast<WORD>(r.points.size());
            std::memcpy(&out[at], &type, 2);
            std::memcpy(&out[at + 2], &count, 2);
            for (size_t i = 0; i < r.points.size(); ++i) {
                const POINTFX p = ToPointFx(r.points[i]);
                std::memcpy(&out[at + 4 + i * sizeof(POINTFX)], &p, sizeof p);
            }
        }
        TTPOLYGONHEADER header{};
        header.cb = static_cast<DWORD>(out.size() - headerAt);
        header.dwType = TT_POLYGON_TYPE;
        header.pfxStart = ToPointFx(start);
        std::memcpy(&out[headerAt], &header, sizeof header);
    }
    return out;
}

namespace {

bool SameFixed(FIXED a, FIXED b) {
    return a.fract == b.fract && a.value == b.value;
}

bool SameMatrix(const MAT2& a, const MAT2& b) {
    return SameFixed(a.eM11, b.eM11) && SameFixed(a.eM12, b.eM12) && SameFixed(a.eM21, b.eM21) &&
           SameFixed(a.eM22, b.eM22);
}

bool IsIdentity(const MAT2* m) {
    // A FIXED lists its fraction first, so {0, 1} is 1.0.
    constexpr MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    return !m || SameMatrix(*m, identity);
}

GlyphData::Native BuildNative(const GlyphData& glyph, const MAT2* matrix, bool outline) {
    const std::vector<OutlineContour> contours = Transformed(glyph.contours, matrix);
    double incX = glyph.cellIncX;
    double incY = glyph.cellIncY;
    // The advance is a vector and goes through the same matrix as the points.
    if (matrix) {
        const double x = incX;
        incX = FixedToDouble(matrix->eM11) * x + FixedToDouble(matrix->eM21) * incY;
        incY = FixedToDouble(matrix->eM12) * x + FixedToDouble(matrix->eM22) * incY;
    }
    GlyphData::Native native;
    FillMetrics(contours, incX, incY, native.metrics);
    if (outline) {
        native.bytes = BuildNativeOutline(contours);
    }
    return native;
}

} // namespace

DWORD GlyphOutlineQuery(const GlyphData* glyph, UINT format, GLYPHMETRICS* metrics, DWORD size,
                        void* buffer, const MAT2* matrix) {
    if (!glyph) {
        return GDI_ERROR;
    }
    // The two flags are dropped without effect; bitmap formats fail below.
    const UINT kind = format & ~(GGO_UNHINTED | GGO_GLYPH_INDEX);
    if (kind != GGO_METRICS && kind != GGO_NATIVE) {
        return GDI_ERROR;
    }
    if (kind == GGO_METRICS && !IsIdentity(matrix)) {
        // The matrix is not null here, as IsIdentity accepts null. One matrix is remembered, so
        // queries alternating between two rebuild the box each time.
        if (!glyph->magnified || !SameMatrix(glyph->magnified->matrix, *matrix)) {
            glyph->magnified = {*matrix, BuildNative(*glyph, matrix, false).metrics};
        }
        if (metrics) {
            *metrics = glyph->magnified->metrics;
        }
        return 1;
    }
    std::optional<GlyphData::Native> transformed;
    const GlyphData::Native* native = nullptr;
    if (IsIdentity(matrix)) {
        if (!glyph->native) {
            // The bytes are built even when only metrics are asked for, so that a later outline
            // query finds them.
            glyph->native = BuildNative(*glyph, nullptr, true);
        }
        native = &*glyph->native;
    } else {
        // Nothing is kept for an outline under another matrix; native points into transformed,
        // which must outlive the copy below.
        transformed = BuildNative(*glyph, matrix, kind == GGO_NATIVE);
        native = &*transformed;
    }
    if (metrics) {
        *metrics = native->metrics;
    }
    if (kind == GGO_METRICS) {
        return 1;
    }
    // Asking without a buffer gives the size to allocate, 0 for a glyph without contours. Metrics
    // are already filled in by now, even if the buffer then proves too small.
    if (!buffer || size == 0) {
        return static_cast<DWORD>(native->bytes.size());
    }
    if (size < native->bytes.size()) {
        return GDI_ERROR;
    }
    std::memcpy(buffer, native->bytes.data(), native->bytes.size());
    return static_cast<DWORD>(native->bytes.size());
}

QPainterPath GlyphPath(const GlyphData& glyph) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const OutlineContour& c : glyph.contours) {
        bool started = false;
        WalkContour(
            c,
            [&](const OutlinePoint& a, const OutlinePoint& b) {
                if (!started) {
                    // Qt's y runs down, so every y is negated. The walk reveals the start point
                    // only with its first segment, hence the delayed moveTo.
                    path.moveTo(a.x, -a.y);
                    started = true;
                }
                path.lineTo(b.x, -b.y);
            },
            [&](const OutlinePoint& a, const OutlinePoint& q, const OutlinePoint& b) {
                if (!started) {
                    path.moveTo(a.x, -a.y);
                    started = true;
                }
                path.quadTo(q.x, -q.y, b.x, -b.y);
            });
        if (started) {
            path.closeSubpath();
        }
    }
    return path;
}
