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
// A picture made for a page, of the size and format, its pixels not yet set. Pictures of a
// page can be large: one that cannot be had (or one beyond the bound set below) throws
// std::bad_alloc, which fails the page instead of drawing on a picture that is not there.
QImage PaperPicture(QSize size, QImage::Format format);
// A picture for a page that a copy or a conversion made, which gives a null one when the memory
// runs short: std::bad_alloc then, as PaperPicture.
QImage PaperChecked(QImage picture);
// The bytes a picture made for a page may take; 0, the start, leaves the bound to the memory.
// Tests set one to meet a page whose memory runs short.
void SetPaperPictureLimit(qsizetype bytes);
// The bytes a picture a page is drawn into a band at a time may take: enough for a band of
// rows of a page at a printer's resolution, and within the bound above.
qsizetype PaperBandBytes();
// Turns picture into the operation as a page, which cannot be read back, can show it: each
// pixel worked out over black and over white, opaque where the destination plays no part,
// clear where the operation leaves the destination as it was, and the picture's own pixel
// where it would mix with or invert what lies under it. picture (RGB32) holds the source, the
// pattern placed from its (0, 0), or, without a source, the pattern's own pixels. It stays
// RGB32 when no pixel is clear and becomes ARGB32 otherwise.
void ShowRop3OnPaper(QImage& picture, bool holdsSource, const BlitPattern& pattern, int code);
// The same for a drawing made in a binary raster operation (SetROP2): drawn (ARGB32) holds it
// as drawn plainly, transparent where nothing was drawn, which stays clear.
void ShowRop2OnPaper(QImage& drawn, int rop2);
// Draws a prepared source or pattern into a context; false when the context cannot take it.
bool BlitToContext(DeviceContext* dc, const QRect& dst, const QImage* source, DWORD rop);
