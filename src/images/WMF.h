// One metafile picture (a ".WMF", with or without its placeable header, or an ".EMF") held as
// its raw records in a global block, with its bounds and resolution. It plays into a rectangle
// of any device context, renders into a packed DIB, and stores itself in documents.
#pragma once

#include "images/MetafilePicture.h"
#include "platform/base/CObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>

class CArchive;
class CDC;
class CWnd;

// The codes of LoadFile.
enum WmfLoadResult : int {
    kWmfOk = 0,
    kWmfNoMemory = 1,
    kWmfBadFormat = 3,
    kWmfReadError = 4,
};

// The codes of RenderToDib.
enum WmfRenderResult : int {
    kWmfRendered = 0,
    kWmfRenderNoMemory = 1,
    kWmfRenderUnreadable = 3,
};

class CWMF : public CObject, public MetafilePicture {
    DECLARE_SERIAL(CWMF)

public:
    enum Kind : std::int32_t { kWindows = 0, kEnhanced = 1 };

    CWMF() = default;
    ~CWMF() override;
    CWMF(const CWMF&) = delete;
    CWMF& operator=(const CWMF&) = delete;

    void Clear();
    int LoadFile(const char* path);
    // 1, or 0 when a block cannot be had (this one is then empty).
    int CopyFrom(const CWMF& other);
    int CopyFrom(const MetafilePicture& other) override;
    void Play(CDC* dc, const RECT& rect) override;
    // The picture at the window's resolution (the screen's without a window) as a new movable
    // packed DIB in *dib, owned by the caller.
    int RenderToDib(CWnd* window, HGLOBAL* dib);
    void Serialize(CArchive& ar) override;

    std::int32_t m_nKind = kWindows;
    RECT m_rcBounds{0, 0, 0, 0};
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
    std::uint16_t m_wUnitsPerInch = 100;
    std::uint32_t m_dwBitsSize = 0;
    HGLOBAL m_hBits = nullptr;

private:
    int ReadEnhanced(class CFile& file);
    int ReadWindows(class CFile& file);
    // Frees the bits and takes a block of size bytes read from the file at its current place.
    int ReadBits(class CFile& file, std::uint64_t size);
};
