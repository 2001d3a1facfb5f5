// Resampling, mirroring and rotation of packed bitmaps, and the cache of the last transformed
// copy of a CDIB.
#include "images/DIB.h"
#include "images/DibPixels.h"
#include "images/DibResample.h"
#include "images/DibUtil.h"
#include "platform/base/CRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// A new block with the header and colour table of the source for a new size; null on failure.
HGLOBAL AllocLike(const BITMAPINFOHEADER* src, int width, int height) {
    // The copied header keeps the bit count and palette size, so the new block's colour table has
    // the same length as the source's and can be copied whole.
    BITMAPINFOHEADER bih = *src;
    bih.biWidth = width;
    bih.biHeight = height;
    if (!DibHeaderUsable(&bih)) {
        return nullptr;
    }
    // GHND zeroes the block, so the padding at the end of each row starts as 0.
    HGLOBAL h = GlobalAlloc(GHND, DibByteSize(&bih));
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return nullptr;
    }
    bih.biSizeImage =
        static_cast<DWORD>(DibRowBytes(bih.biBitCount, width) * static_cast<std::uint64_t>(height));
    std::memcpy(lock.bytes(), &bih, kDibHeaderSize);
    std::memcpy(DibColorTable(lock.header()), DibColorTable(src), 4u * DibColorCount(src));
    return h;
}

} // namespace

// Nearest-pixel resampling into a new block that the caller owns. Pixel values are copied, not
// blended, so palette indices stay valid at any bit count.
HGLOBAL ResampleDib(HGLOBAL hDib, int width, int height) {
    if (!hDib || width < 1 || height < 1) {
        return nullptr;
    }
    DibLock from(hDib);
    const BITMAPINFOHEADER* src = from.header();
    // The size check refuses a block shorter than its header claims, which the row reads would
    // otherwise run past.
    if (!src || !DibHeaderUsable(src) || GlobalSize(hDib) < DibByteSize(src)) {
        return nullptr;
    }
    HGLOBAL h = AllocLike(src, width, height);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    BITMAPINFOHEADER* dst = to.header();
    const int W = src->biWidth, H = src->biHeight, bits = src->biBitCount;
    // The step maps the first pixel to the first and the last to the last: 10 columns onto 5 give
    // a step of 2.25 and columns 0, 2, 5, 7, 9. A width of 1 takes column 0.
    const double xstep = width > 1 ? static_cast<double>(W - 1) / (width - 1) : W - 1;
    const double ystep = height > 1 ? static_cast<double>(H - 1) / (height - 1) : H - 1;
    std::vector<int> columns(static_cast<size_t>(width));
    double xs = 0.0;
    for (int i = 0; i < width; ++i, xs += xstep) {
        // The limit catches rounding error that builds up as the step is added again and again.
        columns[static_cast<size_t>(i)] = std::min(static_cast<int>(xs + 0.5), W - 1);
    }
    double ys = 0.0;
    for (int j = 0; j < height; ++j, ys += ystep) {
        const BYTE* in = DibRow(src, std::min(static_cast<int>(ys + 0.5), H - 1));
        BYTE* out = DibRow(dst, j);
        for (int i = 0; i < width; ++i) {
            DibSetPixelValue(out, bits, i, DibGetPixelValue(in, bits, columns[size_t(i)]));
        }
    }
    return h;
}

// dst is overwritten at once without freeing its handle, so it must not own a block and must not
// be the same object as src. An empty source gives an empty dst; a failure does too, and the
// caller must tell them apart.
void ResampleMaskBlock(DibMaskBlock& dst, const DibMaskBlock& src, int width, int height) {
    dst = DibMaskBlock{};
    if (src.size == 0) {
        return;
    }
    HGLOBAL h = ResampleDib(src.hMask, width, height);
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return;
    }
    dst.hMask = h;
    dst.size = static_cast<DWORD>(DibByteSize(lock.header()));
    dst.width = width;
    dst.height = height;
}

