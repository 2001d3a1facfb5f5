/*
 * Loads a metafile's raw bytes into a global memory block and hands them back to GDI whenever the
 * picture is drawn, rendered or stored. LoadFile picks a reader by extension; the reader checks
 * the header, rewinds so that ReadBits takes the header along with the records, and sets bounds,
 * units and kind only once that has worked. The block, its byte count and the kind must agree,
 * because the kind decides which GDI call turns the bytes into a handle. The object owns the block
 * and Clear frees it, so loading, copying and reading from an archive all begin with Clear.
 */
#include "images/WMF.h"

#include "images/ArchiveBytes.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/PictureLimits.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/libs/Metafiles.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CWMF, CObject, 0)

namespace {

// These are the header bytes read up front. The fields are then fetched by byte offset, since the
// file layouts are packed.
constexpr UINT kEnhancedHeaderBytes = 108;
constexpr UINT kPlaceableBytes = 22;
constexpr UINT kWindowsHeaderBytes = 18;

// A little-endian value of the header bytes at p.
template <class T>
T Field(const BYTE* p) {
    // Copied rather than cast, because a field may lie unaligned: the 32-bit size of a Windows
    // metafile is at offset 6.
    T v{};
    std::memcpy(&v, p, sizeof v);
    return v;
}

// right - left as 32-bit arithmetic gives it, wrapping instead of overflowing for far-off bounds.
std::int32_t Difference(std::int32_t right, std::int32_t left) {
    // For example, right 2147483647 and left -1 give -2147483648, where signed subtraction would
    // be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(right) -
                                     static_cast<std::uint32_t>(left));
}

// Holds a locked block for the time of a call.
class BitsLock {
public:
    // A null handle and a failed lock both leave get() null, so callers have one thing to test.
    explicit BitsLock(HGLOBAL h)
        : m_h(h), m_p(h ? static_cast<const BYTE*>(GlobalLock(h)) : nullptr) {}
    ~BitsLock() {
        if (m_p != nullptr) {
            GlobalUnlock(m_h);
        }
    }
    BitsLock(const BitsLock&) = delete;
    BitsLock& operator=(const BitsLock&) = delete;
    const BYTE* get() const { return m_p; }

private:
    HGLOBAL m_h;
    const BYTE* m_p;
};

} // namespace

CWMF::~CWMF() {
    Clear();
}

// Nulling the handle makes a repeated call, or the destructor after it, harmless. The values set
// here match the member initialisers in the header.
void CWMF::Clear() {
    if (m_hBits != nullptr) {
        GlobalFree(m_hBits);
        m_hBits = nullptr;
    }
    m_nKind = kWindows;
    m_rcBounds = RECT{0, 0, 0, 0};
    m_nWidth = 0;
    m_nHeight = 0;
    m_wUnitsPerInch = 100;
    m_dwBitsSize = 0;
}

// Reads from the file's current position and sets the members only at the end, so a failure leaves
// them as they were. It overwrites m_hBits without freeing it; LoadFile's Clear has to come first.
int CWMF::ReadBits(CFile& file, std::uint64_t size) {
    // A stated size beyond what the file still holds is cut to it; one beyond the cap is not
    // a picture this program reads.
    const std::uint64_t left =
        file.GetLength() - std::min<std::uint64_t>(file.GetLength(), file.GetPosition());
    // With the position capped at the length, left cannot wrap below zero. A header stating 5000
    // bytes in a 3000-byte file, read from its start, yields 3000.
    size = std::min(size, left);
    if (size > kMaxMetafileBytes) {
        return kWmfBadFormat;
    }
    HGLOBAL block = GlobalAlloc(GHND, static_cast<size_t>(size));
    if (block == nullptr) {
        return kWmfNoMemory;
    }
    void* bits = GlobalLock(block);
    if (bits == nullptr) {
        GlobalFree(block);
        return kWmfNoMemory;
    }
    const UINT got = file.Read(bits, static_cast<UINT>(size));
    GlobalUnlock(block);
    if (got != size) {
        GlobalFree(block);
        return kWmfReadError;
    }
    m_hBits = block;
    m_dwBitsSize = static_cast<std::uint32_t>(size);
    return kWmfOk;
}

