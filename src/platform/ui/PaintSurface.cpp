#include "platform/ui/PaintSurface.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

PaintSurface::PaintSurface() {
    m_overlay.SetBackBuffer(&m_buffer);
}

void PaintSurface::Resize(QSize clientSize) {
    const QSize size(std::max(clientSize.width(), 1), std::max(clientSize.height(), 1));
    if (m_buffer.size() == size) {
        return;
    }
    m_buffer = QImage(size, QImage::Format_RGB32);
    m_buffer.fill(Qt::white);
    m_overlay.Clear();
    Invalidate(QRegion(m_buffer.rect()), true);
}

void PaintSurface::Invalidate(const QRegion& area, bool erase) {
    const QRegion inside = area.intersected(m_buffer.rect());
    if (inside.isEmpty()) {
        return;
    }
    m_invalid += inside;
    m_erase = m_erase || erase;
}

QRegion PaintSurface::TakeInvalid(bool* erase) {
    *erase = m_erase;
    m_erase = false;
    return std::exchange(m_invalid, QRegion());
}

void PaintSurface::BeginPass() {
    Pass pass;
    pass.area = TakeInvalid(&pass.erase);
    m_pass = std::move(pass);
}

void PaintSurface::EndPass() {
    if (m_pass) {
        Painted(m_pass->area);
        m_pass.reset();
    }
}

void PaintSurface::Scroll(int dx, int dy, const QRect& area) {
    const QRect clip = area.intersected(m_buffer.rect());
    if (clip.isEmpty() || (dx == 0 && dy == 0)) {
        return;
    }
    const QRect source = clip.translated(-dx, -dy).intersected(clip);
    if (!source.isEmpty()) {
        const QImage moved = m_buffer.copy(source);
        QPainter painter(&m_buffer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(source.topLeft() + QPoint(dx, dy), moved);
    }
    m_overlay.Offset(QPoint(dx, dy));
    const QRegion pendingInside = m_invalid.intersected(clip);
    m_invalid = m_invalid.subtracted(clip) + pendingInside.translated(dx, dy).intersected(clip);
    const QRegion uncovered = QRegion(clip).subtracted(QRegion(source.translated(dx, dy)));
    m_overlay.Forget(uncovered);
    Invalidate(uncovered, true);
}

void PaintSurface::Present(QWidget* widget, const QRegion& exposed) {
    QPainter painter(widget);
    // What the buffer does not cover (the corner between two scroll bars) is the widget's own.
    const QRegion outside = exposed.subtracted(QRegion(m_buffer.rect()));
    for (const QRect& r : outside) {
        painter.fillRect(r, widget->palette().color(QPalette::Window));
    }
    Present(painter, exposed);
}

void PaintSurface::Present(QPainter& painter, const QRegion& exposed) {
    // Only the exposed pixels are shown: a drag's feedback exposes a few small boxes of a large
    // window at every move. The overlay's operations are all exclusive-or, so composing it
    // into the buffer, showing that and composing it again leaves the buffer as it was, without
    // a copy of the buffer.
    for (const QRect& r : exposed.intersected(m_buffer.rect())) {
        if (!m_overlay.Touches(r)) {
            painter.drawImage(r.topLeft(), m_buffer, r);
            continue;
        }
        m_overlay.Compose(m_buffer, r);
        painter.drawImage(r.topLeft(), m_buffer, r);
        m_overlay.Compose(m_buffer, r);
    }
}