int CDIB::Resample(int width, int height) {
    // Source and target may be the same object because ResampleInto finishes both new blocks
    // before it touches the target.
    return ResampleInto(*this, *this, width, height);
}

int ResampleInto(CDIB& target, const CDIB& source, int width, int height) {
    DibMaskBlock mask;
    ResampleMaskBlock(mask, source.GetMask(), width, height);
    HGLOBAL h = ResampleDib(source.GetHandle(), width, height);
    // A source with a mask needs its resampled mask as well; otherwise the picture would be
    // replaced without it.
    if (!h || (source.GetMask().size != 0 && !mask.hMask)) {
        GlobalFree(h);
        GlobalFree(mask.hMask);
        return 0;
    }
    // Read before Attach, since target and source may be one object and the value would afterwards
    // be whatever Attach left.
    const int keepMaskOff = source.m_bMaskOff;
    if (target.Attach(h, &mask) != kDibOk) {
        // The blocks still belong to this function when Attach refuses them.
        GlobalFree(h);
        GlobalFree(mask.hMask);
        return 0;
    }
    target.m_bMaskOff = keepMaskOff;
    return 1;
}

// Stores the sine and cosine that RotatePoint and RotatedBounds use, so it must be called before
// them; the values hold until the next call.
void CDIB::SetRotationAngle(int degrees) {
    m_dAngle = degrees * std::numbers::pi / 180.0;
    m_dCos = std::cos(m_dAngle);
    m_dSin = std::sin(m_dAngle);
}

POINT CDIB::RotatePoint(POINT p, int cx, int cy) const {
    const double dx = p.x - cx, dy = p.y - cy;
    // Fractions are cut off towards zero. With the angle set to 90 degrees, (10, 0) about the
    // origin becomes (0, 10), which is clockwise where y grows downwards; callers pass the negated
    // angle for the other direction.
    return POINT{static_cast<LONG>(dx * m_dCos - dy * m_dSin + cx),
                 static_cast<LONG>(dy * m_dCos + dx * m_dSin + cy)};
}

void CDIB::RotatedBounds(RECT& rect) const {
    const int cx = (rect.left + rect.right + 1) / 2;
    const int cy = (rect.top + rect.bottom + 1) / 2;
    const POINT corners[4] = {{rect.left, rect.top},
                              {rect.right, rect.top},
                              {rect.right, rect.bottom},
                              {rect.left, rect.bottom}};
    POINT turned[4];
    for (int k = 0; k < 4; ++k) {
        turned[k] = RotatePoint(corners[k], cx, cy);
    }
    rect = PointsBoundingRect(turned, 4);
}

// Bit 1 of flags swaps left and right, bit 2 swaps the row order. The result is a new block of the
// same size and format.
HGLOBAL CDIB::FlipDib(HGLOBAL hDib, int flags) {
    DibLock from(hDib);
    const BITMAPINFOHEADER* src = from.header();
    if (!src || !DibHeaderUsable(src)) {
        return nullptr;
    }
    const int W = src->biWidth, H = src->biHeight, bits = src->biBitCount;
    HGLOBAL h = AllocLike(src, W, H);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    const size_t rowBytes = DibRowBytes(bits, W);
    for (int y = 0; y < H; ++y) {
        const BYTE* in = DibRow(src, (flags & 2) ? H - 1 - y : y);
        BYTE* out = DibRow(to.header(), y);
        if (flags & 1) {
            for (int x = 0; x < W; ++x) {
                DibSetPixelValue(out, bits, x, DibGetPixelValue(in, bits, W - 1 - x));
            }
        } else {
            std::memcpy(out, in, rowBytes);
        }
    }
    return h;
}

