// Dropout control for glyphs filled without smoothing, from FreeType's monochrome rasteriser:
// as it scans a glyph's rows and columns it finds the strokes thinner than a pixel that pass
// between the pixel centres, and turns on the pixel nearest the middle of each (smart dropout
// control, the ends of strokes included), as a printer's own rasteriser does. It does this while
// it scans, so it costs no more than a fill. Only the strokes are taken from it: the rest of the
// glyph stays the painter's fill, pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

// Pixels over a rectangle of device pixels, one byte each, row after row: 0 off, else on.
struct GlyphPixels {
    QRect cells;
    std::vector<std::uint8_t> on;

    explicit GlyphPixels(const QRect& r)
        : cells(r),
          on(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()), 0) {}
    std::uint8_t& At(int x, int y) {
        return on[static_cast<std::size_t>(y - cells.top()) * cells.width() + (x - cells.left())];
    }
    // Asked of every pixel of a glyph: the bounds are compared here rather than through
    // QRect::contains, a call into Qt's library each time.
    bool On(int x, int y) const {
        const int dx = x - cells.left();
        const int dy = y - cells.top();
        return dx >= 0 && dy >= 0 && dx < cells.width() && dy < cells.height() &&
               on[static_cast<std::size_t>(dy) * cells.width() + dx] != 0;
    }
};

// The pixels within `within` that dropout control adds to a fill of the outline (non-zero rule)
// placed at position. They follow from the position's fraction of a pixel alone: the same
// outline placed whole pixels away gets the same pixels moved as far.
QRegion GlyphDropouts(const QPainterPath& outline, QPointF position, const QRect& within);

// Sets to 0xFF the pixels of out that dropout control adds to a fill of the outline placed at
// position: the pixels of GlyphDropouts.
void AddGlyphDropouts(const QPainterPath& outline, QPointF position, GlyphPixels& out);
// The same from filled, the painter's fill of the outline placed at position without smoothing
// (the pixels beyond filled's cells taken as off), where that fill is at hand. filled and out
// are apart.
void AddGlyphDropouts(const QPainterPath& outline, QPointF position, const GlyphPixels& filled,
                      GlyphPixels& out);
