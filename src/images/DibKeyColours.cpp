// Transparency by key colours: the 1-bit mask of the key-coloured pixels and the copy of a
// picture with those pixels black, which drawing combines over the background.
#include "images/DIB.h"
#include "images/DibPixels.h"
#include "images/DibUtil.h"
#include "images/ImageAdjustSettings.h"

#include <cstring>

namespace {

// Masked to 24 bits this value equals white (0xFFFFFF), so the unused-slot test has to look at all
// 32 bits before the mask is applied.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

bool IsKeyColour(const ImageAdjustSettings& s, BYTE r, BYTE g, BYTE b) {
    const COLORREF c = RGB(r, g, b);
    for (int i = 0; i < 4; ++i) {
        // The first slot always takes part; the others only when they hold a colour.
        if ((i == 0 || s.keyColours[i] != kNoColour) && (s.keyColours[i] & 0xFFFFFF) == c) {
            return true;
        }
    }
    return false;
}

} // namespace

// Returns a new 1-bit DIB of the same size that the caller must free, or null when the header is
// unusable or the mask can't be locked.
HGLOBAL CDIB::MakeKeyMaskDib(const BITMAPINFOHEADER* packed, const ImageAdjustSettings& s,
                             BOOL swap) {
    if (!packed || !DibHeaderUsable(packed)) {
        return nullptr;
    }
    const int width = packed->biWidth, height = packed->biHeight, bits = packed->biBitCount;
    HGLOBAL h = AllocDib(width, height, 1);
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return nullptr;
    }
    BITMAPINFOHEADER* mask = lock.header();
    RGBQUAD* table = DibColorTable(mask);
    // A key-coloured pixel gets index 1 whatever swap says; swap only exchanges the two table
    // colours. Without it key pixels show white on black, with it black on white.
    table[swap ? 0 : 1] = RGBQUAD{255, 255, 255, 0};
    table[swap ? 1 : 0] = RGBQUAD{0, 0, 0, 0};
    const bool palette = bits == 1 || bits == 4 || bits == 8;
    // Other depths, such as 16 or 32 bits, still yield a mask, but no pixel is marked in it.
    if (!palette && bits != 24) {
        return h;
    }
    // Palette entries are compared once here, not per pixel. Indexes past the colour table stay
    // false, so they never count as keyed.
    bool keyed[256] = {};
    if (palette) {
        const RGBQUAD* colours = DibColorTable(packed);
        for (int i = 0, n = DibColorCount(packed); i < n && i < 256; ++i) {
            keyed[i] = IsKeyColour(s, colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue);
        }
    }
    for (int y = 0; y < height; ++y) {
        const BYTE* in = DibRow(packed, y);
        BYTE* out = DibRow(mask, y);
        for (int x = 0; x < width; ++x) {
            // 24-bit pixels are stored blue, green, red: for x = 2 blue is at byte 6 and red at
            // byte 8.
            const bool hit = palette ? keyed[DibPaletteIndex(in, bits, x)]
                                     : IsKeyColour(s, in[3 * x + 2], in[3 * x + 1], in[3 * x]);
            if (hit) {
                DibSetPixelValue(out, 1, x, 1);
            }
        }
    }
    return h;
}

// Works on a duplicate, so the source picture keeps its colours; the caller owns the returned
// handle.
HGLOBAL CDIB::BlackOutKeyColors(const BITMAPINFOHEADER* packed, const ImageAdjustSettings& s) {
    HGLOBAL h = DuplicateDib(packed);
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return nullptr;
    }
    BITMAPINFOHEADER* bih = lock.header();
    const int bits = bih->biBitCount;
    if (bits == 1 || bits == 4 || bits == 8) {
        RGBQUAD* colours = DibColorTable(bih);
        for (int i = 0, n = DibColorCount(bih); i < n; ++i) {
            if (IsKeyColour(s, colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue)) {
                // Blackening the table entry recolours every pixel that uses it, so the pixel data
                // stays untouched.
                colours[i] = RGBQUAD{0, 0, 0, 0};
            }
        }
    } else if (bits == 24) {
        for (int y = 0; y < bih->biHeight; ++y) {
            // Starting each row from DibRow steps over the padding that aligns DIB rows to four
            // bytes.
            BYTE* p = DibRow(bih, y);
            for (int x = 0; x < bih->biWidth; ++x, p += 3) {
                if (IsKeyColour(s, p[2], p[1], p[0])) {
                    p[0] = p[1] = p[2] = 0;
                }
            }
        }
    }
    return h;
}
