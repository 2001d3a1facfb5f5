// The archive form of a CDIB: width, height, the packed bitmap, and (from version 0x100) the
// mask. Sizes read from a document are bounded and the blocks checked before they are kept.
#include "images/ArchiveBytes.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "platform/base/CArchive.h"
#include "platform/base/HeldFileVersion.h"

#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CDIB, CObject, 0)

namespace {

constexpr int kMaskVersion = 0x100;

// Reads exactly size bytes into a new block.
HGLOBAL ReadBlock(CArchive& ar, DWORD size) {
    const std::vector<BYTE> bytes = ReadArchiveBytes(ar, size, kDibMaxBytes);
    HGLOBAL h = GlobalAlloc(GHND, size);
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        AfxThrowMemoryException();
    }
    std::memcpy(lock.bytes(), bytes.data(), size);
    return h;
}

void WriteBlock(CArchive& ar, HGLOBAL h, DWORD size) {
    if (size == 0) {
        return;
    }
    DibLock lock(h);
    if (!lock) {
        AfxThrowMemoryException();
    }
    ar.Write(lock.bytes(), size);
}

// A mask kept with an image must be an 8-bit bitmap of the image's size.
bool MaskFits(HGLOBAL h, DWORD size, int width, int height) {
    DibLock lock(h);
    const BITMAPINFOHEADER* bih = lock.header();
    return bih && size >= kDibHeaderSize && bih->biSize == kDibHeaderSize &&
           bih->biCompression == BI_RGB && bih->biBitCount == 8 && DibHeaderUsable(bih) &&
           bih->biWidth == width && bih->biHeight == height && DibByteSize(bih) <= size;
}

} // namespace

void CDIB::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nWidth << m_nHeight << static_cast<UINT>(m_hDib ? m_dwSize : 0);
        WriteBlock(ar, m_hDib, m_hDib ? m_dwSize : 0);
        const DWORD maskSize = m_mask.hMask ? m_mask.size : 0;
        ar << static_cast<UINT>(maskSize) << static_cast<int>(m_mask.width)
           << static_cast<int>(m_mask.height);
        WriteBlock(ar, m_mask.hMask, maskSize);
        return;
    }
    Free();
    LONG size[2];
    if (ar.Read(size, sizeof size) < sizeof size) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    UINT imageSize = 0;
    ar >> imageSize;
    // Owns what has been read until the image takes it; a read that fails frees it.
    struct Held {
        HGLOBAL image = nullptr;
        DibMaskBlock mask;
        ~Held() {
            GlobalFree(image);
            GlobalFree(mask.hMask);
        }
    } held;
    // An empty picture is stored as sizes alone: a fill that lost its picture must still open.
    held.image = imageSize != 0 ? ReadBlock(ar, imageSize) : nullptr;
    if (GetHeldFileVersion() >= kMaskVersion) {
        UINT maskSize = 0;
        ar >> maskSize;
        LONG maskDims[2];
        if (ar.Read(maskDims, sizeof maskDims) < sizeof maskDims) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        if (maskSize != 0) {
            held.mask.hMask = ReadBlock(ar, maskSize);
            held.mask.size = maskSize;
            held.mask.width = maskDims[0];
            held.mask.height = maskDims[1];
        }
    }
    // A damaged picture is left out rather than drawn from bytes that do not describe it; the
    // rest of the document stays readable because every stored byte has been consumed.
    if (imageSize == 0 || Attach(held.image, nullptr) != kDibOk) {
        return;
    }
    held.image = nullptr;
    if (held.mask.hMask && MaskFits(held.mask.hMask, held.mask.size, m_nWidth, m_nHeight)) {
        m_mask = held.mask;
        held.mask = DibMaskBlock{};
    }
}
