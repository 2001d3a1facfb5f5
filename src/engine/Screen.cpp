/*
 * Holds an image and an optional 8-bit mask as packed DIBs in memory blocks the object owns, and
 * captures, crops, masks, blurs, blends and draws them. Operations turn a header pointer into a
 * Dib through View, which turns away shapes the pixel code cannot handle, and then address rows
 * from the top. New blocks are sized by DibBytes before WriteHeader fills in their header. A mask
 * is usually made by comparing two renderings, then weighted, blurred and used by the compose
 * calls. The mask calls return a block the object still owns; CropBlock and the compose calls
 * return one the caller must free.
 */
#include "engine/Screen.h"

#include "platform/base/CException.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeaderSize = 40;
constexpr int kMaskHeaderAndPalette = kHeaderSize + 256 * 4;
// Device captures go in bands no larger than this.
constexpr long long kBandBytes = 5242880;

// DIB rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which round up to 4
// units or 16 bytes. The sum is done in int, so new blocks go through DibBytes first, which
// repeats it in 64 bits.
int Stride(int width, int bitCount) {
    return ((width * bitCount + 31) / 32) * 4;
}

// Palette depths are taken to carry a full table: 2, 16 or 256 entries for 1, 4 or 8 bits. The
// header's own count of used colours is not consulted, so a block with a shorter table would have
// its rows looked for in the wrong place.
int TableEntries(int bitCount) {
    return bitCount <= 8 ? 1 << bitCount : 0;
}

// The bytes of a packed DIB of that shape, or -1 when it does not fit in an int.
int DibBytes(int width, int height, int bitCount) {
    if (width <= 0 || height <= 0) {
        return -1;
    }
    const long long stride = ((static_cast<long long>(width) * bitCount + 31) / 32) * 4;
    // For 100 by 50 pixels at 8 bits this is 100 * 50 + 40 + 1024 = 6064 bytes.
    const long long bytes = stride * height + kHeaderSize + 4LL * TableEntries(bitCount);
    return bytes <= INT_MAX ? static_cast<int>(bytes) : -1;
}

// The positive height marks the rows as stored bottom-up, which Dib::Row relies on. Colour table
// and pixels are left to the caller, and the shape must have passed DibBytes, since the image size
// is multiplied in int.
void WriteHeader(void* block, int width, int height, int bitCount) {
    BITMAPINFOHEADER h{};
    h.biSize = kHeaderSize;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(Stride(width, bitCount) * height);
    std::memcpy(block, &h, sizeof h);
}

// A packed DIB seen as rows counted from the top.
struct Dib {
    // Borrowed, like bits: a view is good only as long as the block behind it lives.
    const BITMAPINFOHEADER* header = nullptr;
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int stride = 0;
    BYTE* bits = nullptr;

    // The last row in memory is the top one: with 10 rows, Row(0) lies 9 strides past bits and
    // Row(9) at bits itself. The index is not checked, so callers clip first.
    BYTE* Row(int top) const { return bits + static_cast<size_t>(height - 1 - top) * stride; }
    const RGBQUAD* Table() const {
        return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) +
                                                kHeaderSize);
    }
    bool SameShape(const Dib& o) const {
        return width == o.width && height == o.height && bitCount == o.bitCount;
    }
};

// Turns away null, top-down DIBs (negative height) and depths such as 16 bits, leaving d
// unchanged. The header does not tell how large its memory is, so the caller must know that the
// table and all rows are there.
bool View(const BITMAPINFOHEADER* h, Dib& d) {
    if (h == nullptr || h->biWidth <= 0 || h->biHeight <= 0) {
        return false;
    }
    const int bc = h->biBitCount;
    if (bc != 1 && bc != 4 && bc != 8 && bc != 24 && bc != 32) {
        return false;
    }
    d.header = h;
    d.width = h->biWidth;
    d.height = h->biHeight;
    d.bitCount = bc;
    d.stride = Stride(d.width, bc);
    // The const is cast away so that one view type serves both reading and writing; callers write
    // only through views of their own blocks or of a mask passed in for changing.
    d.bits =
        const_cast<BYTE*>(reinterpret_cast<const BYTE*>(h)) + kHeaderSize + 4 * TableEntries(bc);
    return true;
}

// A null block gives a null header, which View refuses, so callers need no separate test for a
// missing image or mask.
BITMAPINFOHEADER* HeaderOf(const CMemory* block) {
    return block != nullptr ? static_cast<BITMAPINFOHEADER*>(block->GetData()) : nullptr;
}

