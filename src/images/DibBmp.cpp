// Windows bitmap files: the reader accepts the 40- and 12-byte headers, 1 to 32 bits,
// run-length encoding and bit fields, and leaves an uncompressed 1-, 4-, 8- or 24-bit image.
#include "engine/VxFile.h"
#include "images/DIB.h"
#include "images/DibUtil.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/base/PictureLimits.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr WORD kBmpType = 0x4D42; // "BM"
constexpr size_t kFileHeaderSize = 14;

// The top byte is widened to DWORD before the shift: as a plain int, a value of 0x80 or more moved
// 24 places would run into the sign bit.
DWORD Le32(const BYTE* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}
WORD Le16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
// Stores the low byte first whatever the host's order, the reverse of Le32, so 0x0102 becomes the
// bytes 02 01 00 00.
void Put32(BYTE* p, DWORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

// Decodes a run-length stream into the rows that follow the header and table. Pixels that a
// run, an end of line or a delta would place outside the image are dropped.
int DecodeRle(CVxFile& in, BYTE* bits, int width, int height, bool four) {
    const size_t rowBytes = DibRowBytes(four ? 4 : 8, width);
    int x = 0, y = 0;
    // Writes one pixel at the cursor and steps right. x stops at width and does not wrap, so a run
    // that is too long cannot spill into the next row; the stream has to send an end of line.
    auto put = [&](int value) {
        if (x >= width) {
            return;
        }
        if (y >= 0 && y < height) {
            BYTE* row = bits + rowBytes * static_cast<size_t>(y);
            if (four) {
                BYTE& b = row[x / 2];
                // Two pixels share a byte, the even x in the high half. The other half is kept,
                // since a neighbouring pixel may have been written already.
                b = (x % 2 == 0) ? static_cast<BYTE>((b & 0x0F) | (value << 4))
                                 : static_cast<BYTE>((b & 0xF0) | (value & 0x0F));
            } else {
                row[x] = static_cast<BYTE>(value);
            }
        }
        ++x;
    };
    for (;;) {
        const int c = in.GetByte();
        const int v = in.GetByte();
        if (c < 0 || v < 0) {
            return kDibReadError;
        }
        if (c > 0) {
            for (int i = 0; i < c; ++i) {
                // In 4-bit data the two halves of v alternate, high half first: c = 5 with v =
                // 0x12 gives the pixels 1, 2, 1, 2, 1.
                put(four ? ((i % 2 == 0) ? (v >> 4) : (v & 0x0F)) : v);
            }
            continue;
        }
        if (v == 0) {
            x = 0;
            ++y;
        } else if (v == 1) {
            return kDibOk;
        } else if (v == 2) {
            const int dx = in.GetByte();
            const int dy = in.GetByte();
            if (dx < 0 || dy < 0) {
                return kDibReadError;
            }
            // A delta moves the cursor without writing. x is held at width, where put drops pixels
            // until the next end of line.
            x = std::min(x + dx, width);
            y += dy;
        } else if (four) {
            // Literal pixels are padded to an even number of bytes, and the padding has to be read
            // too or the next pair would start in the wrong place. For v = 5 this is ((5 + 3) / 4)
            // * 2 = 4 bytes: five halves carry pixels, three are skipped.
            const int bytes = ((v + 3) / 4) * 2;
            for (int i = 0; i < bytes; ++i) {
                const int b = in.GetByte();
                if (b < 0) {
                    return kDibReadError;
                }
                if (2 * i < v) {
                    put(b >> 4);
                }
                if (2 * i + 1 < v) {
                    put(b & 0x0F);
                }
            }
        } else {
            // The same padding with one pixel to a byte: v = 3 reads 4 bytes and drops the last.
            const int bytes = v + (v % 2);
            for (int i = 0; i < bytes; ++i) {
                const int b = in.GetByte();
                if (b < 0) {
                    return kDibReadError;
                }
                if (i < v) {
                    put(b);
                }
            }
        }
        // Rows above the top can take no more pixels; the stream is read on only to its end.
        if (y > height) {
            // Holding y at height keeps it from growing without limit over a long stream of line
            // ends; put already ignores that row.
            y = height;
        }
    }
}

// A 24-bit copy of a 16- or 32-bit block whose masks (bit fields) follow the header when
// compression is 3. Null when the layout is not one we know or memory runs out.
HGLOBAL WidenTo24(HGLOBAL hDib) {
    DibLock from(hDib);
    const BITMAPINFOHEADER* src = from.header();
    if (!src || (src->biCompression != BI_RGB && src->biCompression != BI_BITFIELDS)) {
        return nullptr;
    }
    const bool fields = src->biCompression == BI_BITFIELDS;
    const BYTE* masks = from.bytes() + kDibHeaderSize;
    const BYTE* bits = masks + (fields ? 12 : 0);
    // Without bit fields a 16-bit pixel has five bits for each colour, which these default masks
    // describe.
    const DWORD red = fields ? Le32(masks) : 0x7C00;
    const DWORD green = fields ? Le32(masks + 4) : 0x03E0;
    const DWORD blue = fields ? Le32(masks + 8) : 0x001F;
    const int bitCount = src->biBitCount;
    // The red mask alone tells the two 16-bit layouts apart: 0x7C00 for five bits of green, 0xF800
    // for six. Other red masks are refused, as the shifts below are fixed.
    if (bitCount == 16 && red != 0x7C00 && red != 0xF800) {
        return nullptr;
    }
    const int width = src->biWidth, height = src->biHeight;
    HGLOBAL h = AllocDib24Like(src);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    BITMAPINFOHEADER* dst = to.header();
    const size_t inRow = DibRowBytes(bitCount, width);
    for (int y = 0; y < height; ++y) {
        const BYTE* in = bits + inRow * static_cast<size_t>(y);
        BYTE* out = DibRow(dst, y);
        for (int x = 0; x < width; ++x, out += 3) {
            // The first three bytes are copied in their stored order and the fourth is dropped.
            if (bitCount == 32) {
                out[0] = in[4 * x];
                out[1] = in[4 * x + 1];
                out[2] = in[4 * x + 2];
                continue;
            }
            const DWORD v = Le16(in + 2 * x);
            if (red == 0xF800) {
                // Scaling is a plain multiplication, so full intensity falls short of 255: v =
                // 0xFFFF with a green mask of 0x07E0 gives red 31 * 8 = 248, green 63 * 4 = 252
                // and blue 248.
                out[2] = static_cast<BYTE>(((v >> 11) & 0x1F) * 8);
                out[1] = static_cast<BYTE>(((v >> 5) & (green >> 5)) * 4);
            } else {
                out[2] = static_cast<BYTE>(((v >> 10) & 0x1F) * 8);
                out[1] = static_cast<BYTE>(((v >> 5) & (green >> 5)) * 8);
            }
            out[0] = static_cast<BYTE>((v & blue) * 8);
        }
    }
    return h;
}

// Makes a single Read call and returns what it delivered; callers that need the whole count must
// compare the result themselves.
UINT ReadFully(CVxFile& file, void* buffer, size_t count) {
    return file.Read(buffer, static_cast<LONG>(count));
}

} // namespace

