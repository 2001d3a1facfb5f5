// The pixel operations of a picture that are not filters: soft focus, mosaic, colour
// replacement, key-area filling and the alpha merge and split.
#include "images/ColourModel.h"
#include "images/DIB.h"
#include "images/DibPixels.h"
#include "images/DibRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// Changes or combines pictures pixel by pixel, reaching the packed bits through short-lived
// DibLock objects. ReplaceColor edits its own picture in place, SoftFocus hands a routine to
// ReplaceByFilter that reads one raster and writes another, and FillKeyArea builds a fresh block
// and swaps it in at the end. MergeAlphaDib and SplitAlphaDib work on bare handles instead: they
// return new blocks and leave their inputs as they were. Pixel bytes run blue, green, red, the
// reverse of a COLORREF, so colours are taken apart or rebuilt before they are compared.
int CDIB::SoftFocus(double variance) {
    // Written as a negated comparison so that NaN also ends here; a variance this small would
    // divide by almost nothing in the weights below. The picture stays unchanged and the call
    // still reports 1.
    if (!(variance >= 0.01)) {
        return 1;
    }
    const double v = std::min(variance, 20.0);
    double w[7][7];
    // Gaussian weights for the 7 x 7 neighbourhood, worked out once because they depend only on
    // the offset from the centre pixel.
    for (int j = -3; j <= 3; ++j) {
        for (int i = -3; i <= 3; ++i) {
            w[j + 3][i + 3] = std::exp(-(i * i + j * j) / (2 * v)) / (2 * std::numbers::pi * v);
        }
    }
    return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                double sum[3] = {0, 0, 0}, weight = 0;
                for (int j = -3; j <= 3; ++j) {
                    for (int i = -3; i <= 3; ++i) {
                        // Neighbours outside the picture are left out of both the sum and the
                        // weight. Dividing by the weight gathered then keeps edges at full
                        // brightness: a corner pixel averages 16 neighbours instead of 49.
                        if (s.Inside(x + i, y + j)) {
                            const BYTE* p = s.At(x + i, y + j);
                            const double wk = w[j + 3][i + 3];
                            for (int ch = 0; ch < 3; ++ch) {
                                sum[ch] += wk * p[ch];
                            }
                            weight += wk;
                        }
                    }
                }
                for (int ch = 0; ch < 3; ++ch) {
                    d.At(x, y)[ch] =
                        weight > 0 ? ClampByteFromDouble(sum[ch] / weight + 0.5) : s.At(x, y)[ch];
                }
            }
        }
    });
}

int CDIB::Mosaic(int size) {
    if (size <= 1) {
        return 0;
    }
    // A block's average is a colour a palette seldom holds: a palette picture takes its blocks
    // on its colours written out at 24 bits a pixel.
    if (m_nBitCount != 24 && !ConvertTo24()) {
        return 0;
    }
    return MosaicBlocks(std::min(size, 32), true);
}