// Blue, green and red of pixel x of a row, through the colour table below 24 bits.
void PixelBgr(const Dib& d, const BYTE* row, int x, BYTE out[3]) {
    if (d.bitCount >= 24) {
        const BYTE* p = row + x * (d.bitCount / 8);
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        return;
    }
    const int perByte = 8 / d.bitCount;
    // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 gives 2 pixels per
    // byte and a shift of (2 - 1 - 1) * 4 = 0, so the low half of byte 1 is the table index.
    const int shift = (perByte - 1 - x % perByte) * d.bitCount;
    const int index = (row[x / perByte] >> shift) & ((1 << d.bitCount) - 1);
    const RGBQUAD& q = d.Table()[index];
    out[0] = q.rgbBlue;
    out[1] = q.rgbGreen;
    out[2] = q.rgbRed;
}

} // namespace

CScreen::~CScreen() {
    FreeBlock(m_mask);
    FreeBlock(m_image);
}

BITMAPINFOHEADER* CScreen::GetImage() const {
    return HeaderOf(m_image);
}

BITMAPINFOHEADER* CScreen::GetMask() const {
    return HeaderOf(m_mask);
}

// A failed Alloc becomes a null return with the empty CMemory deleted, so callers have one thing
// to test. The block belongs to the caller until it is stored in a member.
CMemory* CScreen::AllocBlock(int size) {
    auto* block = new CMemory;
    if (block->Alloc(size) == nullptr) {
        delete block;
        return nullptr;
    }
    return block;
}

// Deleting null does nothing, which the callers rely on when they free members that may be unset.
void CScreen::FreeBlock(CMemory* block) {
    delete block;
}

// Takes ownership of b when it is given, otherwise of a. Null and the block already held are
// ignored, the latter because freeing it first would leave the member dangling. The mask stays as
// it was, even if its size no longer fits.
void CScreen::AttachImage(CMemory* a, CMemory* b) {
    CMemory* next = b != nullptr ? b : a;
    if (next == nullptr || next == m_image) {
        return;
    }
    // The image held before would otherwise be lost with its memory.
    FreeBlock(m_image);
    m_image = next;
}

void CScreen::ReplaceMask(CMemory* mask) {
    // Passing the mask already held must not free it; passing null drops the current one.
    if (mask != m_mask) {
        FreeBlock(m_mask);
        m_mask = mask;
    }
}

// Writes only the header: the grey palette is filled in by MakeMaskFromDiff. The new block is not
// yet the object's mask, so a caller can finish it before it replaces the old one.
CMemory* CScreen::NewMask(int width, int height) {
    const int bytes = DibBytes(width, height, 8);
    CMemory* mask = bytes > 0 ? AllocBlock(bytes) : nullptr;
    if (mask != nullptr) {
        WriteHeader(mask->GetData(), width, height, 8);
    }
    return mask;
}

// All or nothing: the old blocks go first, and if either new one cannot be had the object ends up
// with neither and the answer is 0. Without withMask an earlier mask is still dropped.
int CScreen::Create(const int size[2], int withMask) {
    FreeBlock(m_mask);
    FreeBlock(m_image);
    m_mask = nullptr;
    m_image = nullptr;
    const int bytes = DibBytes(size[0], size[1], 24);
    m_image = bytes > 0 ? AllocBlock(bytes) : nullptr;
    if (m_image != nullptr) {
        WriteHeader(m_image->GetData(), size[0], size[1], 24);
    }
    if (m_image != nullptr && withMask != 0) {
        m_mask = NewMask(size[0], size[1]);
    }
    if (m_image == nullptr || (withMask != 0 && m_mask == nullptr)) {
        FreeBlock(m_mask);
        FreeBlock(m_image);
        m_mask = nullptr;
        m_image = nullptr;
        return 0;
    }
    return 1;
}

CMemory* CScreen::CaptureBitmap(HDC dc, HBITMAP bitmap, int colourCount, int startLine,
                                int lineCount) {
    BITMAP bm{};
    if (GetObject(bitmap, sizeof bm, &bm) == 0) {
        return nullptr;
    }
    const int lines = lineCount == -1 ? bm.bmHeight : lineCount;
    // The requested depth is rounded to one the class stores: 24 or 16 give 24 bits, 8 gives 8, 4
    // gives 4, and 1 or less gives 1.
    const int bitCount = colourCount >= 9 ? 24 : colourCount >= 5 ? 8 : colourCount >= 2 ? 4 : 1;
    const int bytes = DibBytes(bm.bmWidth, lines, bitCount);
    CMemory* block = bytes > 0 ? AllocBlock(bytes) : nullptr;
    if (block == nullptr) {
        return nullptr;
    }
    WriteHeader(block->GetData(), bm.bmWidth, lines, bitCount);
    Dib d;
    // The result needs no test, since the header just written has a positive size and one of the
    // accepted depths.
    View(HeaderOf(block), d);
    // GetDIBits reads the wanted format from the header in the block and, for palette depths, also
    // writes the colour table that follows it.
    const int got =
        GetDIBits(dc, bitmap, static_cast<UINT>(startLine), static_cast<UINT>(lines), d.bits,
                  reinterpret_cast<BITMAPINFO*>(block->GetData()), DIB_RGB_COLORS);
    // From here the old image is gone whether or not the capture worked; the earlier failures
    // leave it in place. The mask is not touched in either case.
    FreeBlock(m_image);
    m_image = nullptr;
    // A short count means part of the rows was not delivered, so the block is dropped rather than
    // kept half filled.
    if (got != lines) {
        FreeBlock(block);
        return nullptr;
    }
    m_image = block;
    return m_image;
}

