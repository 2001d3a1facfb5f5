// The Windows bitmap records and arithmetic the image code is written against.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/MulDiv.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

// The bitmap records as packed bitmaps hold them; they move to the platform layer's GDI
// records once those exist.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
