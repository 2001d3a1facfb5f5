/*
 * Holds album items whose thumbnail is a packed DIB in a global memory block, loads such
 * thumbnails from picture files, draws them and stores them in archives as deflate streams. A
 * block is kept only after CheckDib, or the similar checks in ReadCompressed, found that its
 * header is usable and its picture fits. The item owns the block, and the handle and
 * m_dwThumbnailSize are set and cleared together. CNewAlbumObj shares the packing but has its own
 * field order in the archive, so neither class can read the other's data.
 */
#include "browser/AlbumObj.h"

#include "engine/Screen.h"
#include "images/ArchiveBytes.h"
#include "images/DIB.h"
#include "images/DIBEX2.h"
#include "images/DibUtil.h"
#include "images/PCD.h"
#include "images/WMF.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PhotoCdLibrary.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

IMPLEMENT_SERIAL(CAlbumObj, CObject, 0)
IMPLEMENT_SERIAL(CNewAlbumObj, CAlbumObj, 0)

namespace {

// One buffer of this size carries the stream in both directions.
constexpr size_t kWorkBytes = 0x20000;
// Deflate never packs more than this much into one byte, so a count of stored bytes limits
// what they can inflate to.
constexpr std::uint64_t kMaxInflateRatio = 1032;
// Written where a 32-bit time would stand, to say that a 64-bit time follows; a 32-bit time of
// exactly this value could not be told from it.
constexpr DWORD kTimeMarker = 0x8000000A;

// Gives a new block that the caller owns, or null for an empty or unlockable source or when memory
// runs out. The size must not exceed the source block.
HGLOBAL CopyBlock(HGLOBAL h, DWORD size) {
    DibLock source(h);
    if (!source || size == 0) {
        return nullptr;
    }
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    DibLock target(copy);
    if (!target) {
        GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(target.bytes(), source.bytes(), size);
    return copy;
}

// The buffer must not be empty: with a chunk of 0 the count would never go down.
void SkipArchiveBytes(CArchive& ar, ULONGLONG count, std::vector<BYTE>& buffer) {
    while (count > 0) {
        const UINT chunk = static_cast<UINT>(std::min<ULONGLONG>(count, buffer.size()));
        if (ar.Read(buffer.data(), chunk) != chunk) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        count -= chunk;
    }
}

} // namespace

CAlbumObj::CAlbumObj(const CAlbumObj& other)
    : CObject(), m_strPath(other.m_strPath), m_strFileName(other.m_strFileName),
      m_strFolder(other.m_strFolder), m_nMetafile(other.m_nMetafile),
      m_nReserved(other.m_nReserved), m_nFlags(other.m_nFlags), m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight) {
    if (other.m_hThumbnail) {
        m_hThumbnail = CopyBlock(other.m_hThumbnail, other.m_dwThumbnailSize);
    }
    // When the copy of the block fails, the new item simply has no thumbnail, and its size must
    // say so too.
    m_dwThumbnailSize = m_hThumbnail ? other.m_dwThumbnailSize : 0;
}

CAlbumObj::~CAlbumObj() {
    FreeThumbnail();
}

// Leaves m_nWidth and m_nHeight alone; safe to repeat, since the handle is cleared.
void CAlbumObj::FreeThumbnail() {
    if (m_hThumbnail) {
        GlobalFree(m_hThumbnail);
        m_hThumbnail = nullptr;
    }
    m_dwThumbnailSize = 0;
}