int CScreen::CaptureFromDC(CDC* dc, const RECT* logicalRect) {
    POINT topLeft{logicalRect->left, logicalRect->top};
    // Corner and size must be converted while the caller's mapping mode is still in force; after
    // the switch to MM_TEXT below, logical units are pixels.
    dc->LPtoDP(&topLeft, 1);
    SIZE size{logicalRect->right - logicalRect->left, logicalRect->bottom - logicalRect->top};
    dc->LPtoDP(&size);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    // The negated origin makes logical (0, 0) fall on the captured corner: with a corner at device
    // (30, 40), point 0 maps to 0 - (-30) = 30 across and 40 down. The blits can then read from
    // (0, 0).
    dc->SetWindowOrg(-topLeft.x, -topLeft.y);
    const int dims[2] = {static_cast<int>(size.cx), static_cast<int>(size.cy)};
    // Replaces the image and drops any mask. An empty rectangle fails here, so at least one row is
    // left for the band arithmetic below.
    if (!Create(dims, 0)) {
        dc->RestoreDC(saved);
        return 0;
    }
    const long long bytesPerPixel = (dc->GetDeviceCaps(BITSPIXEL) + 7) / 8;
    // At 4 bytes a pixel, 2000 by 3000 pixels take 24000000 bytes, which is 4 whole bands and a
    // rest, so 5 bands. The added 1 also keeps the divisor below from being zero.
    const long long bands =
        (static_cast<long long>(dims[0]) * dims[1] * bytesPerPixel) / kBandBytes + 1;
    // Rounds up so that the bands cover every row: 3000 rows in 5 bands give 600 each, 1001 rows
    // give 201, with the last band cut to what remains.
    const int bandHeight = static_cast<int>(static_cast<double>(dims[1]) / bands + 0.99999);
    for (int top = 0; top < dims[1]; top += bandHeight) {
        const int rows = std::min(bandHeight, dims[1] - top);
        CDC memory;
        CBitmap bitmap;
        if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, dims[0], rows)) {
            // The exception leaves this function at once, so the caller's context has to be
            // restored before the throw.
            dc->RestoreDC(saved);
            AfxThrowResourceException();
        }
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.SetMapMode(MM_TEXT);
        // Moves row top of the picture to row 0 of the small band bitmap. The blit below then
        // names the full area and the bitmap's edges clip it to this band.
        memory.SetViewportOrg(0, -top);
        memory.BitBlt(0, 0, dims[0], dims[1], dc, 0, 0, SRCCOPY);
        // GetDIBits requires that the bitmap is not selected into a device context, so it is taken
        // out before the capture.
        memory.SelectObject(old);
        CScreen band;
        // Asking for 24 bits matches the image Create made; CopyRows refuses rows of another
        // depth. The temporary CScreen frees its copy at the end of each round.
        band.CaptureBitmap(memory.GetSafeHdc(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), 24, 0,
                           -1);
        CopyRows(band, top, 0, -1);
    }
    dc->RestoreDC(saved);
    return 1;
}

