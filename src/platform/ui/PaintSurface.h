// What a window the layer paints itself keeps between paints: the back buffer its paint draws
// into (so that pixels can be read back, as from a screen), the overlay of inverting drawing
// done outside a paint, and the area waiting to be repainted. A paint draws the invalid area
// into the buffer; the widget then shows the buffer with the overlay composed over it.
#pragma once

#include "platform/gdi/WindowOverlay.h"

#include <optional>

#include <QtGui/QImage>
#include <QtGui/QRegion>

class QPainter;
class QWidget;

class PaintSurface {
public:
    PaintSurface();
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    // Keeps the surface at the client size; a new size starts it over, white and all invalid.
    // A window is sized many times while its frame places its bars and panes before it is
    // first painted: the buffer is made only when it is drawn into or shown, at the size of
    // that moment.
    void Resize(QSize clientSize);
    QSize Size() const { return m_size; }
    // The buffer, made white at the client size when first asked for.
    QImage& Buffer();
    // Plain drawing through the overlay lands in the buffer, which is therefore made too.
    WindowOverlay& Overlay() {
        Buffer();
        return m_overlay;
    }

    void Invalidate(const QRegion& area, bool erase);
    // Takes an area out of the invalid one (ValidateRect).
    void Validate(const QRegion& area) { m_invalid -= area; }
    const QRegion& Invalid() const { return m_invalid; }
    bool HasInvalid() const { return !m_invalid.isEmpty(); }
    // Hands over the invalid area and whether its background needs erasing; it is valid now.
    QRegion TakeInvalid(bool* erase);

    // The paint in progress (a paint event's WM_PAINT): the area it covers and whether its
    // background still waits to be erased.
    struct Pass {
        QRegion area;
        bool erase = false;
    };
    void BeginPass();
    // Ends the pass; the overlay's marks in its area are covered by what was painted.
    void EndPass();
    Pass* CurrentPass() { return m_pass ? &*m_pass : nullptr; }
    // The overlay's marks in a painted area are covered by what was painted.
    void Painted(const QRegion& area) { m_overlay.Forget(area); }
    // Moves the pixels inside area by (dx, dy) with the overlay's marks and any pending invalid
    // area, and invalidates the part of area the move uncovered.
    void Scroll(int dx, int dy, const QRect& area);
    // Shows the exposed area of the buffer with the overlay composed over it, inside the
    // widget's paint event.
    void Present(QWidget* widget, const QRegion& exposed);
    // The same through a painter of the widget's coordinates.
    void Present(QPainter& painter, const QRegion& exposed);

private:
    QRect Rect() const { return QRect(QPoint(), m_size); }

    QSize m_size{0, 0};
    QImage m_buffer;
    WindowOverlay m_overlay;
    QRegion m_invalid;
    bool m_erase = false;
    std::optional<Pass> m_pass;
};