// Returns the bytes the picture needs, or 0 when it is refused. The lockable flag lets
// CNewAlbumObj tell a block that cannot be locked from one with an unsuitable header.
DWORD CAlbumObj::CheckDib(HGLOBAL hDib, bool& lockable) {
    DibLock lock(hDib);
    lockable = static_cast<bool>(lock);
    if (!lock || GlobalSize(hDib) < kDibHeaderSize) {
        return 0;
    }
    BITMAPINFOHEADER* bih = lock.header();
    // DibHeaderUsable refuses sizes of 0 or less and works in 64 bits.
    if (bih->biSize != kDibHeaderSize || bih->biCompression != BI_RGB || !DibHeaderUsable(bih)) {
        return 0;
    }
    const std::uint64_t need = DibByteSize(bih);
    if (need > GlobalSize(hDib)) {
        return 0;
    }
    // Writes the size of the bits into the caller's block. A 24-bit picture of 100 by 80 has rows
    // of 300 bytes, so this is 24000.
    bih->biSizeImage = static_cast<DWORD>(need - kDibHeaderSize - 4u * DibColorCount(bih));
    return static_cast<DWORD>(need);
}

// Call only with a size from CheckDib that is not 0, and after FreeThumbnail: the old handle is
// overwritten without being freed.
void CAlbumObj::TakeDib(HGLOBAL hDib, DWORD size) {
    m_hThumbnail = hDib;
    m_dwThumbnailSize = size;
    DibLock lock(hDib);
    m_nWidth = lock.header()->biWidth;
    m_nHeight = lock.header()->biHeight;
}

// On 1 the item owns the block; on 0 the caller still does. The old thumbnail is gone in either
// case, so the item's own handle must not be passed in.
int CAlbumObj::SetThumbnailDib(HGLOBAL hDib) {
    FreeThumbnail();
    bool lockable = false;
    const DWORD size = CheckDib(hDib, lockable);
    if (size == 0) {
        return 0;
    }
    TakeDib(hDib, size);
    return 1;
}

bool CAlbumObj::CompressThumbnail(std::vector<BYTE>& stream) const {
    stream.clear();
    DibLock lock(m_hThumbnail);
    if (!lock) {
        return false;
    }
    std::vector<BYTE> work(kWorkBytes);
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        return false;
    }
    z.next_in = lock.bytes();
    // Only the bytes the picture needs are packed, even if the block is larger.
    z.avail_in = m_dwThumbnailSize;
    int status = Z_OK;
    for (int flush = Z_NO_FLUSH; status != Z_STREAM_END;) {
        // All input is given at once. When it is used up, Z_FINISH makes deflate write out what it
        // still holds, over as many passes of the 128 KiB buffer as that takes.
        if (z.avail_in == 0) {
            flush = Z_FINISH;
        }
        z.next_out = work.data();
        z.avail_out = static_cast<uInt>(work.size());
        status = deflate(&z, flush);
        // Z_BUF_ERROR only means that this pass could make no progress; the next one has a fresh
        // output buffer.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            break;
        }
        stream.insert(stream.end(), work.data(), work.data() + (work.size() - z.avail_out));
    }
    deflateEnd(&z);
    if (status != Z_STREAM_END) {
        stream.clear();
        return false;
    }
    return true;
}

// The length in front lets the reader skip a stream that it cannot unpack.
void CAlbumObj::WriteCompressed(CArchive& ar, const std::vector<BYTE>& stream) const {
    ar << static_cast<DWORD>(stream.size());
    ar.Write(stream.data(), static_cast<UINT>(stream.size()));
}

