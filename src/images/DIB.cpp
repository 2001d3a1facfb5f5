/*
 * Owns an uncompressed bitmap in a global memory block, with an optional mask block beside it.
 * Attach checks a block and caches its size and depth in the members that the other methods rely
 * on. A block changes owner only when Attach succeeds; after a failure the caller still has to
 * free it, as Clone and ReplaceBlockKeepMask do. Copying, cloning and converting carry the mask
 * along with the picture.
 */
#include "images/DIB.h"

#include "images/DibUtil.h"

#include <cstring>

namespace {

// Attach refuses other depths, so a held picture that is not 24-bit has a colour table.
bool IsHeldDepth(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

} // namespace

CDIB::CDIB() = default;

CDIB::~CDIB() {
    Free();
}

// Clears the handles and cached values too, so calling it again on an empty object does no harm.
// The m_bMaskOff flag is left as it was.
int CDIB::Free() {
    if (m_hDib) {
        GlobalFree(m_hDib);
    }
    m_hDib = nullptr;
    m_dwSize = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitCount = 0;
    if (m_mask.hMask) {
        GlobalFree(m_mask.hMask);
    }
    m_mask = DibMaskBlock{};
    ClearTransformCache();
    return 1;
}

int CDIB::Attach(HGLOBAL hDib, const DibMaskBlock* mask) {
    // The old picture goes first, even if the new block is then refused, so hDib must not be the
    // block already held.
    Free();
    DibLock lock(hDib);
    BITMAPINFOHEADER* bih = lock.header();
    if (!bih) {
        return kDibNoMemory;
    }
    // Every reader of a held picture finds its colours right after a 40-byte header.
    if (GlobalSize(hDib) < kDibHeaderSize || bih->biSize != kDibHeaderSize ||
        bih->biCompression != BI_RGB || !IsHeldDepth(bih->biBitCount) || !DibHeaderUsable(bih) ||
        GlobalSize(hDib) < DibByteSize(bih)) {
        // On failure the object is empty, and hDib and the mask still belong to the caller.
        return kDibBadSize;
    }
    // Uncompressed bitmaps may carry 0 here, so the field is filled in from the dimensions.
    bih->biSizeImage = static_cast<DWORD>(DibRowBytes(bih->biBitCount, bih->biWidth) *
                                          static_cast<std::uint64_t>(bih->biHeight));
    m_hDib = hDib;
    // This is the computed size; the memory block itself may be larger, and CopyFrom copies only
    // this many bytes.
    m_dwSize = static_cast<DWORD>(DibByteSize(bih));
    m_nWidth = bih->biWidth;
    m_nHeight = bih->biHeight;
    m_nBitCount = bih->biBitCount;
    if (mask) {
        m_mask = *mask;
    }
    return kDibOk;
}

// Gives the picture up without freeing it: the caller owns the returned block, and the mask as
// well when it passes a place for it.
HGLOBAL CDIB::Detach(DibMaskBlock* mask) {
    HGLOBAL h = m_hDib;
    m_hDib = nullptr;
    m_dwSize = 0;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitCount = 0;
    if (mask) {
        *mask = m_mask;
    } else if (m_mask.hMask) {
        // Nobody takes the mask: freeing it here keeps it from being lost.
        GlobalFree(m_mask.hMask);
    }
    m_mask = DibMaskBlock{};
    return h;
}

void CDIB::CopyMaskBlock(DibMaskBlock& dst, const DibMaskBlock& src) {
    // Overwritten without being freed, so dst must not own a block. It stays empty on every
    // failure, and callers tell a failed copy from an absent mask by looking at the source's size.
    dst = DibMaskBlock{};
    if (src.size == 0 || !src.hMask || GlobalSize(src.hMask) < src.size) {
        return;
    }
    HGLOBAL h = GlobalAlloc(GHND, src.size);
    if (!h) {
        return;
    }
    DibLock from(src.hMask);
    DibLock to(h);
    if (!from || !to) {
        GlobalFree(h);
        return;
    }
    std::memcpy(to.bytes(), from.bytes(), src.size);
    dst.hMask = h;
    dst.size = src.size;
    dst.width = src.width;
    dst.height = src.height;
}

int CDIB::CopyFrom(const CDIB& src) {
    // Without this check the block would be detached or freed before it could be read.
    if (&src == this) {
        return m_hDib != nullptr ? 1 : 0;
    }
    // A block of the same size is written over in place: a fresh one of a photograph's size
    // costs more to map in than the copy itself.
    HGLOBAL h = nullptr;
    if (m_hDib && src.m_hDib && m_dwSize == src.m_dwSize && GlobalSize(m_hDib) == m_dwSize) {
        // Detaching hides the block from the Free below, and also frees the old mask because no
        // place is passed for it.
        h = Detach();
    }
    Free();
    // An empty source empties this object as well and answers 0, the same result as a failure.
    if (!src.m_hDib) {
        m_bMaskOff = src.m_bMaskOff;
        return 0;
    }
    if (!h) {
        h = GlobalAlloc(GHND, src.m_dwSize);
    }
    if (!h) {
        return 0;
    }
    {
        DibLock from(src.m_hDib);
        DibLock to(h);
        if (!from || !to) {
            GlobalFree(h);
            return 0;
        }
        std::memcpy(to.bytes(), from.bytes(), src.m_dwSize);
    }
    m_hDib = h;
    m_dwSize = src.m_dwSize;
    m_nWidth = src.m_nWidth;
    m_nHeight = src.m_nHeight;
    m_nBitCount = src.m_nBitCount;
    m_bMaskOff = src.m_bMaskOff;
    if (src.m_mask.hMask && src.m_mask.size != 0) {
        CopyMaskBlock(m_mask, src.m_mask);
        // The picture is already in place at this point; a mask that could not be copied still
        // makes the result 0.
        if (!m_mask.hMask) {
            return 0;
        }
    }
    return 1;
}

CDIB* CDIB::Clone() const {
    HGLOBAL h = nullptr;
    {
        DibLock lock(m_hDib);
        if (!lock) {
            return nullptr;
        }
        h = DuplicateDib(lock.header());
    }
    if (!h) {
        return nullptr;
    }
    DibMaskBlock mask;
    CopyMaskBlock(mask, m_mask);
    // A picture whose mask cannot be copied is not cloned at all.
    if (m_mask.size != 0 && !mask.hMask) {
        GlobalFree(h);
        return nullptr;
    }
    auto* copy = new (std::nothrow) CDIB;
    // When Attach refuses, the copy owns nothing, so both blocks are freed here besides the
    // object.
    if (!copy || copy->Attach(h, &mask) != kDibOk) {
        delete copy;
        GlobalFree(h);
        GlobalFree(mask.hMask);
        return nullptr;
    }
    return copy;
}

COLORREF CDIB::GetPixel(int x, int y) const {
    // Points outside the picture read as 0, which is the same value as a black pixel.
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
        return 0;
    }
    DibLock lock(m_hDib);
    const BITMAPINFOHEADER* bih = lock.header();
    if (!bih) {
        return 0;
    }
    // Rows are stored bottom-up: in a picture 100 high, y = 0 is stored row 99.
    const BYTE* row = DibRow(bih, m_nHeight - 1 - y);
    if (m_nBitCount == 1 || m_nBitCount == 4 || m_nBitCount == 8) {
        const int index = DibPaletteIndex(row, m_nBitCount, x);
        // A pixel may hold an index beyond the colour table, which must not be looked up.
        if (index >= DibColorCount(bih)) {
            return 0;
        }
        const RGBQUAD q = DibColorTable(bih)[index];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    const BYTE* p = row + 3 * x;
    // The bytes lie in the order blue, green, red, so red is the third.
    return RGB(p[2], p[1], p[0]);
}

// The caller must provide as many readable bytes as the header describes, and owns the block
// returned.
HGLOBAL CDIB::DuplicateDib(const BITMAPINFOHEADER* packed) {
    if (!packed || !DibHeaderUsable(packed)) {
        return nullptr;
    }
    const std::uint64_t size = DibByteSize(packed);
    HGLOBAL h = GlobalAlloc(GHND, size);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    if (!to) {
        GlobalFree(h);
        return nullptr;
    }
    std::memcpy(to.bytes(), packed, size);
    return h;
}

// Leaves the source block as it is and returns a new one for the caller to own; null for a picture
// that is already 24-bit.
HGLOBAL CDIB::ExpandTo24Bit(HGLOBAL hDib) {
    DibLock from(hDib);
    const BITMAPINFOHEADER* src = from.header();
    if (!src || !DibHeaderUsable(src)) {
        return nullptr;
    }
    const int bits = src->biBitCount;
    if (bits != 1 && bits != 4 && bits != 8) {
        return nullptr;
    }
    const int width = src->biWidth, height = src->biHeight;
    HGLOBAL h = AllocDib24Like(src);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    BITMAPINFOHEADER* dst = to.header();
    const RGBQUAD* table = DibColorTable(src);
    const int colours = DibColorCount(src);
    for (int y = 0; y < height; ++y) {
        // Source and target use the same stored row number, so the picture keeps its orientation
        // without any flipping.
        const BYTE* in = DibRow(src, y);
        BYTE* out = DibRow(dst, y);
        for (int x = 0; x < width; ++x) {
            const int index = DibPaletteIndex(in, bits, x);
            // Indexes past the colour table are skipped, leaving the target pixel unwritten.
            if (index < colours) {
                out[3 * x] = table[index].rgbBlue;
                out[3 * x + 1] = table[index].rgbGreen;
                out[3 * x + 2] = table[index].rgbRed;
            }
        }
    }
    return h;
}

int CDIB::ConvertTo24() {
    if (m_nBitCount == 24) {
        return 1;
    }
    HGLOBAL h = ExpandTo24Bit(m_hDib);
    // A failed conversion leaves the picture and its mask as they were.
    if (!h) {
        return 0;
    }
    ReplaceBlockKeepMask(h);
    return 1;
}

// Takes over hNew in every case: it is either attached or freed.
void CDIB::ReplaceBlockKeepMask(HGLOBAL hNew) {
    DibMaskBlock mask;
    // The mask is lifted out first because Attach begins with Free, which would delete it.
    HGLOBAL old = Detach(&mask);
    GlobalFree(old);
    // If the new block is refused, the old one is already gone, so the object ends up empty.
    if (Attach(hNew, &mask) != kDibOk) {
        GlobalFree(hNew);
        GlobalFree(mask.hMask);
    }
}
