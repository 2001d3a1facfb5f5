/*
 * Turns packed DIB memory into 32-bit images and images back into DIB rows. Reading takes two
 * steps: ReadDibLayout checks a header and works out the stride, colours and masks, then
 * DibRowsToImage or DibSampleToImage walks the rows by that layout, so a layout has to come from a
 * successful ReadDibLayout first. Writing needs no layout: ImageToDibRows takes the depth and row
 * direction from the header, and at 8 bits or fewer matches each pixel to the table
 * FillDibColorTable has just written. The colour tables kept between calls are constant, so calls
 * share no changing state.
 */
#include "platform/gdi/DibConvert.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace {

// Also keeps the int stride in range: a single row of 2^28 pixels at 32 bits takes 2^30 bytes.
constexpr qint64 kMaxDibPixels = qint64(1) << 28;

// The order matters: a colour's position here is its index in the 4-bit table FillDibColorTable
// writes.
constexpr std::array<QRgb, 16> kStandard16 = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// 216 colours of a 6 x 6 x 6 cube, the eight standard colours the cube lacks and 32 greys
// between the cube's, all distinct so that every index survives a round trip.
const std::array<QRgb, 256>& Table256() {
    // Built once, on the first call, and constant from then on.
    static const std::array<QRgb, 256> table = [] {
        std::array<QRgb, 256> t{};
        size_t i = 0;
        for (int r = 0; r < 6; ++r) {
            for (int g = 0; g < 6; ++g) {
                for (int b = 0; b < 6; ++b) {
                    t[i++] = qRgb(r * 51, g * 51, b * 51);
                }
            }
        }
        // The cube's levels are multiples of 51, so 0 and 255 are in it already, while 0x80 (128)
        // and 0xC0 (192) are not. That leaves eight colours to add, at indices 216 to 223.
        for (QRgb c : kStandard16) {
            const bool inCube = qRed(c) % 51 == 0 && qGreen(c) % 51 == 0 && qBlue(c) % 51 == 0;
            if (!inCube) {
                t[i++] = c;
            }
        }
        // Greys 2, 10, 18 up to 250 fill indices 224 to 255. None is a multiple of 51 or equals
        // 128 or 192, so none repeats an earlier entry.
        for (int v = 2; i < t.size(); v += 8) {
            t[i++] = qRgb(v, v, v);
        }
        return t;
    }();
    return table;
}

