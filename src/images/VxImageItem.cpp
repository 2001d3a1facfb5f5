/*
 * Loads a picture from a file, memory or an archive into a counted image, and keeps the original
 * bytes of JPEG and PNG files beside it. Loading starts with Clear, so a failed load does not
 * bring the old picture back. Storing prefers the kept bytes to the bitmap, and reading decodes
 * them again through DecodeFileBytes. A handle passes to the image only when Attach succeeds;
 * until then the code that made it must free it.
 */
#include "images/VxImageItem.h"

#include "images/ArchiveBytes.h"
#include "images/DIBEX2.h"
#include "images/DibUtil.h"
#include "images/PCD.h"
#include "images/WMF.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/CString.h"
#include "platform/libs/ImageCodecs.h"
#include "platform/libs/PhotoCdLibrary.h"

#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_SERIAL(CVxImageItem, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Documents keep picture files of any size the format allows, but never more than this.
constexpr std::uint64_t kMaxFileBytes = 0x40000000;

// Memory from here must be released with VirtualFree, as FreeFileBytes does, not with delete or
// GlobalFree. Null means the allocation failed.
BYTE* AllocFileBytes(size_t size) {
    return static_cast<BYTE*>(
        VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

} // namespace

CVxImageItem::~CVxImageItem() {
    Clear();
}

// The image has its own count, apart from the item's, so it may outlive this item when others hold
// it. Counts of 0 and 1 both mean that this is the last holder.
void CVxImageItem::ReleaseImage() {
    if (m_pImage) {
        if (m_pImage->m_nUseCount < 2) {
            delete m_pImage;
        } else {
            --m_pImage->m_nUseCount;
        }
    }
    m_pImage = nullptr;
}

void CVxImageItem::FreeFileBytes() {
    if (m_pFileBytes) {
        // MEM_RELEASE requires a size of 0 and gives back the whole reservation.
        VirtualFree(m_pFileBytes, 0, MEM_RELEASE);
    }
    m_pFileBytes = nullptr;
    m_dwFileSize = 0;
}

void CVxImageItem::Clear() {
    m_nType = kImageNone;
    FreeFileBytes();
    ReleaseImage();
}

// Everything is duplicated, so changing or clearing the copy leaves this item alone. The count
// stays 0 for the new holder to set.
CVxImageItem* CVxImageItem::Clone() const {
    if (!m_pImage) {
        return nullptr;
    }
    auto* copy = new (std::nothrow) CVxImageItem;
    if (!copy) {
        return nullptr;
    }
    copy->m_nType = m_nType;
    if (m_pFileBytes) {
        copy->m_pFileBytes = AllocFileBytes(m_dwFileSize);
        if (!copy->m_pFileBytes) {
            // The destructor runs Clear, which frees whatever the copy had received so far.
            delete copy;
            return nullptr;
        }
        std::memcpy(copy->m_pFileBytes, m_pFileBytes, m_dwFileSize);
        copy->m_dwFileSize = m_dwFileSize;
    }
    copy->m_pImage = new (std::nothrow) CDIB;
    if (!copy->m_pImage || !copy->m_pImage->CopyFrom(*m_pImage)) {
        delete copy;
        return nullptr;
    }
    copy->m_pImage->m_nUseCount = 1;
    return copy;
}

BOOL CVxImageItem::AttachDib(HGLOBAL hDib, const DibMaskBlock* mask) {
    Clear();
    if (!hDib) {
        return FALSE;
    }
    auto* image = new (std::nothrow) CDIB;
    if (!image) {
        return FALSE;
    }
    image->m_nUseCount = 1;
    // The image joins the item only after a successful Attach, so on failure the item stays empty.
    if (image->Attach(hDib, mask) != kDibOk) {
        delete image;
        return FALSE;
    }
    m_pImage = image;
    m_nType = kImageAttached;
    return TRUE;
}

HGLOBAL CVxImageItem::GetDibHandle() const {
    return m_pImage ? m_pImage->GetHandle() : nullptr;
}

// Keeping the file is optional: on failure the item simply has no bytes, and Serialize stores the
// decoded image instead.
void CVxImageItem::KeepFileBytes(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return;
    }
    try {
        const ULONGLONG length = file.GetLength();
        if (length == 0 || length > kMaxFileBytes) {
            return;
        }
        BYTE* bytes = AllocFileBytes(static_cast<size_t>(length));
        if (!bytes) {
            return;
        }
        // A short read would leave a truncated file that could not be decoded later, so the buffer
        // is dropped.
        if (file.Read(bytes, static_cast<UINT>(length)) != length) {
            VirtualFree(bytes, 0, MEM_RELEASE);
            return;
        }
        m_pFileBytes = bytes;
        m_dwFileSize = static_cast<DWORD>(length);
    } catch (const CException&) {
    }
}