// Unpacks one stored stream into a new block of the given size. A stream that does not unpack to a
// usable picture leaves the item without a thumbnail, yet reading goes on behind it; only a stream
// that runs past the archive's end throws.
void CAlbumObj::ReadCompressed(CArchive& ar, DWORD size) {
    FreeThumbnail();
    DWORD stored = 0;
    ar >> stored;
    if (stored > ArchiveBytesLeft(ar)) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // At least one byte, because SkipArchiveBytes needs a buffer that is not empty.
    std::vector<BYTE> work(std::min<size_t>(kWorkBytes, std::max<DWORD>(stored, 1)));
    // Refuses an absurd size before memory is allocated for it: 100 stored bytes can justify at
    // most 100 * 1032 + 64 = 103264. Without a block nothing is inflated and the whole stream is
    // skipped.
    const bool plausible = size >= kDibHeaderSize && size <= kDibMaxBytes &&
                           size <= std::uint64_t(stored) * kMaxInflateRatio + 64;
    HGLOBAL block = plausible ? GlobalAlloc(GHND, size) : nullptr;
    ULONGLONG unread = stored;
    bool ok = false;
    LONG width = 0;
    LONG height = 0;
    {
        DibLock lock(block);
        z_stream z{};
        if (lock && inflateInit(&z) == Z_OK) {
            z.next_out = lock.bytes();
            z.avail_out = size;
            int status = Z_OK;
            while (status == Z_OK) {
                // New input is read only when the last chunk is used up. A stream of 300000 bytes
                // comes in as 131072, 131072 and 37856.
                if (z.avail_in == 0) {
                    const UINT chunk = static_cast<UINT>(std::min<ULONGLONG>(unread, work.size()));
                    // After a short read the count in unread is left as it was, so the skip below
                    // meets the end of the archive and throws.
                    if (chunk == 0 || ar.Read(work.data(), chunk) != chunk) {
                        break;
                    }
                    unread -= chunk;
                    z.next_in = work.data();
                    z.avail_in = chunk;
                }
                status = inflate(&z, Z_NO_FLUSH);
                if (status == Z_BUF_ERROR && z.avail_out == 0) {
                    break; // more picture than the size said
                }
            }
            // The picture must come out at exactly its size, with the stream's end.
            ok = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
            inflateEnd(&z);
        }
        if (ok) {
            const BITMAPINFOHEADER* bih = lock.header();
            // The header came out of the stream, so it is checked like any foreign one;
            // DrawThumbnail relies on the bits lying inside the block.
            ok = bih->biSize == kDibHeaderSize && bih->biCompression == BI_RGB &&
                 DibHeaderUsable(bih) && DibByteSize(bih) <= size;
            width = bih->biWidth;
            height = bih->biHeight;
        }
    }
    // Whatever the stream held, the next item starts after it.
    SkipArchiveBytes(ar, unread, work);
    // The scope above has ended, so the block is unlocked by the time it is freed or kept.
    if (!ok) {
        GlobalFree(block);
        return;
    }
    m_hThumbnail = block;
    m_dwThumbnailSize = size;
    // The picture's own size is what is drawn, whatever the item's fields said.
    m_nWidth = width;
    m_nHeight = height;
}

void CAlbumObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        std::vector<BYTE> stream;
        // Made before anything is written: a thumbnail that cannot be packed is left out and
        // the item stays readable.
        const bool packed = m_hThumbnail && CompressThumbnail(stream);
        // The order and types must match the loading half below. A thumbnail size of 0 tells the
        // reader that no stream follows.
        ar << m_strPath << m_strFileName << m_strFolder;
        ar << m_nMetafile << m_nReserved << m_nFlags
           << static_cast<DWORD>(packed ? m_dwThumbnailSize : 0);
        ar << m_nWidth << m_nHeight;
        if (packed) {
            WriteCompressed(ar, stream);
        }
        return;
    }
    DWORD size = 0;
    ar >> m_strPath >> m_strFileName >> m_strFolder;
    ar >> m_nMetafile >> m_nReserved >> m_nFlags >> size;
    ar >> m_nWidth >> m_nHeight;
    // Loading into an item that already has a thumbnail must drop it, since ReadCompressed is not
    // called when the size is 0.
    FreeThumbnail();
    if (size != 0) {
        ReadCompressed(ar, size);
    }
}

