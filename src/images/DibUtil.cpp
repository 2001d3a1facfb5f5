/*
 * Sizes, checks and builds packed bitmaps in movable global blocks. The sizing functions feed
 * DibHeaderUsable, which AllocDib consults before it reserves memory, and the three makers of
 * finished blocks start from AllocDib and fill in what differs. Each maker returns an unlocked
 * handle that the caller owns, since the DibLock inside ends with the function. Row padding and
 * the position of the rows follow from biBitCount, biWidth and biClrUsed, so those fields must be
 * right before pixels are addressed.
 */
#include "images/DibUtil.h"

#include <cstring>

WORD DibDefaultColorCount(int bitCount) {
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

WORD DibColorCount(const BITMAPINFOHEADER* bih) {
    if (bih->biClrUsed != 0) {
        return static_cast<WORD>(bih->biClrUsed);
    }
    return DibDefaultColorCount(bih->biBitCount);
}

std::uint64_t DibRowBytes(int bitCount, std::int64_t width) {
    if (width <= 0 || bitCount <= 0) {
        return 0;
    }
    // Rounds the bits of a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 +
    // 31) / 32 = 4 words, 16 bytes.
    return ((static_cast<std::uint64_t>(bitCount) * static_cast<std::uint64_t>(width) + 31) / 32) *
           4;
}

std::uint64_t DibByteSize(const BITMAPINFOHEADER* bih) {
    const std::int64_t height = bih->biHeight > 0 ? bih->biHeight : 0;
    return kDibHeaderSize + 4ull * DibColorCount(bih) +
           DibRowBytes(bih->biBitCount, bih->biWidth) * static_cast<std::uint64_t>(height);
}

bool DibHeaderUsable(const BITMAPINFOHEADER* bih) {
    switch (bih->biBitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    if (bih->biWidth <= 0 || bih->biHeight <= 0) {
        return false;
    }
    // A table longer than the depth can index is never read whole; refusing it keeps the
    // table arithmetic inside 16 bits.
    if (bih->biClrUsed > 256) {
        return false;
    }
    return DibByteSize(bih) <= kDibMaxBytes;
}

HGLOBAL AllocDib(int width, int height, int bitCount) {
    BITMAPINFOHEADER bih{};
    bih.biSize = kDibHeaderSize;
    bih.biWidth = width;
    bih.biHeight = height;
    bih.biPlanes = 1;
    bih.biBitCount = static_cast<WORD>(bitCount);
    if (!DibHeaderUsable(&bih)) {
        return nullptr;
    }
    // The usable check bounds the total by kDibMaxBytes, so this product fits a DWORD.
    bih.biSizeImage = static_cast<DWORD>(DibRowBytes(bitCount, width) * height);
    // GHND zeroes the block, which is why the table and rows need no clearing here.
    HGLOBAL h = GlobalAlloc(GHND, DibByteSize(&bih));
    if (!h) {
        return nullptr;
    }
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return nullptr;
    }
    std::memcpy(lock.header(), &bih, sizeof bih);
    return h;
}

HGLOBAL MakeSolidDib24(int width, int height, COLORREF colour) {
    HGLOBAL h = AllocDib(width, height, 24);
    if (!h) {
        return nullptr;
    }
    DibLock lock(h);
    BITMAPINFOHEADER* bih = lock.header();
    const BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const size_t rowBytes = DibRowBytes(24, width);
    for (int y = 0; y < height; ++y) {
        BYTE* row = DibBits(bih) + rowBytes * y;
        // Equal channels make all three bytes of a pixel the same, so one memset fills the row;
        // the padding stays zero.
        if (r == g && g == b) {
            std::memset(row, r, static_cast<size_t>(width) * 3);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            row[3 * x] = b;
            row[3 * x + 1] = g;
            row[3 * x + 2] = r;
        }
    }
    return h;
}

HGLOBAL MakeGreyDib8(int width, int height, BOOL opaque) {
    HGLOBAL h = AllocDib(width, height, 8);
    if (!h) {
        return nullptr;
    }
    DibLock lock(h);
    BITMAPINFOHEADER* bih = lock.header();
    RGBQUAD* table = DibColorTable(bih);
    for (int i = 0; i < 256; ++i) {
        table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    if (opaque) {
        for (int y = 0; y < height; ++y) {
            std::memset(DibRow(bih, y), 255, static_cast<size_t>(width));
        }
    }
    return h;
}

HGLOBAL AllocDib24Like(const BITMAPINFOHEADER* src) {
    HGLOBAL h = AllocDib(src->biWidth, src->biHeight, 24);
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return nullptr;
    }
    BITMAPINFOHEADER* dst = lock.header();
    // Saved because the copy of the source header overwrites it with the size for the source's
    // depth.
    const DWORD sizeImage = dst->biSizeImage;
    std::memcpy(dst, src, kDibHeaderSize);
    dst->biBitCount = 24;
    dst->biCompression = BI_RGB;
    dst->biSizeImage = sizeImage;
    // With no entries counted, DibBits finds the rows directly behind the header.
    dst->biClrUsed = 0;
    dst->biClrImportant = 0;
    return h;
}
