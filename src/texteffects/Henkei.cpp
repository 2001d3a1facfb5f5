/*
 * Keeps the envelope's two curves and the sizes derived from them in step. Reset, SetStyle and
 * Resize change the curves or the style and then call ComputeBounds, which measures the curves
 * and, with extrusion on, the extruded box. Code that alters the curves directly has to do the
 * same, or the offset and sizes go stale. Serialize stores the derived values along with the
 * curves and reads them back without recomputing.
 */
#include "texteffects/Henkei.h"

#include "engine/ArchiveHelpers.h"
#include "engine/Geometry.h"
#include "platform/base/CArchive.h"
#include "texteffects/BezierFunctions.h"
#include "texteffects/EffectResize.h"
#include "texteffects/EnvelopeShapes.h"

#include <algorithm>
#include <limits>

IMPLEMENT_SERIAL(CHenkei, CObject, 0)

CHenkei::CHenkei() : m_style(MakeArtTextStyle()) {}

int CHenkei::ShapeIndex() const {
    return m_style.shapeIndex < kEnvelopeShapeCount ? m_style.shapeIndex : 0;
}

// w0 and h0 are divisors and must not be zero. The curves are replaced but the bounds are not, so
// ComputeBounds has to follow.
void CHenkei::SetEnvelopeShape(double w0, double h0, double w, double h) {
    const EnvelopeShape& shape = EnvelopeShapeAt(ShapeIndex());
    for (int k = 0; k < 4; ++k) {
        m_top[k] = {shape.top[k].x * w / w0, shape.top[k].y * h / h0};
        m_bottom[k] = {shape.bottom[k].x * w / w0, shape.bottom[k].y * h / h0};
    }
}

void CHenkei::Reset(CDC* dc, const ArtTextStyle* style, double scale) {
    m_scale = scale;
    m_style = *style;
    // The style is stored first because the shape index comes from it. Table coordinates count
    // here as hundredths of the measured size: x = 50 lands at half the measured width.
    SetEnvelopeShape(100.0, 100.0, m_style.measuredWidth, m_style.measuredHeight);
    ComputeBounds(dc);
}

void CHenkei::SetStyle(CDC* dc, const ArtTextStyle* style) {
    const int before = ShapeIndex();
    m_style = *style;
    // Indexes are compared after ShapeIndex has mapped them, so going from one index beyond the
    // table to another keeps the curves.
    if (ShapeIndex() != before) {
        const EnvelopeShape& shape = EnvelopeShapeAt(ShapeIndex());
        SetEnvelopeShape(shape.width, shape.height, m_size.x, m_size.y);
    }
    ComputeBounds(dc);
}

// Takes the box around both curves. The offset is what moves its corner to zero: x from -5 to 95
// gives an offset of 5 and a size of 100.
void CHenkei::ComputeBounds(CDC* dc) {
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = maxX;
    for (const DPoint* curve : {m_top, m_bottom}) {
        const double xs[4] = {curve[0].x, curve[1].x, curve[2].x, curve[3].x};
        const double ys[4] = {curve[0].y, curve[1].y, curve[2].y, curve[3].y};
        double rx[2];
        double ry[2];
        BezierCoordRange(xs, rx);
        BezierCoordRange(ys, ry);
        minX = std::min(minX, rx[0]);
        maxX = std::max(maxX, rx[1]);
        minY = std::min(minY, ry[0]);
        maxY = std::max(maxY, ry[1]);
    }
    m_offset = {-minX, -minY};
    m_size = {maxX - minX, maxY - minY};
    m_extrudedSize = m_size;
    m_displaySize = m_size;
    if (m_style.extrusionOn) {
        Compute3DExtent(dc, minX, minY, maxX, maxY);
        m_displaySize = m_extrudedSize;
    }
}

// Measures the extrusion of the bounding box as one four-point polygon in place of the text
// itself. This overwrites the point and polygon counts left by an earlier draw.
void CHenkei::Compute3DExtent(CDC*, double minX, double minY, double maxX, double maxY) {
    DPoint corners[8];
    RectToCorners(minX, minY, maxX, maxY, corners);
    m_totalPoints = 4;
    m_polygonCount = 1;
    m_pointCounts[0] = 4;
    CText3D extrusion;
    m_extrudedOffset = extrusion.MeasureExtent(&m_style, minX, minY, &m_extrudedSize, corners,
                                               &m_totalPoints, m_pointCounts, &m_polygonCount);
}