// Stretches the thumbnail into the rectangle; the two flags are ignored. A 32-bit picture is first
// blended with what the device already shows there.
void CAlbumObj::DrawThumbnail(CDC* pDC, const RECT& rect, BOOL, BOOL) const {
    DibLock lock(m_hThumbnail);
    if (!lock) {
        return;
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const BITMAPINFOHEADER* picture = lock.header();
    CScreen blended;
    // The fallback: if a step of the blending fails, the stored picture is drawn as it is, without
    // its transparency.
    const BITMAPINFOHEADER* drawn = picture;
    HGLOBAL resampled = nullptr;
    HGLOBAL colour = nullptr;
    HGLOBAL alpha = nullptr;
    CMemory* composed = nullptr;
    if (picture->biBitCount == 32 && width > 0 && height > 0) {
        // Resampled to the target size first, so that picture, alpha and captured background match
        // pixel for pixel.
        resampled = ResampleDib(m_hThumbnail, width, height);
        colour = resampled ? SplitAlphaDib(resampled, &alpha) : nullptr;
        if (colour && alpha && blended.CaptureFromDC(pDC, &rect)) {
            DibLock c(colour);
            DibLock a(alpha);
            composed = blended.ComposeOver(blended.GetImage(), c.header(), a.header());
        }
        if (composed && composed->GetData()) {
            drawn = static_cast<const BITMAPINFOHEADER*>(composed->GetData());
        }
    }
    // Device pictures here are true colour: the thumbnail's own colours need no palette.
    pDC->SetBrushOrg(1, 1);
    const int oldMode = pDC->SetStretchBltMode(HALFTONE);
    StretchDIBits(pDC->GetSafeHdc(), rect.left, rect.top, width, height, 0, 0, drawn->biWidth,
                  drawn->biHeight, DibBits(drawn), reinterpret_cast<const BITMAPINFO*>(drawn),
                  DIB_RGB_COLORS, SRCCOPY);
    pDC->SetStretchBltMode(oldMode);
    // Freed only now because drawn may point into this block, and through blended, which made it.
    if (composed) {
        blended.FreeBlock(composed);
    }
    GlobalFree(alpha);
    GlobalFree(colour);
    GlobalFree(resampled);
}

// Like the base version, but with separate results for a block that cannot be locked and one that
// is refused; the caller keeps the block unless the result is kTaken.
int CNewAlbumObj::SetThumbnailDib(HGLOBAL hDib) {
    FreeThumbnail();
    bool lockable = false;
    const DWORD size = CheckDib(hDib, lockable);
    if (!lockable) {
        return kNoLock;
    }
    if (size == 0) {
        return kRefused;
    }
    TakeDib(hDib, size);
    DibLock lock(hDib);
    m_nBitCount = lock.header()->biBitCount;
    return kTaken;
}

// Returns 0 when the thumbnail fits or was shrunk, 1 when shrinking failed and 2 when there is
// nothing to shrink. A maxHeight of 0 means a square limit.
int CNewAlbumObj::ShrinkThumbnail(int maxWidth, int maxHeight) {
    if (maxHeight == 0) {
        maxHeight = maxWidth;
    }
    if (!m_hThumbnail || m_nWidth <= 0 || m_nHeight <= 0) {
        return 2;
    }
    if (m_nWidth <= maxWidth && m_nHeight <= maxHeight) {
        return 0;
    }
    // The smaller ratio keeps the proportions within both limits: 640 by 480 into 100 by 100 gives
    // f = 0.15625 and a result of 100 by 75.
    const double f = std::min(static_cast<double>(maxHeight) / m_nHeight,
                              static_cast<double>(maxWidth) / m_nWidth);
    HGLOBAL smaller = ResampleDib(m_hThumbnail, static_cast<int>(m_nWidth * f + 0.5),
                                  static_cast<int>(m_nHeight * f + 0.5));
    // The old thumbnail is still in place here; once SetThumbnailDib is called it is gone, even on
    // failure.
    if (!smaller) {
        return 1;
    }
    if (SetThumbnailDib(smaller) != kTaken) {
        GlobalFree(smaller);
        return 1;
    }
    return 0;
}

// Picks the decoder by the last four characters of the path, in either case, and tries any other
// ending as a bitmap. The old thumbnail is dropped first, so a failed load leaves none.
int CNewAlbumObj::LoadFromFile(const CString& path) {
    FreeThumbnail();
    CString extension = path.GetLength() >= 4 ? path.Right(4) : path;
    extension.MakeUpper();
    HGLOBAL dib = nullptr;
    HGLOBAL alpha = nullptr;
    int transparentIndex = -1;
    int code = kCodecBadData;
    if (extension == ".PCD") {
        code = CPCD().Load(path, kPcdBase16, kPcdColour24, &dib);
    } else if (extension == ".WMF" || extension == ".EMF") {
        // The drawing on white at the main window's resolution.
        CWMF metafile;
        if (metafile.LoadFile(path) != kWmfOk ||
            metafile.RenderToDib(AfxGetMainWnd(), &dib) != kWmfRendered) {
            return kLoadFailed;
        }
        code = kCodecOk;
    } else if (extension == ".JPG") {
        code = LoadJPEG(path, &dib);
    } else if (extension == ".PNG") {
        code = LoadPNG(path, &dib, &alpha);
    } else if (extension == ".TIF") {
        code = LoadTIFF(path, &dib);
    } else if (extension == ".GIF") {
        code = LoadGIF(path, &dib, &transparentIndex);
    } else {
        CDIB bmp;
        if (bmp.LoadBmpFile(path) != kDibOk) {
            return kLoadFailed;
        }
        dib = bmp.Detach();
        code = dib ? kCodecOk : kCodecBadData;
    }
    if (code != kCodecOk) {
        return kLoadFailed;
    }
    // Transparency arrives as a separate alpha block from PNG or as a colour index from GIF. Both
    // become a mask that is merged into the picture; if no mask or merged picture results, the
    // opaque picture is used.
    if (alpha || transparentIndex >= 0) {
        DibMaskBlock mask;
        CDIBEX2().MakeMask(mask, dib, alpha, transparentIndex);
        if (mask.hMask) {
            if (HGLOBAL merged = MergeAlphaDib(dib, mask.hMask)) {
                // The merged picture is a block of its own, so the one it replaces is released.
                GlobalFree(dib);
                dib = merged;
            }
            GlobalFree(mask.hMask);
        }
        GlobalFree(alpha);
    }
    const int result = SetThumbnailDib(dib);
    // The item took the block only on kTaken; otherwise it is still owned here.
    if (result != kTaken) {
        GlobalFree(dib);
    }
    return result;
}

// Does not call the base version: file name, folder and flags are not stored for this class.
void CNewAlbumObj::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        std::vector<BYTE> stream;
        const bool packed = m_hThumbnail && CompressThumbnail(stream);
        ar << m_strCaption << m_strPath;
        ar << kTimeMarker << m_nModified;
        ar << m_dwFileSize << m_nWidth << m_nHeight
           << static_cast<DWORD>(packed ? m_dwThumbnailSize : 0);
        if (packed) {
            WriteCompressed(ar, stream);
        }
        return;
    }
    ar >> m_strCaption >> m_strPath;
    DWORD time = 0;
    ar >> time;
    if (time == kTimeMarker) {
        ar >> m_nModified;
    } else {
        // Without the marker the value is itself the time; the cast to LONG keeps its sign, so
        // 0xFFFFFFFF becomes -1.
        m_nModified = static_cast<LONGLONG>(static_cast<LONG>(time));
    }
    DWORD size = 0;
    ar >> m_dwFileSize >> m_nWidth >> m_nHeight >> size;
    // The depth is not in the archive and ReadCompressed does not set it, so a loaded item has 0
    // until SetThumbnailDib takes a picture.
    m_nBitCount = 0;
    FreeThumbnail();
    if (size != 0) {
        ReadCompressed(ar, size);
    }
}
