// Builds the packed DIBs the picture loaders hand over, writing the header field by field so
// that the loaders depend on nothing but the memory blocks.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pictures beyond these are refused before anything is allocated for them.
constexpr std::uint32_t kCodecMaxSide = 32768;
constexpr std::uint64_t kCodecMaxBytes = 0x40000000;
constexpr std::uint64_t kCodecMaxFileBytes = 0x40000000;

class PackedDibBuilder {
public:
    // bits 1, 4, 8 (with a table of 2^bits entries) or 24.
    PackedDibBuilder() = default;
    ~PackedDibBuilder();
    PackedDibBuilder(const PackedDibBuilder&) = delete;
    PackedDibBuilder& operator=(const PackedDibBuilder&) = delete;

    // False when the size is refused or memory runs out.
    bool Create(std::uint32_t width, std::uint32_t height, int bits);
    void SetColour(int index, BYTE r, BYTE g, BYTE b);
    // Row y counted from the top of the picture.
    BYTE* RowFromTop(std::uint32_t y);
    size_t RowBytes() const { return m_rowBytes; }
    // Unlocks the block and hands it over.
    HGLOBAL Release();

private:
    HGLOBAL m_h = nullptr;
    BYTE* m_p = nullptr;
    std::uint32_t m_width = 0, m_height = 0;
    int m_colours = 0;
    size_t m_rowBytes = 0;
};

// A movable block holding the bytes; null when memory runs out.
HGLOBAL BlockFromBytes(const void* data, size_t size);
// The whole file; false when it cannot be read or is larger than kCodecMaxFileBytes.
bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes);
// Writes the bytes beside the target and renames them over it once complete.
bool WriteWholeFile(const char* path, const BYTE* data, size_t size);

// The rows of a packed DIB of 1, 4, 8 or 24 bits as red, green, blue bytes, read one at a time
// so that no second copy of a large picture is made. The block stays locked while it is open.
class PackedDibRgbRows {
public:
    PackedDibRgbRows() = default;
    ~PackedDibRgbRows();
    PackedDibRgbRows(const PackedDibRgbRows&) = delete;
    PackedDibRgbRows& operator=(const PackedDibRgbRows&) = delete;

    // False for other forms or a block smaller than its header announces.
    bool Open(HGLOBAL dib);
    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }
    // Row y, the top row first, as Width() triples; an index beyond the colour table is black.
    void Row(std::uint32_t y, BYTE* out) const;

private:
    HGLOBAL m_dib = nullptr;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    int m_bits = 0;
    std::uint32_t m_colours = 0;
    size_t m_rowBytes = 0;
    const BYTE* m_table = nullptr;
    const BYTE* m_rows = nullptr;
};
