// Putting a picture with an opacity per pixel on any context. Printers cannot be read back, so
// a soft or transparent render is handed to them as an image to blend, not blended in place.
#pragma once

#include "platform/gdi/GdiTypes.h"

// Draws a packed 24-bit DIB whose opacity comes from a packed 8-bit DIB of the same size
// (0 clear .. 255 opaque) over the context, stretched to the logical rectangle at (x, y) of
// width x height, turned over where the mapping turns the rectangle over. Returns the rows
// drawn, 0 when the pictures do not fit together.
int DrawDIBitsWithAlpha(HDC dc, int x, int y, int width, int height, const BITMAPINFOHEADER* image,
                        const BITMAPINFOHEADER* alpha);
