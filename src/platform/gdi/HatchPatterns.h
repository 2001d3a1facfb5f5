// The 8 x 8 pictures of hatch brushes and monochrome pattern brushes, coloured as GDI colours
// them: hatch lines in the brush colour over the background colour (or nothing, in transparent
// background mode); a monochrome pattern's black in the text colour, its white in the
// background colour.
#pragma once

#include "platform/base/WinTypes.h"

#include <QtGui/QImage>

// One byte a row, the leftmost pixel in the high bit.
const BYTE* HatchRows(int hatch);
QImage HatchImage(int hatch, COLORREF lines, COLORREF background, bool opaque);
// The painter's own hatch of the same lines: a page draws it as lines in the brush's colour,
// its gaps left alone or in the background colour as the painter's background mode says.
Qt::BrushStyle HatchStyle(int hatch);
QImage MonoPatternImage(const QImage& pattern, COLORREF textColor, COLORREF bkColor);