// Squared distance in RGB without a root, as it serves just for comparing; alpha is left out. The
// largest value, 3 * 255 * 255 = 195075, fits an int easily.
int Distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// Finds the table index closest to a colour and remembers the answer for each colour met. It keeps
// a pointer to the table, not a copy, so the table must outlive it and stay unchanged once lookups
// begin. The count must be at least 1 when a lookup is made, since entry 0 is read
// unconditionally.
class Nearest {
public:
    Nearest(const QRgb* table, int count) : m_table(table), m_count(count) {}
    int operator()(QRgb c) {
        // Alpha is forced to opaque so that pixels differing just in their unused top byte share
        // one cache entry.
        c |= 0xFF000000;
        const auto found = m_cache.find(c);
        if (found != m_cache.end()) {
            return found->second;
        }
        int best = 0;
        int bestDistance = Distance(c, m_table[0]);
        // Stops at an exact match. The strict comparison below gives a tie to the lower index.
        for (int i = 1; i < m_count && bestDistance > 0; ++i) {
            const int d = Distance(c, m_table[i]);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        m_cache.emplace(c, best);
        return best;
    }

private:
    const QRgb* m_table;
    int m_count;
    std::unordered_map<QRgb, int> m_cache;
};

// The number of zero bits below the mask's lowest set bit: 10 for 0x7C00. An empty mask gives 0
// instead of looping for ever.
int MaskShift(DWORD mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales the masked bits to 0..255, rounding down. With mask 0x7C00 the field's maximum is 31, so
// a field of 16 becomes 16 * 255 / 31 = 131, and 31 becomes exactly 255. An empty mask yields 0,
// which also avoids dividing by zero.
int MaskChannel(DWORD v, DWORD mask) {
    if (!mask) {
        return 0;
    }
    const DWORD m = mask >> MaskShift(mask);
    return static_cast<int>(((v & mask) >> MaskShift(mask)) * 255 / m);
}

// Fills all 256 entries, black where the DIB has no colour, so an index in the pixels beyond a
// short colour table still reads a defined value. The palette passed in must have room for 256.
void FillPalette(const DibLayout& layout, QRgb* palette) {
    for (int i = 0; i < 256; ++i) {
        palette[i] = 0xFF000000;
    }
    for (int i = 0; i < layout.colorCount && i < 256; ++i) {
        const RGBQUAD& q = layout.colors[i];
        palette[i] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}

inline QRgb DibPixel(const DibLayout& layout, const QRgb* palette, const BYTE* src, int x) {
    switch (layout.bitCount) {
    case 1:
        // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted right by 5.
        return palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
    case 4:
        // An even x takes the high half of the byte, an odd one the low half.
        return palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
    case 8:
        return palette[src[x]];
    case 16: {
        const DWORD v = src[x * 2] | (src[x * 2 + 1] << 8);
        return qRgb(MaskChannel(v, layout.masks[0]), MaskChannel(v, layout.masks[1]),
                    MaskChannel(v, layout.masks[2]));
    }
    case 24:
        return qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
    default: {
        DWORD v;
        // Copied rather than read through a DWORD pointer, as the caller's bits need not be
        // aligned for one.
        std::memcpy(&v, src + x * 4, 4);
        return qRgb(MaskChannel(v, layout.masks[0]), MaskChannel(v, layout.masks[1]),
                    MaskChannel(v, layout.masks[2]));
    }
    }
}

} // namespace

// Rounds the row's bits up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, hence 4 units
// or 16 bytes. The product is taken in 64 bits so that a wide row does not overflow before the
// division.
int DibStride(int width, int bitCount) {
    return static_cast<int>(((static_cast<qint64>(width) * bitCount + 31) / 32) * 4);
}

// Returns false for a header the conversions do not take; out may then be partly filled and must
// not be used. On success out.colors points into info, which has to stay alive as long as the
// layout is read, while the masks are copied.
bool ReadDibLayout(const BITMAPINFO* info, DibLayout& out) {
    if (!info) {
        return false;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // INT32_MIN is refused because its negation, needed below for the height, does not fit an int.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 124 || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1) {
        return false;
    }
    const int bits = h.biBitCount;
    const bool bitfields = h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if (h.biCompression != BI_RGB && !bitfields) {
        return false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    out.width = h.biWidth;
    out.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    out.topDown = h.biHeight < 0;
    if (static_cast<qint64>(out.width) * out.height > kMaxDibPixels) {
        return false;
    }
    out.bitCount = bits;
    out.stride = DibStride(out.width, bits);
    const auto* after = reinterpret_cast<const BYTE*>(info) + h.biSize;
    if (bits <= 8) {
        const int full = 1 << bits;
        // A count of zero, or one not below the full size, means a full table: at 4 bits, 10 gives
        // 10 entries, while 0 or 40 gives 16.
        out.colorCount = (h.biClrUsed > 0 && h.biClrUsed < static_cast<DWORD>(full))
                             ? static_cast<int>(h.biClrUsed)
                             : full;
        out.colors = reinterpret_cast<const RGBQUAD*>(after);
    } else if (bitfields) {
        // The masks follow a 40-byte header; larger headers hold them inside.
        const auto* m =
            h.biSize == sizeof(BITMAPINFOHEADER)
                ? reinterpret_cast<const DWORD*>(after)
                : reinterpret_cast<const DWORD*>(reinterpret_cast<const BYTE*>(info) + 40);
        std::memcpy(out.masks, m, sizeof(out.masks));
    } else if (bits == 16) {
        // Uncompressed 16-bit pixels hold five bits a channel, with the top bit unused.
        out.masks[0] = 0x7C00;
        out.masks[1] = 0x03E0;
        out.masks[2] = 0x001F;
    } else {
        out.masks[0] = 0xFF0000;
        out.masks[1] = 0x00FF00;
        out.masks[2] = 0x0000FF;
    }
    return true;
}

// The row count comes from the caller, not from layout.height, so a band of a larger DIB can be
// converted alone. bits must hold rows * stride bytes, which is not checked here.
QImage DibRowsToImage(const DibLayout& layout, const void* bits, int rows) {
    if (!bits || rows <= 0 || layout.width <= 0) {
        return QImage();
    }
    QImage image(layout.width, rows, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    QRgb palette[256];
    FillPalette(layout, palette);
    const auto* base = static_cast<const BYTE*>(bits);
    for (int y = 0; y < rows; ++y) {
        // Bottom-up memory is flipped within the rows given: with 3 rows, image row 0 comes from
        // memory row 2.
        const int memoryRow = layout.topDown ? y : rows - 1 - y;
        const BYTE* src = base + static_cast<qint64>(memoryRow) * layout.stride;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (layout.bitCount == 24) {
            // Photographs: a loop of its own, which the compiler can vectorise.
            for (int x = 0; x < layout.width; ++x) {
                dst[x] = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
            }
            continue;
        }
        for (int x = 0; x < layout.width; ++x) {
            dst[x] = DibPixel(layout, palette, src, x);
        }
    }
    return image;
}

// Columns and rows may repeat or come in any order, which lets a caller shrink or stretch without
// converting the whole DIB: columns 0, 0, 1 double the first pixel. bits must hold all
// layout.height rows.
QImage DibSampleToImage(const DibLayout& layout, const void* bits, const std::vector<int>& columns,
                        const std::vector<int>& rows) {
    if (!bits || columns.empty() || rows.empty()) {
        return QImage();
    }
    // All indices are checked before any pixel is read, so the loops below can use them unchecked.
    for (int x : columns) {
        if (x < 0 || x >= layout.width) {
            return QImage();
        }
    }
    for (int y : rows) {
        if (y < 0 || y >= layout.height) {
            return QImage();
        }
    }
    QImage image(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    QRgb palette[256];
    FillPalette(layout, palette);
    const auto* base = static_cast<const BYTE*>(bits);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const int row = rows[static_cast<size_t>(y)];
        // The flip is over the full height here: row 0 of a bottom-up DIB 100 high is memory row
        // 99.
        const int memoryRow = layout.topDown ? row : layout.height - 1 - row;
        const BYTE* src = base + static_cast<qint64>(memoryRow) * layout.stride;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (layout.bitCount == 24) {
            for (int x = 0; x < width; ++x) {
                const BYTE* pixel = src + columns[static_cast<size_t>(x)] * 3;
                dst[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            dst[x] = DibPixel(layout, palette, src, columns[static_cast<size_t>(x)]);
        }
    }
    return image;
}

// The table must have room for 2 to the power bitCount entries. Other bit counts leave it
// untouched.
void FillDibColorTable(int bitCount, RGBQUAD* table) {
    const auto put = [&](int i, QRgb c) {
        table[i] = RGBQUAD{static_cast<BYTE>(qBlue(c)), static_cast<BYTE>(qGreen(c)),
                           static_cast<BYTE>(qRed(c)), 0};
    };
    if (bitCount == 1) {
        put(0, 0xFF000000);
        put(1, 0xFFFFFFFF);
    } else if (bitCount == 4) {
        for (int i = 0; i < 16; ++i) {
            put(i, kStandard16[static_cast<size_t>(i)]);
        }
    } else if (bitCount == 8) {
        for (int i = 0; i < 256; ++i) {
            put(i, Table256()[static_cast<size_t>(i)]);
        }
    }
}

// The row width comes from the image, not from the header, so bits must hold the returned number
// of lines at DibStride of the image's width. Returns 0 when an argument is unusable, the
// conversion fails or startScan lies past the image.
int ImageToDibRows(const QImage& source, int startScan, int lines, BITMAPINFO* info, void* bits) {
    if (!info || !bits || source.isNull() || startScan < 0 || lines <= 0) {
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    const int bitCount = h.biBitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        return 0;
    }
    // Read in place: a copy of an image a painter is still open on is a deep one, a whole
    // bitmap for every band read.
    const bool inPlace = source.format() == QImage::Format_RGB32;
    const QImage converted = inPlace ? QImage() : source.convertToFormat(QImage::Format_RGB32);
    if (!inPlace && converted.isNull()) {
        return 0;
    }
    const QImage& image = inPlace ? source : converted;
    const int height = image.height();
    const bool topDown = h.biHeight < 0;
    // A request running past the end is cut short: 20 lines from scan 90 of an image 100 high give
    // 10.
    const int count = std::min(lines, height - startScan);
    if (count <= 0) {
        return 0;
    }
    const int width = image.width();
    const int stride = DibStride(width, bitCount);
    QRgb table[256];
    int tableSize = 0;
    if (bitCount <= 8) {
        // Overwrites the caller's colour table, then reads it back, so the indices below refer to
        // exactly the colours the caller receives. info must have room for the table after its
        // header.
        FillDibColorTable(bitCount, info->bmiColors);
        tableSize = 1 << bitCount;
        for (int i = 0; i < tableSize; ++i) {
            const RGBQUAD& q = info->bmiColors[i];
            table[i] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
    // Shared by all rows, so a colour is searched for once per call. Above 8 bits it is never
    // asked, and the table stays unfilled.
    Nearest nearest(table, tableSize > 0 ? tableSize : 1);
    auto* base = static_cast<BYTE*>(bits);
    for (int i = 0; i < count; ++i) {
        const int scan = startScan + i;
        // Scans count from the bottom for a bottom-up header: scan 10 of an image 100 high is
        // image row 89. The output is placed by i instead, so the first line requested lands at
        // the start of bits.
        const int imageRow = topDown ? scan : height - 1 - scan;
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(imageRow));
        BYTE* dst = base + static_cast<qint64>(i) * stride;
        // The 1 and 4 bit cases OR their pixels into the row, so it has to start at zero; this
        // also clears the padding.
        std::memset(dst, 0, static_cast<size_t>(stride));
        if (bitCount == 24) {
            // Screen captures: a loop of its own, which the compiler can vectorise.
            for (int x = 0; x < width; ++x) {
                dst[x * 3] = static_cast<BYTE>(qBlue(src[x]));
                dst[x * 3 + 1] = static_cast<BYTE>(qGreen(src[x]));
                dst[x * 3 + 2] = static_cast<BYTE>(qRed(src[x]));
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const QRgb c = src[x];
            switch (bitCount) {
            case 1:
                // Index 1 is white, so a set bit means nearer to white: grey 127 stays 0 and grey
                // 128 becomes 1.
                if (nearest(c)) {
                    dst[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
                }
                break;
            case 4:
                dst[x >> 1] |= static_cast<BYTE>(nearest(c) << ((x & 1) ? 0 : 4));
                break;
            case 8:
                dst[x] = static_cast<BYTE>(nearest(c));
                break;
            case 16: {
                // Keeps the top five bits of each channel, the layout ReadDibLayout assumes for
                // uncompressed 16-bit pixels. The loss shows on a round trip: 200 is stored as 25
                // and read back as 205.
                const int v = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
                dst[x * 2] = static_cast<BYTE>(v & 0xFF);
                dst[x * 2 + 1] = static_cast<BYTE>(v >> 8);
                break;
            }
            default:
                dst[x * 4] = static_cast<BYTE>(qBlue(c));
                dst[x * 4 + 1] = static_cast<BYTE>(qGreen(c));
                dst[x * 4 + 2] = static_cast<BYTE>(qRed(c));
                dst[x * 4 + 3] = 0;
                break;
            }
        }
    }
    return count;
}