// Row numbers count from the top, and a rowCount of -1 means all source rows from srcTopRow on.
// Rows outside either image are skipped, so 1 can also mean that nothing overlapped. The mask is
// copied only if this object has one; if the source then has no matching mask the answer is 0,
// although the image rows have already been copied.
int CScreen::CopyRows(const CScreen& src, int dstTopRow, int srcTopRow, int rowCount) {
    Dib dst;
    Dib from;
    if (!View(GetImage(), dst) || !View(src.GetImage(), from)) {
        return 0;
    }
    // Rows of another width or depth would be copied with the wrong stride.
    if (dst.width != from.width || dst.bitCount != from.bitCount) {
        return 0;
    }
    if (rowCount == -1) {
        rowCount = from.height - srcTopRow;
    }
    // The loop index counts from the requested start, so negative starts raise its lower limit.
    // With dstTopRow -2, 10 source rows and 8 target rows, i runs from 2 to 9 and fills target
    // rows 0 to 7 from source rows 2 to 9.
    const int first = std::max({0, -dstTopRow, -srcTopRow});
    const int last = std::min({rowCount, dst.height - dstTopRow, from.height - srcTopRow});
    for (int i = first; i < last; ++i) {
        std::memcpy(dst.Row(dstTopRow + i), from.Row(srcTopRow + i),
                    static_cast<size_t>(dst.stride));
    }
    if (m_mask == nullptr) {
        return 1;
    }
    Dib dstMask;
    Dib fromMask;
    if (!View(GetMask(), dstMask) || !View(src.GetMask(), fromMask) ||
        dstMask.width != fromMask.width) {
        return 0;
    }
    const int lastMask =
        std::min({rowCount, dstMask.height - dstTopRow, fromMask.height - srcTopRow});
    for (int i = first; i < lastMask; ++i) {
        std::memcpy(dstMask.Row(dstTopRow + i), fromMask.Row(srcTopRow + i),
                    static_cast<size_t>(dstMask.stride));
    }
    return 1;
}

// Cuts a rectangle out of dib, or of the own image when dib is null, into a new block of the same
// depth and colour table. The rectangle may reach beyond the source; those parts get fillByte. The
// caller owns the result, and null means an unusable source or no memory.
CMemory* CScreen::CropBlock(int x, int y, int width, int height, int fillByte,
                            const BITMAPINFOHEADER* dib) {
    Dib from;
    if (!View(dib != nullptr ? dib : GetImage(), from)) {
        return nullptr;
    }
    const int bytes = DibBytes(width, height, from.bitCount);
    CMemory* block = bytes > 0 ? AllocBlock(bytes) : nullptr;
    if (block == nullptr) {
        return nullptr;
    }
    WriteHeader(block->GetData(), width, height, from.bitCount);
    std::memcpy(static_cast<BYTE*>(block->GetData()) + kHeaderSize, from.Table(),
                4 * static_cast<size_t>(TableEntries(from.bitCount)));
    Dib to;
    View(HeaderOf(block), to);
    const int pixelBytes = from.bitCount / 8;
    const int firstColumn = std::max(x, 0);
    // With x = -3, width 10 and a source 5 pixels wide, columns 0 to 4 are copied and land at
    // column 3 of the new row; the rest keeps the fill.
    const int endColumn = std::min(x + width, from.width);
    for (int i = 0; i < height; ++i) {
        BYTE* row = to.Row(i);
        std::memset(row, fillByte, static_cast<size_t>(to.stride));
        const int sourceRow = y + i;
        // Below 8 bits a pixel has no whole byte to copy, so for those depths the rows hold only
        // the fill.
        if (pixelBytes == 0 || sourceRow < 0 || sourceRow >= from.height ||
            firstColumn >= endColumn) {
            continue;
        }
        std::memcpy(row + (firstColumn - x) * pixelBytes,
                    from.Row(sourceRow) + firstColumn * pixelBytes,
                    static_cast<size_t>((endColumn - firstColumn) * pixelBytes));
    }
    return block;
}

// Both crops are finished before the own blocks are freed, so src may be this very object. The
// answer is 1 only when image and mask were both made; a source without a mask gives 0 but still
// leaves the cropped image here.
int CScreen::CopyCropFrom(int x, int y, int width, int height, const CScreen& src) {
    CMemory* image =
        src.GetImage() != nullptr ? CropBlock(x, y, width, height, 0, src.GetImage()) : nullptr;
    CMemory* mask =
        src.GetMask() != nullptr ? CropBlock(x, y, width, height, 0, src.GetMask()) : nullptr;
    FreeBlock(m_image);
    FreeBlock(m_mask);
    m_image = image;
    m_mask = mask;
    return image != nullptr && mask != nullptr ? 1 : 0;
}

int CScreen::CopyFrom(const CScreen& src) {
    // A block missing in the source counts as success and clears the one here. A failed copy
    // leaves that member null, and the mask is still attempted after the image has failed.
    auto copy = [this](const CMemory* from, CMemory*& to) {
        FreeBlock(to);
        to = nullptr;
        if (from == nullptr) {
            return true;
        }
        to = new CMemory;
        if (to->CopyFrom(*from) == nullptr) {
            FreeBlock(to);
            to = nullptr;
            return false;
        }
        return true;
    };
    const bool image = copy(src.m_image, m_image);
    const bool mask = copy(src.m_mask, m_mask);
    return image && mask ? 1 : 0;
}

