// The holder of one picture that a part shows: where the picture came from, the decoded image
// and, for JPEG and PNG pictures, the bytes of the file so that documents keep the file and not
// the bitmap. Shared by use count between the parts that show it.
#pragma once

#include "images/DIB.h"
#include "platform/base/CObject.h"

enum ImageItemType : int {
    kImageNone = 0,
    kImageAttached = 1,
    kImageBitmapFile = 2,
    kImagePhotoCd = 3,
    kImageTiffOrGif = 5,
    kImageJpeg = 6,
    kImagePng = 7,
};

class CVxImageItem : public CObject {
    DECLARE_SERIAL(CVxImageItem)

public:
    CVxImageItem() = default;
    ~CVxImageItem() override;
    CVxImageItem(const CVxImageItem&) = delete;
    CVxImageItem& operator=(const CVxImageItem&) = delete;

    // Holders count themselves here; the item never changes it.
    int m_nUseCount = 0;

    void Clear();
    // A copy with its own picture and file bytes (use count 0); null when memory runs out or
    // the item holds no picture.
    CVxImageItem* Clone() const;
    // Takes the packed DIB and mask; on 0 the caller still owns them.
    BOOL AttachDib(HGLOBAL hDib, const DibMaskBlock* mask = nullptr);
    HGLOBAL GetDibHandle() const;
    // Chooses the loader by the file's extension; 1 when the picture was loaded.
    BOOL LoadFile(const char* path, const int* photoCdResolution = nullptr,
                  const int* photoCdFormat = nullptr);
    // A PNG file's bytes, kept as the item's file with the picture's transparency as its mask;
    // 0, and the item empty, when they are not a PNG picture.
    BOOL LoadPngBytes(const BYTE* bytes, size_t size);
    void Serialize(CArchive& ar) override;

    int GetType() const { return m_nType; }
    DWORD GetFileSize() const { return m_dwFileSize; }
    const BYTE* GetFileBytes() const { return m_pFileBytes; }
    CDIB* GetImage() const { return m_pImage; }

private:
    void ReleaseImage();
    void FreeFileBytes();
    // Reads the picture file whole into the item's file bytes; leaves none when it cannot.
    void KeepFileBytes(const char* path);
    // The kept JPEG or PNG bytes decoded into the picture and its mask.
    BOOL DecodeFileBytes();
    // A ".WMF" or ".EMF" rendered into the picture.
    BOOL LoadMetafile(const char* path);

    int m_nType = kImageNone;
    DWORD m_dwFileSize = 0;
    BYTE* m_pFileBytes = nullptr;
    CDIB* m_pImage = nullptr;
};
