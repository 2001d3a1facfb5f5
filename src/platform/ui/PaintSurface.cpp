#include "platform/ui/PaintSurface.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

PaintSurface::PaintSurface() {
    m_overlay.SetBackBuffer(&m_buffer);
}

void PaintSurface::Resize(QSize clientSize) {
    const QSize size(std::max(clientSize.width(), 1), std::max(clientSize.height(), 1));
    if (m_size == size) {
        return;
    }
    m_size = size;
    m_buffer = QImage();
    m_overlay.Clear();
    // All of it waits for a paint, and nothing outside it: what was invalid beyond a smaller
    // new size would be reported as an update area the window does not have.
    m_invalid = QRegion(Rect());
    m_erase = true;
}

QImage& PaintSurface::Buffer() {
    if (m_buffer.size() != m_size) {
        m_buffer = QImage(m_size, QImage::Format_RGB32);
        m_buffer.fill(Qt::white);
    }
    return m_buffer;
}

void PaintSurface::Invalidate(const QRegion& area, bool erase) {
    const QRegion inside = area.intersected(Rect());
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
    const QRect clip = area.intersected(Rect());
    if (clip.isEmpty() || (dx == 0 && dy == 0)) {
        return;
    }
    const QRect source = clip.translated(-dx, -dy).intersected(clip);
    // A buffer not made yet is white all over: moving its pixels changes none.
    if (!source.isEmpty() && !m_buffer.isNull()) {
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
    const QRegion outside = exposed.subtracted(QRegion(Rect()));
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
    QImage& buffer = Buffer();
    for (const QRect& r : exposed.intersected(Rect())) {
        if (!m_overlay.Touches(r)) {
            painter.drawImage(r.topLeft(), buffer, r);
            continue;
        }
        m_overlay.Compose(buffer, r);
        painter.drawImage(r.topLeft(), buffer, r);
        m_overlay.Compose(buffer, r);
    }
}