// Mode 0 recolours the pixels that equal key, mode 1 those that differ from it, and mode 2 tints
// those that differ by their brightness. Palette pictures have their colour table changed and
// their pixel indices left alone; at 16 and 32 bits nothing happens.
void CDIB::ReplaceColor(COLORREF key, COLORREF colour, int mode) {
    DibLock lock(m_hDib);
    BITMAPINFOHEADER* bih = lock.header();
    if (!bih) {
        return;
    }
    const BYTE kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    BYTE ramp[256][3]; // blue, green, red
    if (mode == 2) {
        const int nc[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
        for (int i = 0; i < 256; ++i) {
            for (int ch = 0; ch < 3; ++ch) {
                // Runs from the new colour at brightness 0 up to white at 255. With a channel of
                // 100, entry 51 becomes 100 + 51 * 155 / 255 = 131.
                ramp[i][ch] = static_cast<BYTE>(nc[ch] + (i * (255 - nc[ch])) / 255);
            }
            // A tint that happens to equal the key would make a recoloured pixel look like a key
            // pixel, so its blue moves by one step: down, or from 0 up to 1.
            if (ramp[i][0] == kb && ramp[i][1] == kg && ramp[i][2] == kr) {
                ramp[i][0] = ramp[i][0] == 0 ? 1 : static_cast<BYTE>(ramp[i][0] - 1);
            }
        }
    }
    const BYTE newColour[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    // p holds blue, green, red in that order for pixels and for colour-table entries alike.
    auto apply = [&](BYTE* p) {
        const bool match = p[0] == kb && p[1] == kg && p[2] == kr;
        if (mode == 0 && match) {
            std::copy_n(newColour, 3, p);
        } else if (mode == 1 && !match) {
            std::copy_n(newColour, 3, p);
        } else if (mode == 2 && !match) {
            // The plain mean of the three channels is at most 255, so it always fits the ramp.
            std::copy_n(ramp[(p[0] + p[1] + p[2]) / 3], 3, p);
        }
    };
    if (m_nBitCount == 24) {
        const Raster24 r(bih);
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                apply(r.At(x, y));
            }
        }
    } else if (m_nBitCount == 1 || m_nBitCount == 4 || m_nBitCount == 8) {
        RGBQUAD* table = DibColorTable(bih);
        for (int i = 0, n = DibColorCount(bih); i < n; ++i) {
            apply(&table[i].rgbBlue);
        }
    }
}

// Builds a 24-bit picture of this one's size that starts as solid fill, then copies source pixels
// into the selected area: pixels equal to key in mode 0, pixels differing from it in any other
// mode. The source is resampled and converted in place, so the caller's object is changed, even on
// some paths that return without a result.
void CDIB::FillKeyArea(COLORREF key, CDIB& source, COLORREF fill, int /*unused*/, int mode) {
    HGLOBAL result = MakeSolidDib24(m_nWidth, m_nHeight, fill);
    if (!result) {
        return;
    }
    if (!source.Resample(m_nWidth, m_nHeight) || !source.ConvertTo24() ||
        (m_nBitCount != 1 && m_nBitCount != 4 && m_nBitCount != 8 && m_nBitCount != 24)) {
        GlobalFree(result);
        return;
    }
    {
        DibLock mine(m_hDib), theirs(source.m_hDib), out(result);
        if (!mine || !theirs || !out) {
            GlobalFree(result);
            return;
        }
        const BITMAPINFOHEADER* bih = mine.header();
        const Raster24 from(theirs.header()), to(out.header());
        // Stays -1 when the palette lacks the key colour. No index equals that, so mode 0 then
        // copies nothing and the other modes copy every pixel.
        int keyIndex = -1;
        if (m_nBitCount != 24) {
            const RGBQUAD* table = DibColorTable(bih);
            for (int i = 0, n = DibColorCount(bih); i < n; ++i) {
                if (RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue) == (key & 0xFFFFFF)) {
                    keyIndex = i;
                    break;
                }
            }
        }
        const BYTE fb = GetBValue(fill), fg = GetGValue(fill), fr = GetRValue(fill);
        for (int y = 0; y < m_nHeight; ++y) {
            const BYTE* row = DibRow(bih, y);
            for (int x = 0; x < m_nWidth; ++x) {
                bool equal;
                if (m_nBitCount == 24) {
                    const BYTE* p = row + 3 * x;
                    equal = RGB(p[2], p[1], p[0]) == (key & 0xFFFFFF);
                } else {
                    equal = static_cast<int>(DibGetPixelValue(row, m_nBitCount, x)) == keyIndex;
                }
                // True for the pixels to skip, which keep the fill colour the block was made with.
                if (equal != (mode == 0)) {
                    continue;
                }
                BYTE* d = to.At(x, y);
                std::copy_n(from.At(x, y), 3, d);
                // A copied pixel that equals the fill is shifted by one step of blue, so in the
                // result the exact fill colour marks only the pixels that were not copied.
                if (d[0] == fb && d[1] == fg && d[2] == fr) {
                    d[0] = d[0] == 0 ? 1 : static_cast<BYTE>(d[0] - 1);
                }
            }
        }
    }
    ReplaceBlockKeepMask(result);
}