// Marks the pixels on which two renderings agree, judged by the blue byte alone. If a shape is
// drawn once over black and once over white, its own pixels match while bare background reads 0
// against 255. Both inputs must be 24-bit and of one size; otherwise the answer is null and the
// current mask stays.
CMemory* CScreen::MakeMaskFromDiff(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b,
                                   int transparency) {
    const int t = std::clamp(transparency, 0, 100);
    // Transparency 0 gives 255, 50 gives 255 - 127.5 cut to 127, and 100 gives 0.
    const BYTE value = static_cast<BYTE>(static_cast<int>(255 - t * 2.55));
    Dib da;
    Dib db;
    if (!View(a, da) || !View(b, db) || !da.SameShape(db) || da.bitCount != 24) {
        return nullptr;
    }
    CMemory* mask = NewMask(da.width, da.height);
    if (mask == nullptr) {
        return nullptr;
    }
    RGBQUAD* palette =
        reinterpret_cast<RGBQUAD*>(static_cast<BYTE*>(mask->GetData()) + kHeaderSize);
    // A grey ramp makes each index its own brightness, so the 8-bit mask is also a valid picture.
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    Dib dm;
    View(HeaderOf(mask), dm);
    for (int r = 0; r < da.height; ++r) {
        const BYTE* ra = da.Row(r);
        const BYTE* rb = db.Row(r);
        BYTE* rm = dm.Row(r);
        for (int x = 0; x < da.width; ++x) {
            if (ra[3 * x] == rb[3 * x]) {
                rm[x] = value;
            }
        }
    }
    // The old mask is freed only now, when the new one is complete. The pointer returned is the
    // member itself, so the caller must not free it.
    ReplaceMask(mask);
    return mask;
}

// Matching pixels get the full 255, for callers that work out the opacity in a later step of their
// own.
CMemory* CScreen::MakeMaskFromDiffFull(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    return MakeMaskFromDiff(a, b, 0);
}

// Like MakeMaskFromDiff, but the shape takes its strength from the brightness of a reference image
// wherever the reference mask is set. The reference must have the same size as the renderings;
// this is checked before the new mask is made, so a mismatch leaves the present mask alone.
CMemory* CScreen::MakeMaskFromDiffRef(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b,
                                      int transparency, const CScreen* reference) {
    if (reference == nullptr) {
        return MakeMaskFromDiff(a, b, transparency);
    }
    Dib refImage;
    Dib refMask;
    Dib da;
    if (!View(reference->GetImage(), refImage) || !View(reference->GetMask(), refMask) ||
        !View(a, da) || refImage.width != da.width || refImage.height != da.height ||
        refImage.bitCount != 24 || refMask.width != da.width || refMask.height != da.height) {
        return nullptr;
    }
    CMemory* mask = MakeMaskFromDiffFull(a, b);
    if (mask == nullptr) {
        return nullptr;
    }
    // The fill page offers up to 110 and files may hold anything: beyond 0..100 the opacity
    // would turn negative and wrap round in the byte.
    const double opacity = 1.0 - std::clamp(transparency, 0, 100) / 100.0;
    Dib dm;
    View(HeaderOf(mask), dm);
    for (int r = 0; r < dm.height; ++r) {
        BYTE* rm = dm.Row(r);
        const BYTE* rr = refMask.Row(r);
        const BYTE* ri = refImage.Row(r);
        for (int x = 0; x < dm.width; ++x) {
            // At transparency 25 a reference blue of 200 gives 0.75 * 200 = 150. Shape pixels
            // outside the reference mask keep 255, so the transparency does not reach them.
            if (rm[x] != 0 && rr[x] != 0) {
                rm[x] = static_cast<BYTE>(opacity * ri[3 * x]);
            }
        }
    }
    return mask;
}

