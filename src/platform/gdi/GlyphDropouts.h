// Dropout control for glyphs filled without smoothing, from FreeType's monochrome rasteriser:
// as it scans a glyph's rows and columns it finds the strokes thinner than a pixel that pass
// between the pixel centres, and turns on the pixel nearest the middle of each (smart dropout
// control, the ends of strokes included), as a printer's own rasteriser does. It does this while
// it scans, so it costs no more than a fill. Only the strokes are taken from it: the rest of the
// glyph stays the painter's fill, pixel for pixel.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>

// The pixels within `within` that dropout control adds to a fill of the outline (non-zero rule)
// placed at position. They follow from the position's fraction of a pixel alone: the same
// outline placed whole pixels away gets the same pixels moved as far.
QRegion GlyphDropouts(const QPainterPath& outline, QPointF position, const QRect& within);
