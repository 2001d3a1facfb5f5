/*
 * Builds packed DIBs in global memory (a 40-byte header, the colour table, then the rows from the
 * bottom one up), reads such blocks back as RGB rows, and moves whole files to and from memory. A
 * builder goes through Create, then SetColour and RowFromTop, then Release; the middle two write
 * through the pointer Create locked, so they belong between those calls. The reader checks a
 * block's header in Open, and Row relies on those checks.
 */
#include "platform/libs/PackedDibBuilder.h"

#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/PictureLimits.h"

#include <cstring>

namespace {

void Put32(BYTE* p, std::uint32_t v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

} // namespace

PackedDibBuilder::~PackedDibBuilder() {
    if (m_h) {
        GlobalUnlock(m_h);
        GlobalFree(m_h);
    }
}

bool PackedDibBuilder::Create(std::uint32_t width, std::uint32_t height, int bits) {
    if (width > kCodecMaxSide || height > kCodecMaxSide ||
        !PictureSizeAllowed(width, height, bits)) {
        return false;
    }
    m_colours = bits <= 8 ? (1 << bits) : 0;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32
    // = 4 units or 16 bytes.
    m_rowBytes = ((static_cast<std::uint64_t>(bits) * width + 31) / 32) * 4;
    const std::uint64_t size =
        40 + 4ull * m_colours + static_cast<std::uint64_t>(m_rowBytes) * height;
    if (size > kCodecMaxBytes) {
        return false;
    }
    // GHND zeroes the block, so the header fields not written below, the fourth byte of each
    // colour and the row padding start as 0.
    m_h = GlobalAlloc(GHND, size);
    m_p = static_cast<BYTE*>(GlobalLock(m_h));
    if (!m_p) {
        GlobalFree(m_h);
        m_h = nullptr;
        return false;
    }
    m_width = width;
    m_height = height;
    Put32(m_p, 40);
    Put32(m_p + 4, width);
    Put32(m_p + 8, height);
    m_p[12] = 1; // planes
    m_p[14] = static_cast<BYTE>(bits);
    Put32(m_p + 20, static_cast<std::uint32_t>(m_rowBytes * height));
    return true;
}

// Table entries are stored blue, green, red; an index outside the table is ignored.
void PackedDibBuilder::SetColour(int index, BYTE r, BYTE g, BYTE b) {
    if (index >= 0 && index < m_colours) {
        BYTE* q = m_p + 40 + 4 * index;
        q[0] = b;
        q[1] = g;
        q[2] = r;
    }
}

// The top row is the last in memory, matching the positive height in the header. The caller keeps
// y below that height.
BYTE* PackedDibBuilder::RowFromTop(std::uint32_t y) {
    return m_p + 40 + 4 * m_colours + m_rowBytes * (m_height - 1 - y);
}

HGLOBAL PackedDibBuilder::Release() {
    HGLOBAL h = m_h;
    if (h) {
        GlobalUnlock(h);
    }
    // Without the handle the destructor leaves the block alone; it is now the caller's to free.
    m_h = nullptr;
    m_p = nullptr;
    return h;
}

HGLOBAL BlockFromBytes(const void* data, size_t size) {
    HGLOBAL h = GlobalAlloc(GHND, size);
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return nullptr;
    }
    std::memcpy(p, data, size);
    GlobalUnlock(h);
    return h;
}

bool ReadWholeFile(const char* path, std::vector<BYTE>& bytes) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return false;
    }
    try {
        const ULONGLONG length = file.GetLength();
        if (length > kCodecMaxFileBytes) {
            return false;
        }
        bytes.resize(static_cast<size_t>(length));
        return file.Read(bytes.data(), static_cast<UINT>(length)) == length;
    } catch (const CException&) {
        return false;
    }
}

bool WriteWholeFile(const char* path, const BYTE* data, size_t size) {
    const CString temp = CString(path) + ".tmp~";
    CFile file;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
        return false;
    }
    try {
        file.Write(data, static_cast<UINT>(size));
        // Closing comes before the rename so that a failure to finish the file is caught while the
        // target still has its old bytes.
        file.Close();
        CFile::Rename(temp, path);
        return true;
    } catch (const CException&) {
        try {
            file.Abort();
            CFile::Remove(temp);
        } catch (const CException&) {
        }
        return false;
    }
}

PackedDibRgbRows::~PackedDibRgbRows() {
    if (m_dib) {
        GlobalUnlock(m_dib);
    }
}

bool PackedDibRgbRows::Open(HGLOBAL dib) {
    const size_t blockSize = GlobalSize(dib);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(dib));
    if (!p) {
        return false;
    }
    // Fields are little-endian; the top byte is widened before its shift so that it cannot reach
    // an int's sign bit.
    auto get32 = [&](size_t off) {
        return static_cast<std::uint32_t>(p[off] | (p[off + 1] << 8) | (p[off + 2] << 16) |
                                          (static_cast<std::uint32_t>(p[off + 3]) << 24));
    };
    auto refuse = [&] {
        GlobalUnlock(dib);
        return false;
    };
    // The size test comes first because the header reads here and below need all 40 bytes.
    if (blockSize < 40 || get32(0) != 40 || get32(16) != 0) {
        return refuse();
    }
    const auto w = static_cast<std::int32_t>(get32(4)), h = static_cast<std::int32_t>(get32(8));
    const int bits = p[14] | (p[15] << 8);
    // Negative heights, which mark rows stored top first, are refused because Row counts from the
    // bottom.
    if (w <= 0 || h <= 0 || static_cast<std::uint32_t>(w) > kCodecMaxSide ||
        static_cast<std::uint32_t>(h) > kCodecMaxSide ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
        return refuse();
    }
    const std::uint32_t used = get32(32);
    // Zero used colours means a full table: 16 entries at 4 bits.
    const std::uint32_t colours = used != 0 ? used : (bits <= 8 ? 1u << bits : 0u);
    const size_t rowBytes = ((static_cast<size_t>(bits) * w + 31) / 32) * 4;
    const std::uint64_t need = 40 + 4ull * colours + static_cast<std::uint64_t>(rowBytes) * h;
    if (colours > 256 || need > blockSize) {
        return refuse();
    }
    // Members are set only after the last check, so the destructor does not unlock a refused block
    // a second time.
    m_dib = dib;
    m_width = static_cast<std::uint32_t>(w);
    m_height = static_cast<std::uint32_t>(h);
    m_bits = bits;
    m_colours = colours;
    m_rowBytes = rowBytes;
    m_table = p + 40;
    m_rows = m_table + 4 * colours;
    return true;
}

void PackedDibRgbRows::Row(std::uint32_t y, BYTE* out) const {
    const BYTE* row = m_rows + m_rowBytes * (m_height - 1 - y);
    for (std::uint32_t x = 0; x < m_width; ++x, out += 3) {
        if (m_bits == 24) {
            out[0] = row[3 * x + 2];
            out[1] = row[3 * x + 1];
            out[2] = row[3 * x];
            continue;
        }
        std::uint32_t index;
        if (m_bits == 8) {
            index = row[x];
        } else if (m_bits == 4) {
            index = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        } else {
            // The leftmost pixel is the top bit: x = 10 takes byte 1 shifted right by 5.
            index = (row[x / 8] >> (7 - x % 8)) & 1;
        }
        if (index < m_colours) {
            out[0] = m_table[4 * index + 2];
            out[1] = m_table[4 * index + 1];
            out[2] = m_table[4 * index];
        } else {
            out[0] = out[1] = out[2] = 0;
        }
    }
}