int CWMF::ReadEnhanced(CFile& file) {
    BYTE header[kEnhancedHeaderBytes];
    if (file.Read(header, sizeof header) != sizeof header) {
        return kWmfReadError;
    }
    // The first record must be of type 1, the header record, and carry the signature at offset 40
    // and the version at 44.
    if (Field<std::uint32_t>(header) != 1 ||
        Field<std::uint32_t>(header + 40) != kEnhMetaSignature ||
        Field<std::uint32_t>(header + 44) != kEnhMetaVersion) {
        return kWmfBadFormat;
    }
    const std::uint32_t stated = Field<std::uint32_t>(header + 48);
    if (stated < kEnhancedHeaderBytes) {
        return kWmfBadFormat;
    }
    // The header is itself the first record GDI needs, so the block has to start from byte 0
    // again.
    file.SeekToBegin();
    const int code = ReadBits(file, stated);
    if (code != kWmfOk) {
        return code;
    }
    // These four values are the frame in hundredths of a millimetre, hence 2540 units to the inch:
    // a frame from 0 to 5080 is two inches wide.
    m_rcBounds = RECT{Field<std::int32_t>(header + 24), Field<std::int32_t>(header + 28),
                      Field<std::int32_t>(header + 32), Field<std::int32_t>(header + 36)};
    m_wUnitsPerInch = 2540;
    m_nKind = kEnhanced;
    return kWmfOk;
}

// Handles files with and without the placeable header. That header only supplies bounds and units
// and stays out of the block, because the GDI calls used later expect the bytes to begin at the
// standard header.
int CWMF::ReadWindows(CFile& file) {
    BYTE first[kPlaceableBytes];
    // Reading 22 bytes first is no loss for a bare file: its 18-byte header and 6-byte closing
    // record already make 24.
    if (file.Read(first, sizeof first) != sizeof first) {
        return kWmfReadError;
    }
    // A bare file states no size, so it gets 254 units at 254 per inch, one inch square.
    RECT bounds{0, 0, 254, 254};
    std::uint16_t unitsPerInch = 254;
    if (Field<std::uint32_t>(first) == kPlaceableKey) {
        bounds = RECT{Field<std::int16_t>(first + 6), Field<std::int16_t>(first + 8),
                      Field<std::int16_t>(first + 10), Field<std::int16_t>(first + 12)};
        // Taken as stored, zero included; RenderToDib refuses zero before dividing by it.
        unitsPerInch = Field<std::uint16_t>(first + 14);
    } else {
        // Without the key, the bytes just read belong to the standard header and must be read
        // again as such.
        file.SeekToBegin();
    }
    const ULONGLONG recordsStart = file.GetPosition();
    BYTE header[kWindowsHeaderBytes];
    if (file.Read(header, sizeof header) != sizeof header) {
        return kWmfReadError;
    }
    const unsigned version = Field<std::uint16_t>(header + 4);
    if (Field<std::uint16_t>(header) != 1 || (version != 0x300 && version != 0x100)) {
        return kWmfBadFormat;
    }
    // The header counts 16-bit words, so 1500 means 3000 bytes. The product is 64-bit and cannot
    // wrap.
    const std::uint64_t stated = 2ULL * Field<std::uint32_t>(header + 6);
    if (stated < kWindowsHeaderBytes) {
        return kWmfBadFormat;
    }
    file.Seek(static_cast<LONGLONG>(recordsStart), CFile::begin);
    const int code = ReadBits(file, stated);
    if (code != kWmfOk) {
        return code;
    }
    m_rcBounds = bounds;
    m_wUnitsPerInch = unitsPerInch;
    m_nKind = kWindows;
    return kWmfOk;
}

