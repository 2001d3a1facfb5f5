/*
 * Pulls the page pictures out of the front of a design file and turns the first usable one into an
 * album item. ReadDesignThumbnails walks the fields in their stored order and throws on damage;
 * ReadDocumentThumbnail turns such an exception into null and disposes of the blocks it does not
 * use.
 */
#include "browser/DesignThumbnails.h"

#include "browser/AlbumObj.h"
#include "document/DocumentFile.h"
#include "document/DocumentHost.h"
#include "document/SheetLayout.h"
#include "engine/FontList.h"
#include "images/ArchiveBytes.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"

namespace {

constexpr int kMaxEntries = DocumentAppData::kMaxSheets * kMaxLabelsPerSheet;
// Width, height and byte count, 4 bytes each.
constexpr ULONGLONG kEntryHeaderBytes = 12;

// Owns the blocks while reading goes on, so an exception in the middle of the loop frees those
// already read.
struct Blocks {
    std::vector<HGLOBAL> list;
    ~Blocks() {
        for (HGLOBAL h : list) {
            GlobalFree(h);
        }
    }
};

} // namespace

std::vector<HGLOBAL> ReadDesignThumbnails(CArchive& ar) {
    int ignored = 0;
    ar >> ignored;
    char banner[DocumentFile::kBannerBytes];
    if (ar.Read(banner, sizeof banner) != sizeof banner) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    int version = 0;
    ar >> version >> ignored >> ignored >> ignored >> ignored;
    FontList faces;
    faces.Serialize(ar);
    int count = 0;
    ar >> count;
    // The product is formed in 64 bits and cannot wrap. A count of 1000 needs at least 12000 bytes
    // still to come.
    if (count < 0 || count > kMaxEntries ||
        static_cast<ULONGLONG>(count) * kEntryHeaderBytes > ArchiveBytesLeft(ar)) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    Blocks blocks;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        int height = 0;
        int bytes = 0;
        ar >> width >> height >> bytes;
        if (bytes < 0 || static_cast<ULONGLONG>(bytes) > ArchiveBytesLeft(ar)) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        if (bytes == 0) {
            continue;
        }
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<size_t>(bytes));
        // A failed allocation is caught here too, since a null handle does not lock.
        void* p = GlobalLock(h);
        if (!p) {
            GlobalFree(h);
            AfxThrowMemoryException();
        }
        const UINT read = ar.Read(p, static_cast<UINT>(bytes));
        GlobalUnlock(h);
        // Listed before the length check, so that a short read frees this block as well.
        blocks.list.push_back(h);
        if (read != static_cast<UINT>(bytes)) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
    }
    std::vector<HGLOBAL> result;
    // The swap leaves blocks empty; otherwise its destructor would free the handles being
    // returned.
    result.swap(blocks.list);
    return result;
}

std::unique_ptr<CNewAlbumObj> ReadDocumentThumbnail(CFile& file) {
    if (file.GetLength() == 0) {
        return nullptr;
    }
    std::vector<HGLOBAL> dibs;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        dibs = ReadDesignThumbnails(ar);
        ar.Close();
    } catch (const CException&) {
        return nullptr;
    }
    std::unique_ptr<CNewAlbumObj> item;
    // If the first of three blocks is refused and the second taken, the first and third are freed
    // here and the second belongs to the item.
    for (HGLOBAL h : dibs) {
        if (!item) {
            auto candidate = std::make_unique<CNewAlbumObj>();
            if (candidate->SetThumbnailDib(h) == CNewAlbumObj::kTaken) {
                item = std::move(candidate);
                continue;
            }
        }
        GlobalFree(h);
    }
    return item;
}
