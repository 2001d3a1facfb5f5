// Small helpers over packed device-independent bitmaps: a 40-byte header, the colour table,
// then the rows bottom row first, each padded to four bytes.
#pragma once

#include "images/DibPixels.h"
#include "images/DibTypes.h"

#include <cstddef>
#include <cstdint>

// The largest packed bitmap the image code builds or accepts. Outside files announce sizes
// that no real picture has; bounding them keeps a bad header from exhausting memory.
constexpr std::uint64_t kDibMaxBytes = 0x40000000;

constexpr DWORD kDibHeaderSize = 40;

// Colour-table entries: biClrUsed when nonzero, else 2, 16 or 256 for 1, 4 or 8 bits, else 0.
WORD DibColorCount(const BITMAPINFOHEADER* bih);
// The colour-table entries a bit count has without biClrUsed.
WORD DibDefaultColorCount(int bitCount);
std::uint64_t DibRowBytes(int bitCount, std::int64_t width);
// 40 + 4 x colour count + row bytes x height. Only meaningful for headers that pass
// DibHeaderUsable.
std::uint64_t DibByteSize(const BITMAPINFOHEADER* bih);
// Positive width and height, a known bit count, a table no longer than the depth allows and
// a total within kDibMaxBytes.
bool DibHeaderUsable(const BITMAPINFOHEADER* bih);

inline RGBQUAD* DibColorTable(BITMAPINFOHEADER* bih) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(bih) + kDibHeaderSize);
}
inline const RGBQUAD* DibColorTable(const BITMAPINFOHEADER* bih) {
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(bih) + kDibHeaderSize);
}
inline BYTE* DibBits(BITMAPINFOHEADER* bih) {
    return reinterpret_cast<BYTE*>(DibColorTable(bih) + DibColorCount(bih));
}
inline const BYTE* DibBits(const BITMAPINFOHEADER* bih) {
    return reinterpret_cast<const BYTE*>(DibColorTable(bih) + DibColorCount(bih));
}
// Row y counted from the bottom row as stored.
inline BYTE* DibRow(BITMAPINFOHEADER* bih, int y) {
    return DibBits(bih) + DibRowBytes(bih->biBitCount, bih->biWidth) * static_cast<size_t>(y);
}
inline const BYTE* DibRow(const BITMAPINFOHEADER* bih, int y) {
    return DibBits(bih) + DibRowBytes(bih->biBitCount, bih->biWidth) * static_cast<size_t>(y);
}

// The palette index of pixel x of a row of 1, 4 or 8 bits.
inline int DibPaletteIndex(const BYTE* row, int bitCount, int x) {
    return static_cast<int>(DibGetPixelValue(row, bitCount, x));
}

// New 24-bit bitmap with every pixel the colour; null when memory runs out.
HGLOBAL MakeSolidDib24(int width, int height, COLORREF colour);
// New 8-bit bitmap with the 256 greys as its table and rows of 0, or 255 in every pixel when
// opaque is set: the form of every mask. Null when memory runs out.
HGLOBAL MakeGreyDib8(int width, int height, BOOL opaque);
// New block holding a 40-byte header for the given size and depth, a zeroed colour table of
// the depth's default count and zeroed rows; biSizeImage set. Null on failure.
HGLOBAL AllocDib(int width, int height, int bitCount);

// New 24-bit block of the source's size keeping its other header fields (resolution), with
// no colour table and zeroed rows; null on failure.
HGLOBAL AllocDib24Like(const BITMAPINFOHEADER* src);

// Locks a block for the scope; header() is null when the block is null or cannot be locked.
class DibLock {
public:
    explicit DibLock(HGLOBAL h)
        : m_h(h), m_p(h ? static_cast<BITMAPINFOHEADER*>(GlobalLock(h)) : nullptr) {}
    ~DibLock() {
        if (m_p) {
            GlobalUnlock(m_h);
        }
    }
    DibLock(const DibLock&) = delete;
    DibLock& operator=(const DibLock&) = delete;
    BITMAPINFOHEADER* header() const { return m_p; }
    BYTE* bytes() const { return reinterpret_cast<BYTE*>(m_p); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    HGLOBAL m_h;
    BITMAPINFOHEADER* m_p;
};