// The result has width and height exchanged. Each of its rows is read from one source column, and
// angles above 180 are handled as 270, the rest as 90.
HGLOBAL CDIB::RotateDib90(HGLOBAL hDib, int flags, int angle) {
    DibLock from(hDib);
    const BITMAPINFOHEADER* src = from.header();
    if (!src || !DibHeaderUsable(src)) {
        return nullptr;
    }
    const int W = src->biWidth, H = src->biHeight, bits = src->biBitCount;
    HGLOBAL h = AllocLike(src, H, W);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    BITMAPINFOHEADER* dst = to.header();
    dst->biSizeImage = 0;
    const bool late = angle > 180;
    // With no flags, 90 degrees reads the rows backwards and 270 the columns. Each flag reverses
    // one of these choices, and since a source row becomes a result column, flag 1 mirrors the
    // result from left to right.
    const bool mirrorColumn = late != ((flags & 2) != 0);
    const bool mirrorRow = late == ((flags & 1) != 0);
    for (int Y = 0; Y < W; ++Y) {
        BYTE* out = DibRow(dst, Y);
        const int column = mirrorColumn ? W - 1 - Y : Y;
        for (int X = 0; X < H; ++X) {
            const int row = mirrorRow ? H - 1 - X : X;
            DibSetPixelValue(out, bits, X, DibGetPixelValue(DibRow(src, row), bits, column));
        }
    }
    return h;
}

// Works at the source's resolution: dest supplies only the proportions. The result is as large as
// the bounds of the turned picture, and corners the picture does not reach take the background.
HGLOBAL CDIB::RotateDibAny(HGLOBAL hDib, const RECT& dest, int flags, int angle, BOOL fill) {
    DibLock from(hDib);
    const BITMAPINFOHEADER* src = from.header();
    const double rw = dest.right - dest.left, rh = dest.bottom - dest.top;
    if (!src || !DibHeaderUsable(src) || rw <= 0 || rh <= 0) {
        return nullptr;
    }
    const int W = src->biWidth, H = src->biHeight, bits = src->biBitCount;

    // Black when fill is set, white otherwise. Palette pictures need an index instead, and fall
    // back to entry 0 when the table lacks that exact colour.
    DWORD background = fill ? 0 : 0xFFFFFF;
    if (bits <= 8) {
        const BYTE want = fill ? 0 : 255;
        background = 0;
        const RGBQUAD* table = DibColorTable(src);
        for (int i = 0, n = DibColorCount(src); i < n; ++i) {
            if (table[i].rgbRed == want && table[i].rgbGreen == want && table[i].rgbBlue == want) {
                background = static_cast<DWORD>(i);
                break;
            }
        }
    }

    // The source brought to the destination's proportions.
    int Wn = W, Hn = H;
    const double aspect = rh / rw;
    // Only one side is brought in, so the picture is squeezed to the destination's shape rather
    // than cropped. A 400 x 300 source for a square destination is treated as 300 x 300.
    if (static_cast<double>(H) / W >= aspect) {
        Hn = std::max(2, static_cast<int>(aspect * W + 0.5));
    } else {
        Wn = std::max(2, static_cast<int>(H / aspect + 0.5));
    }

    SetRotationAngle(-angle);
    RECT out{0, 0, Wn, Hn};
    RotatedBounds(out);
    const int ow = out.right - out.left, oh = out.bottom - out.top;
    HGLOBAL h = AllocLike(src, std::max(ow, 1), std::max(oh, 1));
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    BITMAPINFOHEADER* dst = to.header();
    const int cx = (Wn + 1) / 2, cy = (Hn + 1) / 2;
    for (int j = 0; j < dst->biHeight; ++j) {
        BYTE* row = DibRow(dst, j);
        for (int i = 0; i < dst->biWidth; ++i) {
            // Goes from each result pixel back to its source pixel, which leaves no holes.
            // out.left and out.top move the result's origin to the turned bounds and can be
            // negative.
            POINT p = RotatePoint(POINT{out.left + i, out.top + j}, cx, cy);
            if (flags & 1) {
                p.x = Wn - 1 - p.x;
            }
            if (flags & 2) {
                p.y = Hn - 1 - p.y;
            }
            // Undoes the change of proportions, from the Wn x Hn picture back to source columns
            // and rows.
            const int sx = MulDiv(p.x, W, Wn), sy = MulDiv(p.y, H, Hn);
            DWORD v = background;
            if (sx >= 0 && sx < W && sy >= 0 && sy < H) {
                v = DibGetPixelValue(DibRow(src, sy), bits, sx);
            }
            DibSetPixelValue(row, bits, i, v);
        }
    }
    return h;
}

