/*
 * Stores a path as two parallel vectors, one point and one type byte per entry, and turns them
 * into a QPainterPath for drawing or stroking. The public adders all end in Add, which uses
 * m_newFigure to decide whether a piece opens a figure or continues the last one. Widen strokes
 * the result of ToPainterPath and writes the outline back into the same vectors. Both vectors must
 * stay equally long, because ToPainterPath walks them with one index.
 */
#include "platform/gdi/GraphicsPath.h"

#include "platform/gdi/GdiplusPen.h"

#include <algorithm>

#include <QPainterPathStroker>

namespace Gdiplus {

namespace {

std::vector<PointF> ToFloat(const Point* points, INT count) {
    std::vector<PointF> out;
    // A null pointer or a count of zero or less gives an empty vector.
    for (INT i = 0; points && i < count; ++i) {
        out.emplace_back(static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y));
    }
    return out;
}

} // namespace

Status GraphicsPath::SetFillMode(FillMode mode) {
    if (mode != FillModeAlternate && mode != FillModeWinding) {
        return Result(InvalidParameter);
    }
    m_fillMode = mode;
    return Result(Ok);
}

Status GraphicsPath::StartFigure() {
    m_newFigure = true;
    return Result(Ok);
}

Status GraphicsPath::CloseFigure() {
    // With no figure open the flag is left alone, so StartFigure followed by CloseFigure does not
    // close the figure before them.
    if (!m_types.empty() && !m_newFigure) {
        m_types.back() |= PathPointTypeCloseSubpath;
    }
    m_newFigure = true;
    return Result(Ok);
}

Status GraphicsPath::Reset() {
    m_points.clear();
    m_types.clear();
    m_newFigure = true;
    m_fillMode = FillModeAlternate;
    return Result(Ok);
}

// Needs at least one point, since points[0] is read unchecked; the callers guarantee two or more.
// A first point equal to the figure's last one is dropped, so chained pieces share that vertex
// instead of doubling it.
Status GraphicsPath::Add(const std::vector<PointF>& points, BYTE kind) {
    size_t from = 0;
    if (m_newFigure || m_points.empty()) {
        m_points.push_back(points[0]);
        m_types.push_back(PathPointTypeStart);
        m_newFigure = false;
        from = 1;
    } else if (m_points.back().Equals(points[0])) {
        from = 1;
    }
    for (size_t i = from; i < points.size(); ++i) {
        m_points.push_back(points[i]);
        // Index 0 gets here only when the piece starts away from the figure's end, and then it
        // becomes the joining line. After a figure ending at (10,0), a Bezier from (20,0) appends
        // the types line, Bezier, Bezier, Bezier.
        m_types.push_back(i == 0 ? static_cast<BYTE>(PathPointTypeLine) : kind);
    }
    return Result(Ok);
}

Status GraphicsPath::AddLine(const PointF& a, const PointF& b) {
    return Add({a, b}, PathPointTypeLine);
}

Status GraphicsPath::AddLines(const PointF* points, INT count) {
    if (!points || count < 2) {
        return Result(InvalidParameter);
    }
    return Add(std::vector<PointF>(points, points + count), PathPointTypeLine);
}

Status GraphicsPath::AddLines(const Point* points, INT count) {
    if (!points || count < 2) {
        return Result(InvalidParameter);
    }
    return Add(ToFloat(points, count), PathPointTypeLine);
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3,
                               const PointF& p4) {
    return Add({p1, p2, p3, p4}, PathPointTypeBezier);
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count) {
    // Seven points make two curves, as (7 - 1) % 3 is 0; six are refused. ToPainterPath relies on
    // Bezier points coming in threes after the start.
    if (!points || count < 4 || (count - 1) % 3 != 0) {
        return Result(InvalidParameter);
    }
    return Add(std::vector<PointF>(points, points + count), PathPointTypeBezier);
}

Status GraphicsPath::AddBeziers(const Point* points, INT count) {
    if (!points || count < 4 || (count - 1) % 3 != 0) {
        return Result(InvalidParameter);
    }
    return Add(ToFloat(points, count), PathPointTypeBezier);
}

QPainterPath GraphicsPath::ToPainterPath() const {
    QPainterPath path;
    path.setFillRule(m_fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const BYTE kind = m_types[i] & PathPointTypePathTypeMask;
        const PointF& p = m_points[i];
        if (kind == PathPointTypeStart) {
            path.moveTo(p.X, p.Y);
        } else if (kind == PathPointTypeBezier && i + 2 < m_points.size()) {
            const PointF& c2 = m_points[i + 1];
            const PointF& e = m_points[i + 2];
            path.cubicTo(p.X, p.Y, c2.X, c2.Y, e.X, e.Y);
            // Skips the second control point and the end point just consumed. The close test below
            // then reads the type of the end point, which is where CloseFigure puts the flag.
            i += 2;
        } else {
            path.lineTo(p.X, p.Y);
        }
        if (m_types[i] & PathPointTypeCloseSubpath) {
            path.closeSubpath();
        }
    }
    return path;
}

Status GraphicsPath::Widen(const Pen* pen, const Matrix* matrix, REAL flatness) {
    // A null pen gives InvalidParameter even when a matrix is passed too; a pen with a matrix
    // gives NotImplemented. Either way the path is unchanged.
    if (!pen || matrix) {
        return Result(pen ? NotImplemented : InvalidParameter);
    }
    QPainterPathStroker stroker;
    pen->ConfigureStroker(stroker);
    // The lower bound keeps a zero or negative flatness from reaching the stroker.
    stroker.setCurveThreshold(std::max(flatness, 0.01f));
    // The outline has to be built before the vectors are cleared, since ToPainterPath reads them.
    const QPainterPath outline = stroker.createStroke(ToPainterPath());
    m_points.clear();
    m_types.clear();
    for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
        qsizetype n = polygon.size();
        if (n > 1 && polygon.front() == polygon.back()) {
            --n; // a closed figure does not repeat its start
        }
        for (qsizetype i = 0; i < n; ++i) {
            m_points.emplace_back(static_cast<REAL>(polygon[i].x()),
                                  static_cast<REAL>(polygon[i].y()));
            m_types.push_back(i == 0 ? PathPointTypeStart : PathPointTypeLine);
        }
        if (n > 0) {
            // Each polygon is marked closed, even where the source figure was open, because it is
            // now the border of a filled area.
            m_types.back() |= PathPointTypeCloseSubpath;
        }
    }
    m_newFigure = true;
    return Result(Ok);
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const {
    if (!points || count < GetPointCount()) {
        return Result(InsufficientBuffer);
    }
    std::copy(m_points.begin(), m_points.end(), points);
    return Result(Ok);
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const {
    if (!types || count < GetPointCount()) {
        return Result(InsufficientBuffer);
    }
    std::copy(m_types.begin(), m_types.end(), types);
    return Result(Ok);
}

// Copies the types unchecked and keeps the fill mode. A later Add starts a new figure, even if the
// copied one was open.
void GraphicsPath::Assign(const PointF* points, const BYTE* types, INT count) {
    m_points.assign(points, points + count);
    m_types.assign(types, types + count);
    m_newFigure = true;
}

} // namespace Gdiplus
