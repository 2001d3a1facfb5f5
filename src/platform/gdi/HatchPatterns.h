// The 8 x 8 pictures of hatch brushes and monochrome pattern brushes, coloured as GDI colours
// them: hatch lines in the brush colour over the background colour (or nothing, in transparent
// background mode); a monochrome pattern's black in the text colour, its white in the
// background colour.
#pragma once

#include "platform/base/WinTypes.h"

#include <QtGui/QImage>
#include <QtGui/QPainterPath>

// One byte a row, the leftmost pixel in the high bit.
const BYTE* HatchRows(int hatch);
QImage HatchImage(int hatch, COLORREF lines, COLORREF background, bool opaque);
// The lines of the same hatch over area (device pixels) as bands a pixel across, the picture
// repeated from origin: a device that sets the pixels whose centres a shape holds sets exactly
// the picture's pixels. A page takes a hatch as these shapes, at its own resolution.
QPainterPath HatchBands(int hatch, QPoint origin, const QRect& area);
// The same picture, its gaps in the background colour, repeated over a square of size pixels
// (a multiple of 8). A page takes an opaque hatch as such squares side by side at its pattern
// resolution: a printer gives each pixel of a picture the dots whose middles it holds, so the
// lines cover the dots a picture of the page gives them wherever the printer's dots fall,
// where the edges of a band land on the dots they touch.
QImage HatchTile(int hatch, COLORREF lines, COLORREF background, int size);
QImage MonoPatternImage(const QImage& pattern, COLORREF textColor, COLORREF bkColor);
