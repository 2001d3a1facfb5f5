// One glyph's fill at a time, into a canvas kept from glyph to glyph. Qt's raster engine belongs
// to the image it paints, and its outline and scan buffers grow from nothing with each new
// engine: a canvas made for every glyph spends more on those than on the fill. Kept, the canvas
// is made again only when a larger glyph comes.
#pragma once

#include <cstdint>

#include <QtCore/QRect>
#include <QtGui/QImage>

class QPainterPath;

class GlyphCanvas {
public:
    // Fills the outline (device coordinates, non-zero rule) over the pixels cells, smoothed or
    // not, and writes each pixel's coverage (0 to 255) row after row into out, which holds the
    // cells' width times height bytes. The outline's points lie within the cells: the pixels
    // are those a fill of it on the device gives.
    void Fill(const QPainterPath& outline, const QRect& cells, bool smooth, std::uint8_t* out);

    // One canvas a thread.
    static GlyphCanvas& ForThisThread();

private:
    QImage m_image; // the canvas kept, up to a heading's glyph
};