// Frees the cached block, so a handle that GetTransformed returned with keep set is invalid from
// here on.
void CDIB::ClearTransformCache() {
    if (m_hCache) {
        GlobalFree(m_hCache);
    }
    m_hCache = nullptr;
    m_nCacheWidth = 1;
    m_nCacheHeight = 1;
    m_nCacheFlags = 0;
    m_nCacheAngle = 0;
}

// Anything but an exact match empties the cache, and so does a call without keep. After a null
// return m_hCache is therefore null.
HGLOBAL CDIB::FindTransformed(int width, int height, int flags, int angle, BOOL keep) {
    if (keep && m_hCache && m_nCacheWidth == width && m_nCacheHeight == height &&
        m_nCacheFlags == flags && m_nCacheAngle == angle) {
        return m_hCache;
    }
    ClearTransformCache();
    return nullptr;
}

// Returns the mirrored or turned picture and changes rect to the area it covers. With keep the
// object owns the block and the caller must not free it; without keep it is the caller's. Null
// means either that the picture can be drawn as it is or that the transform failed.
HGLOBAL CDIB::GetTransformed(RECT& rect, int flags, int angle, BOOL keep, BOOL fill) {
    angle %= 360;
    if (angle < 0) {
        angle += 360;
    }
    flags &= 3;
    // Mirroring both ways equals half a turn, so an angle of 30 with both flags is handled as 210
    // with none.
    if (angle != 0 && flags == 3) {
        angle = (angle + 180) % 360;
        flags = 0;
    }
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    HGLOBAL result = nullptr;
    if (angle == 0 || angle == 180) {
        if (angle == 180) {
            // Half a turn is done as two mirrorings, which cancel any already asked for: flag 1
            // becomes flag 2, and no flags become both.
            flags ^= 3;
        }
        if (flags == 0) {
            if (keep) {
                ClearTransformCache();
            }
            return nullptr;
        }
        result = FindTransformed(w, h, flags, angle, keep);
        if (!result) {
            result = FlipDib(m_hDib, flags);
        }
    } else if (angle == 90 || angle == 270) {
        const int cx = (rect.left + rect.right + 1) / 2;
        const int cy = (rect.top + rect.bottom + 1) / 2;
        // The same exchange of sides as in MakeRotatedRectRegion, so picture and clip region cover
        // the same area.
        rect.left = cx - h / 2;
        rect.top = cy - w / 2;
        rect.right = rect.left + h;
        rect.bottom = rect.top + w;
        result = FindTransformed(w, h, flags, angle, keep);
        if (!result) {
            result = RotateDib90(m_hDib, flags, angle);
        }
    } else {
        // RotatedBounds overwrites rect, while RotateDibAny needs the proportions from before the
        // turn.
        const RECT before = rect;
        SetRotationAngle(-angle);
        RotatedBounds(rect);
        result = FindTransformed(w, h, flags, angle, keep);
        if (!result) {
            result = RotateDibAny(m_hDib, before, flags, angle, fill);
        }
    }
    // Nothing is lost by the assignment, since FindTransformed emptied the cache before a new
    // block was made. The key holds the size before the turn, matching what the next lookup
    // passes.
    if (keep && result && result != m_hCache) {
        m_hCache = result;
        m_nCacheWidth = w;
        m_nCacheHeight = h;
        m_nCacheFlags = flags;
        m_nCacheAngle = angle;
    }
    return result;
}
