// Building small images for tests and reading their pixels back.
#pragma once

#include "images/DIB.h"
#include "images/DibPixels.h"
#include "images/DibUtil.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace dibtest {

// Pixels are given top row first, as COLORREFs.
inline HGLOBAL Make24(int width, int height, const std::vector<COLORREF>& pixels) {
    HGLOBAL h = AllocDib(width, height, 24);
    DibLock lock(h);
    for (int y = 0; y < height; ++y) {
        // DIB rows are stored bottom-up: with height 3, list row 0 goes to stored row 2.
        BYTE* row = DibRow(lock.header(), height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixels[static_cast<size_t>(y * width + x)];
            // A 24-bit DIB pixel is stored as blue, green, red, the reverse of the order in a
            // COLORREF.
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    // The block belongs to the caller until a CDIB takes it over.
    return h;
}

// A palette image; indices top row first.
inline HGLOBAL MakePalette(int bits, int width, int height, const std::vector<COLORREF>& table,
                           const std::vector<int>& indices) {
    HGLOBAL h = AllocDib(width, height, bits);
    DibLock lock(h);
    RGBQUAD* t = DibColorTable(lock.header());
    for (size_t i = 0; i < table.size(); ++i) {
        // RGBQUAD starts with blue as well, and its fourth byte is reserved.
        t[i] = RGBQUAD{GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
    }
    for (int y = 0; y < height; ++y) {
        BYTE* row = DibRow(lock.header(), height - 1 - y);
        for (int x = 0; x < width; ++x) {
            DibSetPixelValue(row, bits, x, static_cast<DWORD>(indices[size_t(y * width + x)]));
        }
    }
    return h;
}

inline void Attach(CDIB& dib, HGLOBAL h) {
    // A failed ASSERT returns from this helper, not from the test that called it, so the test goes
    // on with an empty picture.
    ASSERT_EQ(dib.Attach(h), kDibOk);
}

// Every pixel of a CDIB, top row first.
inline std::vector<COLORREF> Pixels(const CDIB& dib) {
    std::vector<COLORREF> out;
    for (int y = 0; y < dib.GetHeight(); ++y) {
        for (int x = 0; x < dib.GetWidth(); ++x) {
            // The order matches the lists given to Make24 and MakePalette, so a result can be
            // compared with such a list directly.
            out.push_back(dib.GetPixel(x, y));
        }
    }
    return out;
}

inline std::vector<COLORREF> Flat(int count, COLORREF c) {
    return std::vector<COLORREF>(static_cast<size_t>(count), c);
}

} // namespace dibtest