// Overwrites the set pixels of the mask with values from an 8-bit source, scaled down by opacity,
// where 0 keeps the full value and 100 leaves none. The rectangle includes x1 and y1, the source's
// top left pixel belongs to (x0, y0), and the mask's top row stands for y = rowOrigin, while its
// columns are x itself. The mask is changed in place and returned even if no position was in
// range.
CMemory* CScreen::ApplyMaskOpacity(const BITMAPINFOHEADER* source, int x0, int y0, int x1, int y1,
                                   int rowOrigin, int opacity, const CScreen* reference) {
    Dib dm;
    Dib ds;
    if (!View(GetMask(), dm) || !View(source, ds) || ds.bitCount != 8) {
        return nullptr;
    }
    Dib refImage;
    Dib refMask;
    // A reference that lacks a part or has other depths is simply left out of the weighting,
    // unlike in MakeMaskFromDiffRef, where it makes the call fail.
    const bool weighted = reference != nullptr && View(reference->GetImage(), refImage) &&
                          View(reference->GetMask(), refMask) && refImage.bitCount == 24 &&
                          refMask.bitCount == 8;
    // Beyond 100 the factor would turn negative and the byte meaningless.
    const double keep = 1.0 - std::clamp(opacity, 0, 100) / 100.0;
    // Only positions inside the mask and the source are visited.
    const int firstRow = std::max(y0, rowOrigin);
    // With rowOrigin 100, a mask of 50 rows, y0 = 120, y1 = 200 and a source of 20 rows, the
    // limits are 201, 150 and 140, so rows 120 to 139 are visited.
    const int endRow = std::min({y1 + 1, rowOrigin + dm.height, y0 + ds.height});
    const int firstColumn = std::max(x0, 0);
    const int endColumn = std::min({x1 + 1, dm.width, x0 + ds.width});
    for (int y = firstRow; y < endRow; ++y) {
        BYTE* line = dm.Row(y - rowOrigin);
        const BYTE* sourceLine = ds.Row(y - y0);
        const int refRow = y - rowOrigin;
        const bool refHasRow = weighted && refRow < refImage.height && refRow < refMask.height;
        for (int x = firstColumn; x < endColumn; ++x) {
            // Zero marks a pixel outside the shape; skipping it keeps the source from spreading
            // beyond the shape.
            if (line[x] == 0) {
                continue;
            }
            int value = sourceLine[x - x0];
            if (refHasRow && x < refImage.width && x < refMask.width &&
                refMask.Row(refRow)[x] != 0) {
                // A source value of 200 under a reference blue of 128 becomes 128 * 200 / 255 =
                // 100; an opacity of 50 then stores 50.
                value = refImage.Row(refRow)[3 * x] * value / 255;
            }
            line[x] = static_cast<BYTE>(value * keep);
        }
    }
    return m_mask;
}

// Builds the mask from the two renderings and then weights it with the DIB in a global memory
// block. If the block cannot be used the answer is null, but the full-strength mask of the first
// step has already replaced the old one.
CMemory* CScreen::MakeMaskAndApply(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b,
                                   int opacity, HGLOBAL source8, int x0, int y0, int x1, int y1,
                                   int rowOrigin, const CScreen* reference) {
    if (MakeMaskFromDiffFull(a, b) == nullptr) {
        return nullptr;
    }
    const auto* source = static_cast<const BITMAPINFOHEADER*>(GlobalLock(source8));
    if (source == nullptr) {
        return nullptr;
    }
    // The block must hold the whole DIB its header announces.
    CMemory* result = nullptr;
    const size_t blockSize = GlobalSize(source8);
    if (blockSize >= sizeof(BITMAPINFOHEADER)) {
        const int bytes = DibBytes(source->biWidth, source->biHeight, source->biBitCount);
        if (source->biBitCount == 8 && bytes > 0 && static_cast<size_t>(bytes) <= blockSize) {
            result = ApplyMaskOpacity(source, x0, y0, x1, y1, rowOrigin, opacity, reference);
        }
    }
    // Each path past a successful lock ends here, so the lock count stays balanced; the source
    // header must not be used after this.
    GlobalUnlock(source8);
    return result;
}

int CScreen::BlurMask(int passes, int step, BITMAPINFOHEADER* mask) {
    return Blur(passes, step, false, false, mask);
}

// Kind 3 asks for square cells and kind 0 for an opaque border; other kinds blur just as BlurMask
// does.
int CScreen::BlurMaskEdge(int passes, int step, int kind, BITMAPINFOHEADER* mask) {
    return Blur(passes, step, kind == 3, kind == 0, mask);
}