BOOL CVxImageItem::LoadFile(const char* path, const int* photoCdResolution,
                            const int* photoCdFormat) {
    Clear();
    m_pImage = new (std::nothrow) CDIB;
    if (!m_pImage) {
        return FALSE;
    }
    m_pImage->m_nUseCount = 1;
    CString extension(path);
    // Compares the last four characters in upper case: "photo.jpg" gives ".JPG". An ending not
    // listed below goes to the BMP loader.
    if (extension.GetLength() > 4) {
        extension = extension.Right(4);
    }
    extension.MakeUpper();

    HGLOBAL dib = nullptr;
    HGLOBAL alpha = nullptr;
    int transparentIndex = -1;
    int type = kImageNone;
    int code = kCodecBadData;
    if (extension == ".JPG") {
        code = LoadJPEG(path, &dib);
        type = kImageJpeg;
    } else if (extension == ".PNG") {
        code = LoadPNG(path, &dib, &alpha);
        type = kImagePng;
    } else if (extension == ".TIF") {
        code = LoadTIFF(path, &dib);
        type = kImageTiffOrGif;
    } else if (extension == ".GIF") {
        code = LoadGIF(path, &dib, &transparentIndex);
        type = kImageTiffOrGif;
    } else if (extension == ".WMF" || extension == ".EMF") {
        // Relies on the image allocated above, into which the rendered drawing is attached.
        return LoadMetafile(path);
    } else if (extension == ".PCD") {
        code = CPCD().Load(path, photoCdResolution ? *photoCdResolution : kPcdBase,
                           photoCdFormat ? *photoCdFormat : kPcdColour24, &dib);
        type = kImagePhotoCd;
    } else {
        // The BMP loader fills the image directly, so the mask step below is skipped.
        if (m_pImage->LoadBmpFile(path) != kDibOk) {
            ReleaseImage();
            return FALSE;
        }
        m_nType = kImageBitmapFile;
        return TRUE;
    }
    if (code != kCodecOk) {
        return FALSE;
    }
    DibMaskBlock mask;
    // Transparency comes from the alpha plane of a PNG or the transparent index of a GIF; -1 means
    // no index. The alpha handle is only input here and is freed right after.
    CDIBEX2().MakeMask(mask, dib, alpha, transparentIndex);
    GlobalFree(alpha);
    // After a failed Attach the bitmap and the mask still belong to this function, so both are
    // freed.
    if (m_pImage->Attach(dib, &mask) != kDibOk) {
        GlobalFree(dib);
        GlobalFree(mask.hMask);
        ReleaseImage();
        m_nType = kImageNone;
        return FALSE;
    }
    m_nType = type;
    // Only these two types are kept as files, as DecodeFileBytes can decode nothing else.
    if (type == kImageJpeg || type == kImagePng) {
        KeepFileBytes(path);
    }
    return TRUE;
}

