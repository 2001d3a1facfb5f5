// One picture shown as a thumbnail by the browsers: where the picture lives and a small packed
// bitmap of it. In an archive the thumbnail travels as one zlib stream, preceded by its byte
// count; the item without a thumbnail stores a size of 0 and no stream.
#pragma once

#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"

#include <vector>

class CArchive;
class CDC;

class CAlbumObj : public CObject {
    DECLARE_SERIAL(CAlbumObj)

public:
    CAlbumObj() = default;
    // Strings, numbers and a fresh copy of the thumbnail (none when it cannot be copied).
    explicit CAlbumObj(const CAlbumObj& other);
    CAlbumObj& operator=(const CAlbumObj&) = delete;
    ~CAlbumObj() override;

    // 1 when the block was taken (the item owns it then), 0 when refused: a block that does
    // not lock, a compressed bitmap, or one shorter than its header, colours and rows.
    int SetThumbnailDib(HGLOBAL hDib);
    void FreeThumbnail();
    HGLOBAL GetThumbnail() const { return m_hThumbnail; }
    DWORD GetThumbnailSize() const { return m_dwThumbnailSize; }

    // The thumbnail stretched into the rectangle; a 32-bit one is blended over what the
    // device shows there.
    void DrawThumbnail(CDC* pDC, const RECT& rect, BOOL bPalette, BOOL bBackground) const;

    void Serialize(CArchive& ar) override;

    CString m_strPath;
    CString m_strFileName;
    CString m_strFolder;
    int m_nMetafile = 0;
    int m_nReserved = 0;
    int m_nFlags = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;

protected:
    // The bitmap's checks; the byte size it needs, or 0 when it is refused. lockable is set
    // when the block locked.
    static DWORD CheckDib(HGLOBAL hDib, bool& lockable);
    void TakeDib(HGLOBAL hDib, DWORD size);
    // The stream of the thumbnail and its count as stored; false when it cannot be made.
    bool CompressThumbnail(std::vector<BYTE>& stream) const;
    void WriteCompressed(CArchive& ar, const std::vector<BYTE>& stream) const;
    // Reads the count and the stream; without a usable picture the item has no thumbnail,
    // and the archive is past the stream whatever it held.
    void ReadCompressed(CArchive& ar, DWORD size);

    HGLOBAL m_hThumbnail = nullptr;
    DWORD m_dwThumbnailSize = 0;
};

// A picture of a folder, with the file's time and size so that a kept thumbnail can be
// checked against the file.
class CNewAlbumObj : public CAlbumObj {
    DECLARE_SERIAL(CNewAlbumObj)

public:
    enum : int { kTaken = 0, kNoLock = 1, kRefused = 2, kLoadFailed = 3 };

    CNewAlbumObj() = default;
    // kTaken, kNoLock or kRefused; also keeps the bit count.
    int SetThumbnailDib(HGLOBAL hDib);
    // 2 without a size, 0 when it fits already or was shrunk, 1 when shrinking failed.
    // maxHeight 0 means the same as maxWidth.
    int ShrinkThumbnail(int maxWidth, int maxHeight);
    // The picture of the file, by its extension; SetThumbnailDib's code, or kLoadFailed.
    int LoadFromFile(const CString& path);

    void Serialize(CArchive& ar) override;

    CString m_strCaption;
    LONGLONG m_nModified = 0; // seconds since 1970
    DWORD m_dwFileSize = 0;
    int m_nBitCount = 0;
};