// Softens an 8-bit mask in place by way of a coarse grid: one sample per cell, then passes rounds
// of shrinking and averaging, then interpolation back to pixels. A larger step makes coarser cells
// and so a wider fade. A null mask means the object's own.
int CScreen::Blur(int passes, int step, bool squareCells, bool opaqueBorder,
                  BITMAPINFOHEADER* mask) {
    Dib m;
    if (!View(mask != nullptr ? mask : GetMask(), m) || m.bitCount != 8) {
        return 0;
    }
    // A step of 0 (or above 1000) would divide by zero; cells never get finer than a pixel.
    const int f = 1000 / std::clamp(step, 1, 1000);
    // The extent is split into at most f cells: step 10 gives f = 100, so 450 pixels use cells of
    // 450 / 100 + 1 = 5 pixels, and 80 pixels use single pixels.
    const auto cellStep = [f](int extent) { return f < extent ? extent / f + 1 : 1; };
    int sx = cellStep(m.width);
    int sy = cellStep(m.height);
    if (squareCells) {
        sx = sy = cellStep(std::min(m.width, m.height));
    }
    // Rounds up so that a partial cell at the end gets its own grid entry; its sample at c * sx
    // still lies inside the row.
    const int cellsX = (m.width + sx - 1) / sx;
    const int cellsY = (m.height + sy - 1) / sy;
    // Grids with a one-cell border around the interior cells 1..cells.
    const int gw = cellsX + 2;
    const int gh = cellsY + 2;
    const int borderValue = opaqueBorder ? 255 : 0;
    std::vector<int> grid1(static_cast<size_t>(gw) * gh, borderValue);
    // Both grids need the border value, since the shrinking reads the border of the first and the
    // averaging that of the second.
    std::vector<int> grid2(grid1.size(), borderValue);
    const auto at = [gw](std::vector<int>& g, int r, int c) -> int& {
        return g[static_cast<size_t>(r) * gw + c];
    };
    // With an opaque border, a band of about a fifth of the grid on every side stays opaque.
    const int bandRows = std::max(cellsY / 5, 1);
    const int bandColumns = std::max(cellsX / 5, 1);
    const auto inBand = [&](int r, int c) {
        return r <= bandRows || r >= gh - bandRows || c <= bandColumns || c >= gw - bandColumns;
    };
    // Memory rows: the grid follows the bottom-up layout.
    const auto memRow = [&m](int row) { return m.bits + static_cast<size_t>(row) * m.stride; };
    for (int r = 0; r < cellsY; ++r) {
        for (int c = 0; c < cellsX; ++c) {
            at(grid1, r + 1, c + 1) = memRow(r * sy)[c * sx];
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Erode: a cell survives only when all eight neighbours are set. Border cells keep
        // their value, so with a transparent border the outermost cells always go.
        for (int r = 1; r <= cellsY; ++r) {
            for (int c = 1; c <= cellsX; ++c) {
                if (opaqueBorder && inBand(r, c)) {
                    at(grid2, r, c) = 255;
                    continue;
                }
                bool inside = true;
                for (int dr = -1; dr <= 1 && inside; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        if ((dr != 0 || dc != 0) && at(grid1, r + dr, c + dc) == 0) {
                            inside = false;
                            break;
                        }
                    }
                }
                // Results go into the other grid, so that a cell cleared in this pass does not
                // already count against its neighbours.
                at(grid2, r, c) = inside ? at(grid1, r, c) : 0;
            }
        }
        // Smooth: the mean of the eight neighbours, the centre left out.
        for (int r = 1; r <= cellsY; ++r) {
            for (int c = 1; c <= cellsX; ++c) {
                int sum = 0;
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        if (dr != 0 || dc != 0) {
                            sum += at(grid2, r + dr, c + dc);
                        }
                    }
                }
                // Eight neighbours of at most 255 sum to 2040, and 2040 >> 3 is 255, so values
                // stay within a byte and fully opaque areas do not darken.
                at(grid1, r, c) = sum >> 3;
            }
        }
    }
    for (int row = 0; row < m.height; ++row) {
        BYTE* line = memRow(row);
        // The 1 steps over the border. The last pixels read cell r + 1 = cellsY + 1, which is the
        // far border row, so the interpolation stays inside the grid and fades towards the border
        // value.
        const int r = row / sy + 1;
        const double fy = static_cast<double>(row % sy) / sy;
        for (int col = 0; col < m.width; ++col) {
            // Pixels that were empty stay empty, so the fade runs inwards and the shape does not
            // grow.
            if (line[col] == 0) {
                continue;
            }
            const int c = col / sx + 1;
            const double fx = static_cast<double>(col % sx) / sx;
            // With cells 5 pixels wide, column 7 falls in cell 2 with fx = 0.4 and takes 60% of
            // cell 2 and 40% of cell 3. The four weights add up to 1, so the result fits the byte.
            const double v =
                at(grid1, r, c) * (1 - fx) * (1 - fy) + at(grid1, r, c + 1) * fx * (1 - fy) +
                at(grid1, r + 1, c) * (1 - fx) * fy + at(grid1, r + 1, c + 1) * fx * fy;
            line[col] = static_cast<BYTE>(v);
        }
    }
    return 1;
}

// Blends at original size and insists that the background has the image's size, where
// ComposeScaled would cut or leave a rest. Null arguments pass through and are dealt with there.
CMemory* CScreen::ComposeOver(const BITMAPINFOHEADER* background, const BITMAPINFOHEADER* image,
                              const BITMAPINFOHEADER* mask) {
    const BITMAPINFOHEADER* top = image != nullptr ? image : GetImage();
    if (background != nullptr && top != nullptr &&
        (background->biWidth != top->biWidth || background->biHeight != top->biHeight)) {
        return nullptr;
    }
    return ComposeScaled(background, 1, image, mask);
}

