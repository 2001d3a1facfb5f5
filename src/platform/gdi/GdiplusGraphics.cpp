#include "platform/gdi/GdiplusGraphics.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/StrokeCache.h"

#include <algorithm>

#include <QPainterPathStroker>

namespace Gdiplus {

Graphics::Graphics(HDC dc) : m_dc(dc) {
    if (!dc) {
        m_lastStatus = InvalidParameter;
    }
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) {
        return Result(InvalidParameter);
    }
    m_smoothing = mode == SmoothingModeDefault ? SmoothingModeNone : mode;
    return Result(Ok);
}

Status Graphics::TranslateTransform(REAL dx, REAL dy) {
    m_dx += dx;
    m_dy += dy;
    return Result(Ok);
}

bool Graphics::MayShow(const GraphicsPath& path, const QPainterPathStroker& stroker, REAL dx,
                       REAL dy) const {
    if (!m_dc || m_dc->Raster() == nullptr) {
        return true;
    }
    const INT n = path.GetPointCount();
    if (n == 0) {
        return true;
    }
    std::vector<PointF> points(static_cast<std::size_t>(n));
    path.GetPathPoints(points.data(), n);
    // The curves keep within their points' box and the outline within the pen's width of them,
    // a miter within its limit; two pixels more cover smoothing and rounding.
    qreal left = points[0].X;
    qreal top = points[0].Y;
    qreal right = left;
    qreal bottom = top;
    for (const PointF& p : points) {
        left = std::min<qreal>(left, p.X);
        top = std::min<qreal>(top, p.Y);
        right = std::max<qreal>(right, p.X);
        bottom = std::max<qreal>(bottom, p.Y);
    }
    const qreal reach = stroker.width() * std::max<qreal>(1.0, stroker.miterLimit()) + 2.0;
    const QRectF outline(QPointF(left + dx - reach, top + dy - reach),
                         QPointF(right + dx + reach, bottom + dy + reach));
    const QRect device = m_dc->Bounds();
    const QRect visible =
        m_dc->state.hasClip ? m_dc->state.clip.boundingRect().intersected(device) : device;
    return outline.intersects(QRectF(visible));
}

Status Graphics::Fill(const QPainterPath& path, ARGB color, REAL dx, REAL dy) {
    if (!m_dc) {
        return Result(InvalidParameter);
    }
    const bool smooth =
        m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality;
    const QPainterPath placed = dx == 0 && dy == 0 ? path : path.translated(dx, dy);
    m_dc->PaintWithRop(R2_COPYPEN, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, m_dc->Smooths(smooth));
        p.fillPath(placed, QColor::fromRgba(color));
    });
    return Result(Ok);
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!pen || !path) {
        return Result(InvalidParameter);
    }
    QPainterPathStroker stroker;
    pen->ConfigureStroker(stroker);
    if (!MayShow(*path, stroker, m_dx, m_dy)) {
        return Result(Ok);
    }
    QPainterPath stroke = StrokeCache::ForThisThread().Stroke(stroker, *path);
    stroke.setFillRule(Qt::WindingFill);
    Color color;
    pen->GetColor(&color);
    return Fill(stroke, color.GetValue());
}

Status Graphics::DrawPaths(const Pen* pen, const std::vector<const GraphicsPath*>& paths,
                           const std::vector<PointF>& offsets, const ShareOut& share) {
    if (!pen || offsets.size() != paths.size() ||
        std::find(paths.begin(), paths.end(), nullptr) != paths.end()) {
        return Result(InvalidParameter);
    }
    QPainterPathStroker stroker;
    pen->ConfigureStroker(stroker);
    std::vector<const GraphicsPath*> shown;
    std::vector<PointF> places;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const PointF at(m_dx + offsets[i].X, m_dy + offsets[i].Y);
        if (MayShow(*paths[i], stroker, at.X, at.Y)) {
            shown.push_back(paths[i]);
            places.push_back(at);
        }
    }
    std::vector<QPainterPath> strokes =
        StrokeCache::ForThisThread().StrokeAll(stroker, shown, share);
    Color color;
    pen->GetColor(&color);
    Status status = Ok;
    for (std::size_t i = 0; i < strokes.size() && status == Ok; ++i) {
        strokes[i].setFillRule(Qt::WindingFill);
        status = Fill(strokes[i], color.GetValue(), places[i].X, places[i].Y);
    }
    return Result(status);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!brush || !path) {
        return Result(InvalidParameter);
    }
    return Fill(path->ToPainterPath(), brush->PaintColor());
}

} // namespace Gdiplus
