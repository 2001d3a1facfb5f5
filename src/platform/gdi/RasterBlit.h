// The pixel work of block transfers: preparing a source (crop, mirror, stretch, colour to and
// from monochrome) and combining pattern, source and destination by a ternary raster
// operation.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QtGui/QImage>
#include <QtGui/QRegion>

struct DeviceContext;

// The brush as blits see it: one colour, or a tile repeated from the brush origin.
struct BlitPattern {
    QRgb solid = 0xFF000000;
    QImage tile;
    QPoint origin;
};

// Colour conversions between monochrome and colour bitmaps, as GDI makes them: a colour
// source going into a monochrome bitmap is white where it has the source's background colour
// and black elsewhere; a monochrome source going into colour takes the destination's text
// colour for black and its background colour for white.
struct BlitColors {
    bool sourceMono = false;
    bool destMono = false;
    QRgb sourceBk = 0xFFFFFFFF;
    QRgb destText = 0xFF000000;
    QRgb destBk = 0xFFFFFFFF;
};

// The operation code's truth table over pattern, source and destination bits.
bool UsesSource(int code);
bool UsesPattern(int code);
BlitPattern PatternOf(const DeviceContext* dc);
void FillPattern(QImage& tile, QPoint deviceOrigin, const BlitPattern& pattern);
// The size a stretched source is prepared at: the destination's on pixels, the source's own on
// a page, which the printer scales.
QSize StretchedSize(const DeviceContext* dc, const QRect& source, const QRect& dst);
// Crops rect from the image (pixels outside it are black), mirrors and stretches it to size
// (nearest pixel, or smoothed for halftone) and converts its colours.
QImage PrepareSource(const QImage& image, const QRect& rect, QSize size, bool mirrorX, bool mirrorY,
                     bool halftone, const BlitColors& colors);
// Whether an RGB32 picture holds black and white alone; when it does, mono holds it at one bit
// a pixel (0 black, 1 white). mono's buffer is packed again in place when it has the size, and
// keeps its cacheKey when it already held the same picture.
bool PackBlackAndWhite(const QImage& image, QImage& mono);
// Applies the operation to the pixels of area; the source's (0, 0) lies at sourceOrigin.
void ApplyRop3(QImage& dest, const QRegion& area, QPoint sourceOrigin, const QImage* source,
               const BlitPattern& pattern, int code, bool monoDest);
// The operation as a page, which cannot be read back, can show it: each pixel worked out over
// black and over white, opaque where the destination plays no part, clear where the operation
// leaves the destination as it was, and fallback's pixel where it would mix with or invert
// what lies under it. The pattern is placed from the image's (0, 0). RGB32 when no pixel is
// clear, ARGB32 otherwise.
QImage PaperRop3(QSize size, const QImage* source, const BlitPattern& pattern, int code,
                 const QImage& fallback);
// The same for a drawing made in a binary raster operation (SetROP2): drawn holds it as drawn
// plainly, transparent where nothing was drawn, which stays clear.
QImage PaperRop2(const QImage& drawn, int rop2);
// Draws a prepared source or pattern into a context; false when the context cannot take it.
bool BlitToContext(DeviceContext* dc, const QRect& dst, const QImage* source, DWORD rop);