// Scales about the coordinate origin, not the corner of the box, so a box that starts away from
// zero moves as well.
void CHenkei::ScaleCurves(double sx, double sy) {
    for (DPoint* curve : {m_top, m_bottom}) {
        for (int k = 0; k < 4; ++k) {
            curve[k] = {curve[k].x * sx, curve[k].y * sy};
        }
    }
}

// Each pass scales the curves left by the pass before, so the factors of later passes are
// corrections, not totals. Repeating matters with extrusion on, where the display size comes from
// MeasureExtent and not directly from the curves.
void CHenkei::Resize(CDC* dc, double sx, double sy, double width, double height) {
    double t = sx;
    double u = sy;
    for (int pass = 1; pass <= kMaxResizePasses; ++pass) {
        DPoint top[4];
        DPoint bottom[4];
        std::copy(m_top, m_top + 4, top);
        std::copy(m_bottom, m_bottom + 4, bottom);
        ScaleCurves(t, u);
        ComputeBounds(dc);
        const ResizeOutcome outcome =
            NextResizePass(pass, m_displaySize, width, height, false, t, u);
        if (outcome == ResizeOutcome::settled) {
            return;
        }
        if (outcome == ResizeOutcome::runaway) {
            // Undoes this pass only; earlier passes stay applied. The bounds are computed again so
            // that they match the restored curves.
            std::copy(top, top + 4, m_top);
            std::copy(bottom, bottom + 4, m_bottom);
            ComputeBounds(dc);
            return;
        }
    }
}

void CHenkei::CopyFrom(const CHenkei& other) {
    m_scale = other.m_scale;
    m_origin = other.m_origin;
    m_size = other.m_size;
    m_offset = other.m_offset;
    m_displaySize = other.m_displaySize;
    m_flipBits = other.m_flipBits;
    m_angle = other.m_angle;
    std::copy(other.m_top, other.m_top + 4, m_top);
    std::copy(other.m_bottom, other.m_bottom + 4, m_bottom);
    // The extruded pair is taken only if the other effect is extruded; otherwise this object keeps
    // its own old values.
    if (other.m_style.extrusionOn) {
        m_extrudedSize = other.m_extrudedSize;
        m_extrudedOffset = other.m_extrudedOffset;
    }
}

// Both branches must keep the same order of fields. The style comes before the extruded pair
// because its extrusion flag decides whether that pair is in the record.
void CHenkei::Serialize(CArchive& ar) {
    const auto writeCurve = [&ar](const DPoint* curve) {
        for (int k = 0; k < 4; ++k) {
            ArchiveWriteDPoint(ar, curve[k].x, curve[k].y);
        }
    };
    if (ar.IsStoring()) {
        ar << m_scale;
        ArchiveWriteDPoint(ar, m_origin.x, m_origin.y);
        ArchiveWriteDPoint(ar, m_size.x, m_size.y);
        ArchiveWriteDPoint(ar, m_offset.x, m_offset.y);
        ArchiveWriteDPoint(ar, m_displaySize.x, m_displaySize.y);
        ar << static_cast<WORD>(m_flipBits);
        ar << m_angle;
        WriteArtTextStyle(ar, m_style);
        writeCurve(m_top);
        writeCurve(m_bottom);
        if (m_style.extrusionOn) {
            ArchiveWriteDPoint(ar, m_extrudedSize.x, m_extrudedSize.y);
            ArchiveWriteDPoint(ar, m_extrudedOffset.x, m_extrudedOffset.y);
        }
        return;
    }
    CHenkei read;
    WORD flips = 0;
    ArchiveReadCoordinate(ar, read.m_scale);
    ArchiveReadStorableDPoint(ar, read.m_origin);
    ArchiveReadStorableDPoint(ar, read.m_size);
    ArchiveReadStorableDPoint(ar, read.m_offset);
    ArchiveReadStorableDPoint(ar, read.m_displaySize);
    ar >> flips;
    read.m_flipBits = flips;
    ArchiveReadCoordinate(ar, read.m_angle);
    ReadArtTextStyle(ar, read.m_style);
    for (DPoint* curve : {read.m_top, read.m_bottom}) {
        for (int k = 0; k < 4; ++k) {
            ArchiveReadStorableDPoint(ar, curve[k]);
        }
    }
    if (read.m_style.extrusionOn) {
        ArchiveReadStorableDPoint(ar, read.m_extrudedSize);
        ArchiveReadStorableDPoint(ar, read.m_extrudedOffset);
    }
    // CopyFrom leaves the style out, so it is assigned separately. Nothing in this object changes
    // before this point, so an exception while reading leaves it as it was.
    m_style = read.m_style;
    CopyFrom(read);
}