// Returns a WmfLoadResult. After a failure the object holds no records but still has usable
// bounds, so a frame can be sized from it.
int CWMF::LoadFile(const char* path) {
    Clear();
    int code = kWmfReadError;
    CFile file;
    if (path != nullptr && file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        const CWaitCursor wait;
        CString extension(path);
        // Only the last four characters count, in either case: "pic.emf" gives ".EMF". Any other
        // ending is read as a Windows metafile, whatever the contents.
        if (extension.GetLength() > 4) {
            extension = extension.Right(4);
        }
        extension.MakeUpper();
        // Exceptions raised while reading become a code here, so that the clean-up and fallback
        // below still run.
        try {
            code = extension == ".EMF" ? ReadEnhanced(file) : ReadWindows(file);
        } catch (const CException&) {
            code = kWmfReadError;
        }
        if (code != kWmfOk) {
            Clear();
        }
    }
    m_nWidth = Difference(m_rcBounds.right, m_rcBounds.left);
    m_nHeight = Difference(m_rcBounds.bottom, m_rcBounds.top);
    // Clear has left both sizes 0 after a failure, so the fallback applies: 2540 units at 254 per
    // inch, a ten-inch square. A successful load keeps its own size, even one below 1.
    if (code != kWmfOk && (m_nWidth < 1 || m_nHeight < 1)) {
        m_rcBounds = RECT{0, 0, 2540, 2540};
        m_nWidth = 2540;
        m_nHeight = 2540;
        m_wUnitsPerInch = 254;
    }
    return code;
}

// The other object must not be this one, since Clear runs before anything is read from it.
int CWMF::CopyFrom(const CWMF& other) {
    Clear();
    if (other.m_hBits != nullptr) {
        const BitsLock source(other.m_hBits);
        HGLOBAL block = GlobalAlloc(GHND, other.m_dwBitsSize);
        void* bits = block != nullptr ? GlobalLock(block) : nullptr;
        if (source.get() == nullptr || bits == nullptr) {
            GlobalFree(block);
            return 0;
        }
        std::memcpy(bits, source.get(), other.m_dwBitsSize);
        GlobalUnlock(block);
        m_hBits = block;
    }
    // A source without bits still counts as copied: its bounds and units come over and the result
    // is 1.
    m_rcBounds = other.m_rcBounds;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_wUnitsPerInch = other.m_wUnitsPerInch;
    m_dwBitsSize = other.m_dwBitsSize;
    m_nKind = other.m_nKind;
    return 1;
}

// Another kind of MetafilePicture gives 0 and leaves this object untouched, because the cast is
// tested before anything is cleared.
int CWMF::CopyFrom(const MetafilePicture& other) {
    const auto* metafile = dynamic_cast<const CWMF*>(&other);
    return metafile != nullptr ? CopyFrom(*metafile) : 0;
}

// Builds a temporary GDI handle for each call and deletes it after playing. Windows records are
// converted to an enhanced metafile, so both kinds are scaled into rect by the same call.
void CWMF::Play(CDC* dc, const RECT& rect) {
    if (dc == nullptr || m_hBits == nullptr) {
        return;
    }
    // Saved so that whatever the records change in the context does not outlast the call.
    const int saved = dc->SaveDC();
    {
        const BitsLock bits(m_hBits);
        if (bits.get() != nullptr) {
            HENHMETAFILE metafile =
                m_nKind == kEnhanced
                    ? SetEnhMetaFileBits(m_dwBitsSize, bits.get())
                    : SetWinMetaFileBits(m_dwBitsSize, bits.get(), nullptr, nullptr);
            if (metafile != nullptr) {
                PlayEnhMetaFile(dc->GetSafeHdc(), metafile, &rect);
                DeleteEnhMetaFile(metafile);
            }
        }
    }
    dc->RestoreDC(saved);
}