// Needs m_pImage to be allocated already. The result is typed as a bitmap, so documents store the
// rendered pixels and not the metafile.
BOOL CVxImageItem::LoadMetafile(const char* path) {
    // A metafile becomes a picture of its drawing at the screen's resolution.
    CWMF metafile;
    HGLOBAL dib = nullptr;
    if (metafile.LoadFile(path) != kWmfOk || metafile.RenderToDib(nullptr, &dib) != kWmfRendered) {
        ReleaseImage();
        return FALSE;
    }
    if (m_pImage->Attach(dib) != kDibOk) {
        GlobalFree(dib);
        ReleaseImage();
        return FALSE;
    }
    m_nType = kImageBitmapFile;
    return TRUE;
}

// The record is the type, the byte count, then the file bytes or, for a count of 0, a serialized
// image. A JPEG kept with 5000 bytes is written as 6, 5000 and the bytes; a loaded BMP as 2, 0 and
// its image.
void CVxImageItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nType << static_cast<UINT>(m_pFileBytes ? m_dwFileSize : 0);
        if (m_pFileBytes && m_dwFileSize) {
            ar.Write(m_pFileBytes, m_dwFileSize);
        } else if (m_pImage) {
            m_pImage->Serialize(ar);
        } else {
            // A count of 0 promises an image to the reader, so an empty one is written even when
            // the item holds none.
            CDIB empty;
            empty.Serialize(ar);
        }
        return;
    }
    Clear();
    m_pImage = new (std::nothrow) CDIB;
    if (!m_pImage) {
        return;
    }
    m_pImage->m_nUseCount = 1;
    UINT size = 0;
    ar >> m_nType >> size;
    if (size == 0) {
        m_pImage->Serialize(ar);
        return;
    }
    // Read into a vector first, so an exception during the read leaves no unfinished buffer in the
    // item.
    const std::vector<BYTE> bytes = ReadArchiveBytes(ar, size, kMaxFileBytes);
    m_pFileBytes = AllocFileBytes(size);
    if (!m_pFileBytes) {
        AfxThrowMemoryException();
    }
    std::memcpy(m_pFileBytes, bytes.data(), size);
    m_dwFileSize = size;

    // The item is emptied before the throw, so a handler does not find bytes without a matching
    // picture.
    if (!DecodeFileBytes()) {
        Clear();
        AfxThrowFileException(CFileException::genericException, -1, nullptr);
    }
}

// Expects the type, the bytes, their size and an allocated image to be set beforehand. Any type
// other than JPEG is decoded as PNG.
BOOL CVxImageItem::DecodeFileBytes() {
    HGLOBAL dib = nullptr;
    HGLOBAL alpha = nullptr;
    const int code = m_nType == kImageJpeg ? DecodeJPEG(m_pFileBytes, m_dwFileSize, &dib)
                                           : DecodePNG(m_pFileBytes, m_dwFileSize, &dib, &alpha);
    bool ok = code == kCodecOk;
    if (ok) {
        DibMaskBlock mask;
        CDIBEX2().MakeMask(mask, dib, alpha, -1);
        if (m_pImage->Attach(dib, &mask) != kDibOk) {
            GlobalFree(dib);
            GlobalFree(mask.hMask);
            ok = false;
        }
    }
    // Reached on success and failure alike, since the mask does not take over the alpha handle.
    GlobalFree(alpha);
    return ok ? TRUE : FALSE;
}

BOOL CVxImageItem::LoadPngBytes(const BYTE* bytes, size_t size) {
    Clear();
    if (!bytes || size == 0 || size > kMaxFileBytes) {
        return FALSE;
    }
    m_pImage = new (std::nothrow) CDIB;
    m_pFileBytes = AllocFileBytes(size);
    if (!m_pImage || !m_pFileBytes) {
        // One of the two allocations may have succeeded; Clear frees whichever did.
        Clear();
        return FALSE;
    }
    m_pImage->m_nUseCount = 1;
    // The bytes are copied, so the caller keeps its own buffer.
    std::memcpy(m_pFileBytes, bytes, size);
    m_dwFileSize = static_cast<DWORD>(size);
    // Set before decoding, because DecodeFileBytes picks the codec by the type.
    m_nType = kImagePng;
    if (!DecodeFileBytes()) {
        Clear();
        return FALSE;
    }
    return TRUE;
}
