#include "platform/gdi/GdiplusGraphics.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/StrokeCache.h"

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

Status Graphics::Fill(const QPainterPath& path, ARGB color) {
    if (!m_dc) {
        return Result(InvalidParameter);
    }
    const bool smooth =
        m_smoothing == SmoothingModeAntiAlias || m_smoothing == SmoothingModeHighQuality;
    const QPainterPath placed = m_dx == 0 && m_dy == 0 ? path : path.translated(m_dx, m_dy);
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
    QPainterPath stroke = StrokeCache::ForThisThread().Stroke(stroker, *path);
    stroke.setFillRule(Qt::WindingFill);
    Color color;
    pen->GetColor(&color);
    return Fill(stroke, color.GetValue());
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!brush || !path) {
        return Result(InvalidParameter);
    }
    return Fill(path->ToPainterPath(), brush->PaintColor());
}

} // namespace Gdiplus