// Joins a 1, 4, 8 or 24-bit picture and an 8-bit mask of the same size into a new 32-bit block,
// which the caller must free. Null means the inputs do not fit together or memory ran out.
HGLOBAL MergeAlphaDib(HGLOBAL hColour, HGLOBAL hAlpha) {
    DibLock colour(hColour), alpha(hAlpha);
    const BITMAPINFOHEADER* c = colour.header();
    const BITMAPINFOHEADER* a = alpha.header();
    if (!c || !a || !DibHeaderUsable(c) || !DibHeaderUsable(a) || a->biBitCount != 8 ||
        a->biWidth != c->biWidth || a->biHeight != c->biHeight) {
        return nullptr;
    }
    const int bits = c->biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        return nullptr;
    }
    const int width = c->biWidth, height = c->biHeight;
    HGLOBAL h = AllocDib(width, height, 32);
    DibLock out(h);
    if (!out) {
        GlobalFree(h);
        return nullptr;
    }
    BITMAPINFOHEADER* o = out.header();
    // The whole header is copied to carry over fields such as the resolution; those that depend on
    // the pixel format are then set for 32 bits without a palette.
    std::memcpy(o, c, kDibHeaderSize);
    o->biBitCount = 32;
    o->biCompression = BI_RGB;
    o->biClrUsed = 0;
    o->biClrImportant = 0;
    o->biSizeImage = static_cast<DWORD>(4ull * width * height);
    const RGBQUAD* table = DibColorTable(c);
    const int colours = DibColorCount(c);
    const RGBQUAD* greys = DibColorTable(a);
    const int alphaColours = DibColorCount(a);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = DibRow(c, y);
        const BYTE* am = DibRow(a, y);
        BYTE* p = DibRow(o, y);
        for (int x = 0; x < width; ++x, p += 4) {
            if (bits == 24) {
                std::copy_n(in + 3 * x, 3, p);
            } else {
                const int i = DibPaletteIndex(in, bits, x);
                // Indices beyond the colour table are not looked up; such a pixel keeps the colour
                // bytes that AllocDib left.
                if (i < colours) {
                    p[0] = table[i].rgbBlue;
                    p[1] = table[i].rgbGreen;
                    p[2] = table[i].rgbRed;
                }
            }
            // Alpha is the red part of the mask's palette entry, not the raw index, so a mask with
            // a reordered palette works too. An index past the table counts as 0.
            p[3] = am[x] < alphaColours ? greys[am[x]].rgbRed : 0;
        }
    }
    return h;
}

// The caller owns both blocks on success. *alpha is written only then, so after a null return it
// still holds its earlier value.
HGLOBAL SplitAlphaDib(HGLOBAL h32, HGLOBAL* alpha) {
    DibLock from(h32);
    const BITMAPINFOHEADER* s = from.header();
    if (!s || !alpha || s->biBitCount != 32 || !DibHeaderUsable(s)) {
        return nullptr;
    }
    const int width = s->biWidth, height = s->biHeight;
    HGLOBAL colours = AllocDib(width, height, 24);
    HGLOBAL grey = MakeGreyDib8(width, height, FALSE);
    if (!colours || !grey) {
        // GlobalFree accepts null, so one path cleans up whichever of the two was allocated.
        GlobalFree(colours);
        GlobalFree(grey);
        return nullptr;
    }
    DibLock c(colours), g(grey);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = DibRow(s, y);
        BYTE* out = DibRow(c.header(), y);
        BYTE* a = DibRow(g.header(), y);
        for (int x = 0; x < width; ++x) {
            std::copy_n(in + 4 * x, 3, out + 3 * x);
            a[x] = in[4 * x + 3];
        }
    }
    *alpha = grey;
    return colours;
}