// Plays the picture into a bitmap compatible with the window or screen, then reads the pixels back
// as a DIB. *dib is written only when the result is kWmfRendered; an object without records gives
// kWmfRenderNoMemory.
int CWMF::RenderToDib(CWnd* window, HGLOBAL* dib) {
    if (dib == nullptr || m_wUnitsPerInch == 0) {
        return kWmfRenderNoMemory;
    }
    CDC screen;
    CDC* windowDc = window != nullptr ? window->GetDC() : nullptr;
    if (windowDc == nullptr && !screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {
        return kWmfRenderNoMemory;
    }
    CDC* reference = windowDc != nullptr ? windowDc : &screen;
    const long long dpiX = reference->GetDeviceCaps(LOGPIXELSX);
    const long long dpiY = reference->GetDeviceCaps(LOGPIXELSY);
    // Units become pixels in 64-bit arithmetic, with the far edge counted in. Bounds 0 to 254 at
    // 254 units per inch and 96 dpi give 255 * 96 / 254 = 96 pixels.
    const long long width =
        std::llabs(static_cast<long long>(m_rcBounds.right) + 1 - m_rcBounds.left) * dpiX /
        m_wUnitsPerInch;
    const long long height =
        std::llabs(static_cast<long long>(m_rcBounds.bottom) + 1 - m_rcBounds.top) * dpiY /
        m_wUnitsPerInch;
    int code = kWmfRenderNoMemory;
    CDC memory;
    CBitmap bitmap;
    // The size is checked at 24 bits a pixel, the deepest image made below, before any bitmap is
    // created.
    if (PictureSizeAllowed(static_cast<std::uint64_t>(std::max(0LL, width)),
                           static_cast<std::uint64_t>(std::max(0LL, height)), 24) &&
        memory.CreateCompatibleDC(reference) &&
        bitmap.CreateCompatibleBitmap(reference, static_cast<int>(width),
                                      static_cast<int>(height))) {
        CBitmap* old = memory.SelectObject(&bitmap);
        // The bounds' own size is the window's extent, wherever they start.
        const int boundsWidth = Difference(m_rcBounds.right, m_rcBounds.left);
        const int boundsHeight = Difference(m_rcBounds.bottom, m_rcBounds.top);
        // The mode must be set before the extents, which fixed modes ignore. From here on the
        // bounds cover the whole bitmap, so drawing is in metafile units.
        memory.SetMapMode(MM_ANISOTROPIC);
        memory.SetWindowOrg(m_rcBounds.left, m_rcBounds.top);
        memory.SetWindowExt(boundsWidth, boundsHeight);
        memory.SetViewportOrg(0, 0);
        memory.SetViewportExt(static_cast<int>(width), static_cast<int>(height));
        // A new bitmap's contents are undefined, and the records need not paint everywhere.
        memory.PatBlt(m_rcBounds.left, m_rcBounds.top, boundsWidth, boundsHeight, WHITENESS);
        const BitsLock bits(m_hBits);
        if (bits.get() != nullptr) {
            // The enhanced records are fitted to the bounds, while the Windows records are played
            // without a rectangle and rely on the mapping set above.
            if (m_nKind == kEnhanced) {
                if (HENHMETAFILE metafile = SetEnhMetaFileBits(m_dwBitsSize, bits.get())) {
                    PlayEnhMetaFile(memory.GetSafeHdc(), metafile, &m_rcBounds);
                    DeleteEnhMetaFile(metafile);
                }
            } else if (HMETAFILE metafile = SetMetaFileBitsEx(m_dwBitsSize, bits.get())) {
                PlayMetaFile(memory.GetSafeHdc(), metafile);
                DeleteMetaFile(metafile);
            }
            const int planes = memory.GetDeviceCaps(PLANES) * memory.GetDeviceCaps(BITSPIXEL);
            // The depth is rounded to one a DIB can have: 16 or 32 bits become 24, 5 to 8 become
            // 8, 2 to 4 become 4. Only 24 bits needs no colour table.
            const int bitCount = planes >= 9 ? 24 : planes >= 5 ? 8 : planes < 2 ? 1 : 4;
            const int entries = bitCount == 24 ? 0 : bitCount == 8 ? 256 : bitCount == 1 ? 2 : 16;
            // DIB rows are padded to 4 bytes: 10 pixels at 24 bits take 30 bytes and are stored in
            // 32.
            const size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
            const size_t imageBytes = rowBytes * static_cast<size_t>(height);
            // GetDIBits requires that the bitmap is not selected into a device context.
            memory.SelectObject(old);
            // One block holds the header, the colour table of 4-byte entries and the rows, in that
            // order, as a packed DIB must.
            HGLOBAL block = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + 4 * entries + imageBytes);
            auto* info = block != nullptr ? static_cast<BITMAPINFO*>(GlobalLock(block)) : nullptr;
            if (info != nullptr) {
                BITMAPINFOHEADER& h = info->bmiHeader;
                h.biSize = sizeof(BITMAPINFOHEADER);
                h.biWidth = static_cast<LONG>(width);
                h.biHeight = static_cast<LONG>(height);
                h.biPlanes = 1;
                h.biBitCount = static_cast<WORD>(bitCount);
                h.biCompression = BI_RGB;
                h.biSizeImage = static_cast<DWORD>(imageBytes);
                BYTE* rows = reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER) + 4 * entries;
                const int lines =
                    GetDIBits(memory.GetSafeHdc(), static_cast<HBITMAP>(bitmap.m_hObject), 0,
                              static_cast<UINT>(height), rows, info, DIB_RGB_COLORS);
                GlobalUnlock(block);
                if (lines == 0) {
                    GlobalFree(block);
                    code = kWmfRenderUnreadable;
                } else {
                    *dib = block;
                    code = kWmfRendered;
                }
            } else {
                GlobalFree(block);
            }
        }
    }
    if (windowDc != nullptr) {
        window->ReleaseDC(windowDc);
    }
    return code;
}

