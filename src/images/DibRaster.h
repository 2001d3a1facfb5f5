// A locked 24-bit image seen as rows of blue, green, red bytes, y counted from the bottom.
#pragma once

#include "images/DibUtil.h"

struct Raster24 {
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;

    explicit Raster24(BITMAPINFOHEADER* bih)
        : bits(DibBits(bih)), width(bih->biWidth), height(bih->biHeight),
          stride(static_cast<size_t>(DibRowBytes(24, bih->biWidth))) {}
    BYTE* At(int x, int y) const { return bits + stride * static_cast<size_t>(y) + 3 * x; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Copies the first and last row and the first and last pixel of every row.
    void CopyBorderTo(const Raster24& out) const {
        for (int y = 0; y < height; ++y) {
            const bool edgeRow = y == 0 || y == height - 1;
            for (int x = 0; x < width; ++x) {
                if (edgeRow || x == 0 || x == width - 1) {
                    BYTE* d = out.At(x, y);
                    const BYTE* s = At(x, y);
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                }
            }
        }
    }
};