// Reads a bitmap from the file's current position: headers first, then the colour table or masks,
// then the rows, with 16- and 32-bit images widened at the end. The members are set only on
// success, and the handle they held before is overwritten without being freed, so the caller has
// to release an earlier image first, as LoadBmpFile does.
int CDIB::ReadBmp(CVxFile& file) {
    ULONGLONG start = 0;
    BYTE fileHeader[kFileHeaderSize];
    BYTE info[kDibHeaderSize];
    try {
        // The offset to the rows counts from the start of the bitmap, which need not be the start
        // of the file.
        start = file.GetPosition();
    } catch (const CException&) {
        return kDibReadError;
    }
    if (ReadFully(file, fileHeader, sizeof fileHeader) < sizeof fileHeader) {
        return kDibReadError;
    }
    if (Le16(fileHeader) != kBmpType) {
        return kDibWrongFormat;
    }
    const DWORD offBits = Le32(fileHeader + 10);
    // A small file with the 12-byte header may end before 40 bytes are there.
    const UINT got = ReadFully(file, info, sizeof info);
    // Zeroed because the 12-byte header has no compression field: it stays 0, which is BI_RGB.
    BITMAPINFOHEADER bih{};
    bih.biSize = got >= 4 ? Le32(info) : 0;
    const bool oldHeader = bih.biSize == 12 && got >= 12;
    if (!oldHeader && got < sizeof info) {
        return kDibReadError;
    }
    if (oldHeader) {
        bih.biWidth = Le16(info + 4);
        bih.biHeight = Le16(info + 6);
        bih.biPlanes = Le16(info + 8);
        bih.biBitCount = Le16(info + 10);
        // From here on the image is described by a 40-byte header, and its table is widened to
        // match below; oldHeader remembers how the file stores it.
        bih.biSize = kDibHeaderSize;
        try {
            // The read above may have gone past the short header into the colour table. With got =
            // 40 this steps back 28 bytes, to the first table entry.
            file.Seek(-static_cast<LONGLONG>(got - 12), CFile::current);
        } catch (const CException&) {
            return kDibReadError;
        }
    } else if (bih.biSize == kDibHeaderSize) {
        bih.biWidth = static_cast<LONG>(Le32(info + 4));
        bih.biHeight = static_cast<LONG>(Le32(info + 8));
        bih.biPlanes = Le16(info + 12);
        bih.biBitCount = Le16(info + 14);
        bih.biCompression = Le32(info + 16);
        bih.biSizeImage = Le32(info + 20);
        bih.biXPelsPerMeter = static_cast<LONG>(Le32(info + 24));
        bih.biYPelsPerMeter = static_cast<LONG>(Le32(info + 28));
        bih.biClrUsed = Le32(info + 32);
        bih.biClrImportant = Le32(info + 36);
    } else {
        return kDibWrongFormat;
    }
    const DWORD compression = bih.biCompression;
    if (compression > BI_BITFIELDS) {
        return kDibWrongFormat;
    }
    const int bits = bih.biBitCount;
    // Compressions only exist for their own depths; top-down rows and sizes beyond what any
    // picture has are refused before anything is allocated.
    if ((compression == BI_RLE8 && bits != 8) || (compression == BI_RLE4 && bits != 4) ||
        (compression == BI_BITFIELDS && bits != 16 && bits != 32)) {
        return kDibWrongFormat;
    }
    const WORD defaultColours = DibDefaultColorCount(bits);
    const DWORD announced = bih.biClrUsed != 0 ? bih.biClrUsed : defaultColours;
    // The block gets a table of the full default length, so the header must not announce a shorter
    // one. An 8-bit file announcing 16 colours has 64 table bytes read, and the other 240 entries
    // stay zero from GHND.
    bih.biClrUsed = 0;
    if (!DibHeaderUsable(&bih)) {
        return kDibWrongFormat;
    }
    // A run-length stream can announce any size in a few bytes: the size is bounded before
    // the rows are allocated.
    if (!PictureSizeAllowed(static_cast<std::uint64_t>(bih.biWidth),
                            static_cast<std::uint64_t>(bih.biHeight), bits)) {
        return kDibBadSize;
    }
    const std::uint64_t sizeImage = DibRowBytes(bits, bih.biWidth) * bih.biHeight;
    bih.biSizeImage = static_cast<DWORD>(sizeImage);
    const size_t maskBytes = compression == BI_BITFIELDS ? 12 : 0;
    // Where the rows will start in the block: 40 + 4 * 256 = 1064 for 8 bits, 40 + 12 = 52 for 16
    // bits with bit fields.
    const size_t headBytes = kDibHeaderSize + 4u * defaultColours + maskBytes;

    HGLOBAL h = GlobalAlloc(GHND, headBytes);
    if (!h) {
        return kDibNoMemory;
    }
    int code = kDibOk;
    {
        // This lock must end before GlobalReAlloc below, which may move the block.
        DibLock lock(h);
        BITMAPINFOHEADER* out = lock.header();
        *out = bih;
        if (compression == BI_RLE8 || compression == BI_RLE4) {
            // The rows will be stored decoded. The local compression keeps the file's value, which
            // still steers the reading below.
            out->biCompression = BI_RGB;
        }
        RGBQUAD* table = DibColorTable(out);
        if (oldHeader && announced != 0) {
            for (DWORD i = 0; i < announced && code == kDibOk; ++i) {
                BYTE e[3];
                if (ReadFully(file, e, 3) < 3) {
                    code = kDibReadError;
                } else {
                    // Old tables hold three bytes a colour in the order blue, green, red, the same
                    // order as RGBQUAD.
                    table[i] = RGBQUAD{e[0], e[1], e[2], 0};
                }
            }
        } else if (announced != 0 && defaultColours != 0) {
            // The smaller count keeps the read inside the table when a header announces more
            // colours than its depth can have.
            const size_t want = 4u * std::min<DWORD>(announced, defaultColours);
            ReadFully(file, table, want);
        } else if (maskBytes != 0) {
            // The masks go directly behind the header, where WidenTo24 looks for them.
            ReadFully(file, lock.bytes() + kDibHeaderSize, maskBytes);
        }
    }
    // With an offset of zero the rows are taken from where the reading above stopped.
    if (code == kDibOk && offBits != 0) {
        try {
            file.Seek(static_cast<LONGLONG>(start + offBits), CFile::begin);
        } catch (const CException&) {
            code = kDibReadError;
        }
    }
    // Uncompressed rows must all be in the file: a short file is refused before its rows are
    // allocated.
    if (code == kDibOk && compression != BI_RLE8 && compression != BI_RLE4) {
        try {
            if (file.GetLength() < file.GetPosition() + sizeImage) {
                code = kDibReadError;
            }
        } catch (const CException&) {
            code = kDibReadError;
        }
    }
    if (code == kDibOk) {
        HGLOBAL grown = GlobalReAlloc(h, headBytes + sizeImage, GMEM_MOVEABLE);
        // When the block cannot grow the old one remains valid, so h is left alone and freed on
        // the error path.
        if (!grown) {
            code = kDibNoMemory;
        } else {
            h = grown;
        }
    }
    if (code == kDibOk) {
        DibLock lock(h);
        BYTE* rows = lock.bytes() + headBytes;
        if (compression == BI_RLE8 || compression == BI_RLE4) {
            if (!file.BeginBuffer(0)) {
                code = kDibNoMemory;
            } else {
                code = DecodeRle(file, rows, bih.biWidth, bih.biHeight, compression == BI_RLE4);
                file.EndBuffer();
            }
        } else if (ReadFully(file, rows, sizeImage) < sizeImage) {
            code = kDibReadError;
        }
    }
    if (code == kDibOk && (bits == 16 || bits == 32)) {
        HGLOBAL wide = WidenTo24(h);
        // The narrow block is done with whether or not widening worked; on failure h becomes null,
        // which GlobalFree below accepts.
        GlobalFree(h);
        h = wide;
        if (!h) {
            code = kDibReadError;
        }
    }
    if (code != kDibOk) {
        GlobalFree(h);
        return code;
    }
    DibLock lock(h);
    m_hDib = h;
    // Size and depth come from the block and not from bih, which still describes the file: a
    // 16-bit image is 24-bit by now.
    m_dwSize = static_cast<DWORD>(DibByteSize(lock.header()));
    m_nWidth = lock.header()->biWidth;
    m_nHeight = lock.header()->biHeight;
    m_nBitCount = lock.header()->biBitCount;
    return kDibOk;
}