// Blends the image, enlarged by a whole factor, through the mask into a new 24-bit DIB that the
// caller owns. Null image or mask means the object's own. The result has the background's size or,
// without one, the enlarged size on white. The mask must be 8-bit and match the image before
// scaling.
CMemory* CScreen::ComposeScaled(const BITMAPINFOHEADER* background, int factor,
                                const BITMAPINFOHEADER* image, const BITMAPINFOHEADER* mask) {
    Dib di;
    Dib dm;
    if (factor < 1 || !View(image != nullptr ? image : GetImage(), di) ||
        !View(mask != nullptr ? mask : GetMask(), dm) || dm.bitCount != 8 || dm.width != di.width ||
        dm.height != di.height) {
        return nullptr;
    }
    Dib db;
    const bool withBackground = background != nullptr;
    if (withBackground && (!View(background, db) || db.bitCount != 24)) {
        return nullptr;
    }
    // The product is formed in 64 bits because a large factor could exceed an int before DibBytes
    // gets to judge it.
    const long long scaledWidth = static_cast<long long>(di.width) * factor;
    const long long scaledHeight = static_cast<long long>(di.height) * factor;
    if (!withBackground && (scaledWidth > INT_MAX || scaledHeight > INT_MAX)) {
        return nullptr;
    }
    const int width = withBackground ? db.width : static_cast<int>(scaledWidth);
    const int height = withBackground ? db.height : static_cast<int>(scaledHeight);
    const int bytes = DibBytes(width, height, 24);
    CMemory* block = bytes > 0 ? AllocBlock(bytes) : nullptr;
    if (block == nullptr) {
        return nullptr;
    }
    WriteHeader(block->GetData(), width, height, 24);
    Dib out;
    View(HeaderOf(block), out);
    // The enlarged image is cut where the background ends, whatever the excess; beyond the
    // image the background shows unchanged.
    const int imageColumns = static_cast<int>(std::min<long long>(scaledWidth, width));
    const int imageRows = static_cast<int>(std::min<long long>(scaledHeight, height));
    for (int r = 0; r < height; ++r) {
        BYTE* ro = out.Row(r);
        const BYTE* rb = withBackground ? db.Row(r) : nullptr;
        if (rb != nullptr) {
            std::memcpy(ro, rb, static_cast<size_t>(3) * width);
        } else {
            std::memset(ro, 255, static_cast<size_t>(3) * width);
        }
        if (r >= imageRows) {
            continue;
        }
        // Each source pixel is repeated without smoothing: at factor 3, output rows 0 to 2 all
        // read source row 0.
        const BYTE* ri = di.Row(r / factor);
        const BYTE* rm = dm.Row(r / factor);
        for (int x = 0; x < imageColumns; ++x) {
            BYTE px[3];
            PixelBgr(di, ri, x / factor, px);
            const int m = rm[x / factor];
            for (int ch = 0; ch < 3; ++ch) {
                // Dividing by 256 instead of 255 makes a mask of 0 keep the background exactly,
                // while 255 is nearly full cover: 200 over black gives 200 * 255 >> 8 = 199.
                ro[3 * x + ch] = static_cast<BYTE>((px[ch] * m + ro[3 * x + ch] * (256 - m)) >> 8);
            }
        }
    }
    return block;
}

int CScreen::SetBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                             UINT colourUse, const BITMAPINFOHEADER* dib) {
    Dib d;
    if (!View(dib != nullptr ? dib : GetImage(), d)) {
        return 0;
    }
    return ::SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height),
                               srcX, srcY, 0, static_cast<UINT>(d.height), d.bits,
                               reinterpret_cast<const BITMAPINFO*>(d.header), colourUse);
}

int CScreen::StretchDraw(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                         int srcWidth, int srcHeight, UINT colourUse, DWORD rop,
                         const BITMAPINFOHEADER* dib) {
    Dib d;
    if (!View(dib != nullptr ? dib : GetImage(), d)) {
        return 0;
    }
    // One pixel short is a rounding difference, not a wish to scale.
    if (width == srcWidth - 1) {
        width = srcWidth;
    }
    if (height == srcHeight - 1) {
        height = srcHeight;
    }
    return ::StretchDIBits(dc, x, y, width, height, srcX, srcY, srcWidth, srcHeight, d.bits,
                           reinterpret_cast<const BITMAPINFO*>(d.header), colourUse, rop);
}
