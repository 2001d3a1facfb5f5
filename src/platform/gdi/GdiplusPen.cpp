/*
 * Keeps the settings of pens and solid brushes and translates a pen into Qt's stroker. Setters
 * only store values, which reach Qt when ConfigureStroker runs, so a change affects later drawing
 * alone. A refused value leaves the former one in place, and the last status is kept even by const
 * getters.
 */
#include "platform/gdi/GdiplusPen.h"

#include <QPainterPathStroker>

namespace Gdiplus {

Pen::Pen(const Color& color, REAL width, Unit) : m_color(color), m_width(width) {
    // The pen stays usable at width 1, with the refusal left in the status.
    if (width < 0) {
        m_lastStatus = InvalidParameter;
        m_width = 1.0f;
    }
}

Status Pen::SetWidth(REAL width) {
    // Written this way round to refuse NaN too, which a test for width < 0 would let through.
    if (!(width >= 0)) {
        return Result(InvalidParameter);
    }
    m_width = width;
    return Result(Ok);
}

Status Pen::SetColor(const Color& color) {
    m_color = color;
    return Result(Ok);
}

Status Pen::GetColor(Color* color) const {
    if (!color) {
        return Result(InvalidParameter);
    }
    *color = m_color;
    return Result(Ok);
}

Status Pen::SetLineJoin(LineJoin join) {
    if (join < LineJoinMiter || join > LineJoinMiterClipped) {
        return Result(InvalidParameter);
    }
    m_join = join;
    return Result(Ok);
}

Status Pen::SetMiterLimit(REAL limit) {
    // A limit of 0.5 is raised to 1 and still reports Ok.
    m_miterLimit = limit < 1.0f ? 1.0f : limit;
    return Result(Ok);
}

void Pen::ConfigureStroker(QPainterPathStroker& stroker) const {
    // A pen thinner than a pixel still draws a pixel wide, as GDI+ does.
    stroker.setWidth(m_width > 0 ? m_width : 1.0);
    stroker.setCapStyle(Qt::FlatCap);
    switch (m_join) {
    case LineJoinBevel:
        stroker.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoinRound:
        stroker.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoinMiterClipped:
        // Past the limit this join falls back to a bevel, while MiterJoin keeps a cut-off point.
        stroker.setJoinStyle(Qt::SvgMiterJoin);
        break;
    case LineJoinMiter:
        stroker.setJoinStyle(Qt::MiterJoin);
        break;
    }
    // Qt measures the miter from the path, in pen widths: half of GDI+'s corner-to-corner length.
    stroker.setMiterLimit(m_miterLimit / 2);
}

Status SolidBrush::GetColor(Color* color) const {
    if (!color) {
        m_lastStatus = InvalidParameter;
        return InvalidParameter;
    }
    *color = m_color;
    m_lastStatus = Ok;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
    m_color = color;
    m_lastStatus = Ok;
    return Ok;
}

} // namespace Gdiplus
