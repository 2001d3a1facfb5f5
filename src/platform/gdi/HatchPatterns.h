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
QImage MonoPatternImage(const QImage& pattern, COLORREF textColor, COLORREF bkColor);
