// Conversions between packed device-independent bitmaps (rows padded to 4 bytes, bottom-up
// unless the height is negative, BGR, colour tables of RGBQUAD) and 32-bit top-down images.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <vector>

#include <QtGui/QImage>

// A DIB header checked for what the conversions support: BI_RGB at 1, 4, 8, 16, 24 or 32 bits,
// BI_BITFIELDS at 16 or 32, at most 2^28 pixels.
struct DibLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    int colorCount = 0;
    int stride = 0;
    const RGBQUAD* colors = nullptr;
    DWORD masks[3] = {0, 0, 0};
};

bool ReadDibLayout(const BITMAPINFO* info, DibLayout& out);
// Row stride in bytes of a DIB row of the given width and bit count.
int DibStride(int width, int bitCount);
// The rows of a DIB whose bits hold `rows` scan lines, top-down. For a bottom-up DIB the first
// scan line in memory is the lowest row.
QImage DibRowsToImage(const DibLayout& layout, const void* bits, int rows);
// The pixels of a whole DIB at the given columns and top-down rows: image pixel (x, y) is DIB
// pixel (columns[x], rows[y]). Null when an index lies outside the DIB.
QImage DibSampleToImage(const DibLayout& layout, const void* bits, const std::vector<int>& columns,
                        const std::vector<int>& rows);
// Writes scan lines startScan .. startScan + lines - 1 of the image (numbered from the bottom
// for a bottom-up header, from the top for a top-down one) in the header's format, and the
// colour table (black and white, the 16 standard colours, or a 256-colour table) for 8 bits or
// fewer. Returns the lines written.
int ImageToDibRows(const QImage& image, int startScan, int lines, BITMAPINFO* info, void* bits);
// The colour table written for a bit count of 8 or fewer.
void FillDibColorTable(int bitCount, RGBQUAD* table);
