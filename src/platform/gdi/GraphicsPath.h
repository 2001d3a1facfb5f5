// A GDI+ path: points with their type bytes (start, line, Bezier, and the close flag on the last
// point of a closed figure). A figure takes lines and Beziers until it is closed or a new one is
// started; a piece whose first point is not the figure's last point is joined to it by a line.
#pragma once

#include "platform/gdi/GdiplusTypes.h"

#include <vector>

#include <QPainterPath>

namespace Gdiplus {

class Pen;

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate) : m_fillMode(fillMode) {}

    FillMode GetFillMode() const { return m_fillMode; }
    Status SetFillMode(FillMode mode);
    Status StartFigure();
    Status CloseFigure();
    Status Reset();

    Status AddLine(const PointF& a, const PointF& b);
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
        return AddLine(PointF(x1, y1), PointF(x2, y2));
    }
    Status AddLines(const PointF* points, INT count);
    Status AddLines(const Point* points, INT count);
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    // count is 3n + 1: a start point, then two control points and an end point per curve.
    Status AddBeziers(const PointF* points, INT count);
    Status AddBeziers(const Point* points, INT count);

    // Replaces the path by the outline of what the pen would draw along it, as closed polygons
    // whose curves are flattened to within flatness. Only a null matrix (no transformation) is
    // supported.
    Status Widen(const Pen* pen, const Matrix* matrix = nullptr, REAL flatness = 0.25f);

    INT GetPointCount() const { return static_cast<INT>(m_points.size()); }
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;
    Status GetLastStatus() const { return m_lastStatus; }

    // The path for drawing, with its fill mode.
    QPainterPath ToPainterPath() const;
    // Replaces the content by points and types as they stand (a subpath of another path).
    void Assign(const PointF* points, const BYTE* types, INT count);

private:
    Status Result(Status s) const {
        m_lastStatus = s;
        return s;
    }
    Status Add(const std::vector<PointF>& points, BYTE kind);

    std::vector<PointF> m_points;
    std::vector<BYTE> m_types;
    FillMode m_fillMode;
    bool m_newFigure = true;
    mutable Status m_lastStatus = Ok;
};

} // namespace Gdiplus