// The order of fields is the document format, the same in both directions: units, size, bounds,
// byte count, bytes, kind. Moving one makes existing documents unreadable.
void CWMF::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_wUnitsPerInch;
        const std::int32_t size[2] = {m_nWidth, m_nHeight};
        ar.Write(size, sizeof size);
        const std::int32_t bounds[4] = {m_rcBounds.left, m_rcBounds.top, m_rcBounds.right,
                                        m_rcBounds.bottom};
        ar.Write(bounds, sizeof bounds);
        const BitsLock bits(m_hBits);
        // The count written follows the lock, not the member, so a block that is absent or cannot
        // be locked is stored as 0 with no bytes after it.
        const std::uint32_t stored = bits.get() != nullptr ? m_dwBitsSize : 0;
        ar << stored;
        if (stored != 0) {
            ar.Write(bits.get(), stored);
        }
        ar << m_nKind;
        return;
    }
    Clear();
    ar >> m_wUnitsPerInch;
    std::int32_t size[2] = {0, 0};
    // The raw Read reports a short count instead of throwing, so it has to be checked here.
    if (ar.Read(size, sizeof size) != sizeof size) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    std::int32_t bounds[4] = {0, 0, 0, 0};
    if (ar.Read(bounds, sizeof bounds) != sizeof bounds) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    m_nWidth = size[0];
    m_nHeight = size[1];
    m_rcBounds = RECT{bounds[0], bounds[1], bounds[2], bounds[3]};
    std::uint32_t stored = 0;
    ar >> stored;
    // With no bytes stored, Clear has already left the null block and zero size that belong
    // together.
    if (stored != 0) {
        // Bytes that cannot be held raise the archive's exception instead of leaving the rest
        // of the document out of step.
        const std::vector<BYTE> bytes = ReadArchiveBytes(ar, stored, kMaxMetafileBytes);
        HGLOBAL block = GlobalAlloc(GHND, bytes.size());
        void* bits = block != nullptr ? GlobalLock(block) : nullptr;
        if (bits == nullptr) {
            GlobalFree(block);
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        std::memcpy(bits, bytes.data(), bytes.size());
        GlobalUnlock(block);
        m_hBits = block;
        m_dwBitsSize = stored;
    }
    ar >> m_nKind;
}