int CDIB::LoadBmpFile(const char* path) {
    Free();
    CVxFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive)) {
        return kDibReadError;
    }
    const int code = ReadBmp(file);
    // The image is already in memory, so a failing close does not change the result.
    try {
        file.Close();
    } catch (const CException&) {
    }
    return code;
}

// The image is held as one packed block of header, table and rows, so a 14-byte file header in
// front of it completes the file.
int CDIB::WriteBmp(CFile& file) {
    DibLock lock(m_hDib);
    const BITMAPINFOHEADER* bih = lock.header();
    if (!bih) {
        return kDibWriteError;
    }
    const DWORD colours = DibColorCount(bih);
    const DWORD size = static_cast<DWORD>(DibByteSize(bih));
    BYTE header[kFileHeaderSize] = {'B', 'M'};
    Put32(header + 2, size + kFileHeaderSize);
    // The rows start after both headers and the table: 14 + 40 + 4 * 256 = 1078 for 256 colours.
    Put32(header + 10, static_cast<DWORD>(kFileHeaderSize + kDibHeaderSize + 4 * colours));
    try {
        file.Write(header, sizeof header);
        file.Write(bih, size);
    } catch (const CException&) {
        return kDibWriteError;
    }
    return kDibOk;
}

int CDIB::SaveBmpFile(const char* path) {
    // Written beside the target and renamed over it only once complete, so a failed save
    // leaves the old file as it was.
    const CString temp = CString(path) + ".tmp~";
    CFile file;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
        return kDibWriteError;
    }
    int code = WriteBmp(file);
    try {
        // Closed before the rename and inside the try, because a failing close must count as a
        // failed save.
        file.Close();
        if (code == kDibOk) {
            CFile::Rename(temp, path);
        }
    } catch (const CException&) {
        code = kDibWriteError;
    }
    if (code != kDibOk) {
        try {
            CFile::Remove(temp);
        } catch (const CException&) {
        }
    }
    return code;
}
