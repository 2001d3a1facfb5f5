#include "platform/gdi/GlyphCanvas.h"

#include "platform/base/AddressSanitizer.h"

#include <algorithm>
#include <cstring>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

// The most pixels a kept canvas holds (a heading's glyph, 1 MB): a poster-sized letter gets a
// canvas of its own, and the thread does not keep its megabytes.
constexpr long long kLargestKept = 512LL * 512;

} // namespace

void GlyphCanvas::Fill(const QPainterPath& outline, const QRect& cells, bool smooth,
                       std::uint8_t* out) {
    const int width = std::max(m_image.width(), cells.width());
    const int height = std::max(m_image.height(), cells.height());
    // The sanitized build takes a canvas of the cells' own size every time, so that the checker
    // sees every read past them.
    QImage own;
    const bool keep = !kAddressSanitizer && static_cast<long long>(width) * height <= kLargestKept;
    if (!keep) {
        own = QImage(cells.size(), QImage::Format_ARGB32_Premultiplied);
    } else if (width > m_image.width() || height > m_image.height()) {
        m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    }
    QImage& canvas = keep ? m_image : own;
    if (canvas.isNull()) { // memory short: the glyph covers nothing rather than ending the program
        std::fill_n(out, static_cast<std::size_t>(cells.width()) * cells.height(), 0);
        return;
    }
    // Only the cells' pixels are cleared and read: what a fill leaves beyond them (none does,
    // its points lie within them) is never read.
    const std::size_t rowBytes = static_cast<std::size_t>(cells.width()) * sizeof(QRgb);
    for (int y = 0; y < cells.height(); ++y) {
        std::memset(canvas.scanLine(y), 0, rowBytes);
    }
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.translate(-cells.left(), -cells.top());
        p.fillPath(outline, QColor(Qt::white));
    }
    for (int y = 0; y < cells.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        out = std::transform(row, row + cells.width(), out,
                             [](QRgb px) { return static_cast<std::uint8_t>(qAlpha(px)); });
    }
}

GlyphCanvas& GlyphCanvas::ForThisThread() {
    thread_local GlyphCanvas canvas;
    return canvas;
}
