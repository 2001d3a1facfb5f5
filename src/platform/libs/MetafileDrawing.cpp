/*
 * Turns data found in metafile records into calls on the playback's device context. Bitmaps are
 * first checked against the bytes the record holds, then stretched to the target or made into
 * pattern brushes. Text in single bytes or UTF-16 becomes code page 932 bytes with one advance per
 * byte, ready for ExtTextOut. Regions and arcs go to the matching drawing call, regions with the
 * world transform set aside meanwhile. A MetafileDib must have been filled successfully by one of
 * the two readers before the other functions use it.
 */
#include "platform/libs/MetafileDrawing.h"

#include "platform/base/CodePage.h"
#include "platform/base/PictureLimits.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibConvert.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/libs/MetafilePlayback.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Windows-1252 between 0x80 and 0x9F; Latin-1 elsewhere.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Adds one character and keeps dx as long as bytes. A two-byte code puts the whole advance on its
// lead byte and 0 on its trail byte: code 0x82A0 with advance 12 gives bytes 82 A0 and advances
// 12, 0. Code 0, which a NUL in the text also yields, becomes the default character.
void AppendCode(MetafileText& out, unsigned code, int advance) {
    if (code == 0) {
        code = static_cast<unsigned char>(cp932::kDefaultChar);
    }
    if (code > 0xFF) {
        out.bytes.push_back(static_cast<char>(code >> 8));
        out.dx.push_back(advance);
        out.bytes.push_back(static_cast<char>(code & 0xFF));
        out.dx.push_back(0);
    } else {
        out.bytes.push_back(static_cast<char>(code));
        out.dx.push_back(advance);
    }
}

// The bytes of the colour table (or the three masks) that follow a header.
size_t ColourTableBytes(const BITMAPINFOHEADER& h) {
    if (h.biBitCount <= 8) {
        // A count of 0 or one beyond the depth means a full table: 4 bits with biClrUsed 0 take 16
        // entries, 64 bytes, while 8 bits with biClrUsed 10 take 40 bytes.
        const size_t full = size_t(1) << std::min<int>(h.biBitCount, 8);
        return 4 * (h.biClrUsed > 0 && h.biClrUsed < full ? h.biClrUsed : full);
    }
    // Only the 40-byte header is followed by separate masks; longer headers carry them inside.
    return h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
}

} // namespace

// Copies the header and colour table but only points at the pixel bits, so the record's bytes must
// outlive the result. The info may already be overwritten when this returns false.
bool ReadMetafileDib(const BYTE* header, size_t headerSize, const BYTE* bits, size_t bitsSize,
                     MetafileDib& out) {
    if (header == nullptr || bits == nullptr || headerSize < sizeof(BITMAPINFOHEADER)) {
        return false;
    }
    BITMAPINFOHEADER h{};
    // Copied out because a record's bytes need not be aligned for the structure.
    std::memcpy(&h, header, sizeof h);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > headerSize) {
        return false;
    }
    // The colour table (or the three masks) follows the header and must lie inside it.
    const size_t tableBytes = ColourTableBytes(h);
    // The subtraction cannot wrap, because biSize was checked against headerSize above.
    if (tableBytes > headerSize - h.biSize) {
        return false;
    }
    out.info.assign(header, header + h.biSize + tableBytes);
    // Room for the one colour BITMAPINFO declares, so that the layer may address it.
    out.info.resize(std::max(out.info.size(), sizeof(BITMAPINFO)));
    DibLayout layout;
    if (!ReadDibLayout(out.Info(), layout)) {
        return false;
    }
    // Multiplied in 64 bits so that a huge stated size cannot overflow and pass as a small one.
    if (static_cast<unsigned long long>(layout.stride) * static_cast<unsigned>(layout.height) >
        bitsSize) {
        return false;
    }
    out.bits = bits;
    return true;
}

bool ReadPackedMetafileDib(const BYTE* packed, size_t size, MetafileDib& out) {
    if (packed == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        return false;
    }
    BITMAPINFOHEADER h{};
    std::memcpy(&h, packed, sizeof h);
    // The pixels start right after the table: a 40-byte header with 8 bits and biClrUsed 0 puts
    // them at 40 + 1024 = 1064.
    const size_t headerBytes = static_cast<size_t>(h.biSize) + ColourTableBytes(h);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || headerBytes > size) {
        return false;
    }
    return ReadMetafileDib(packed, headerBytes, packed + headerBytes, size - headerBytes, out);
}

bool MetafileDibHolds(const MetafileDib& dib, long long x, long long y, long long width,
                      long long height) {
    DibLayout layout;
    if (!ReadDibLayout(dib.Info(), layout)) {
        return false;
    }
    // A negative extent runs backwards from its origin, so the lower edge is found first: x 10
    // with width -10 covers 0 to 10. The 64-bit values keep sums of record integers from
    // overflowing.
    const long long x0 = std::min(x, x + width);
    const long long y0 = std::min(y, y + height);
    return width != 0 && height != 0 && x0 >= 0 && y0 >= 0 &&
           x0 + std::llabs(width) <= layout.width && y0 + std::llabs(height) <= layout.height;
}

void StretchMetafileDib(MetafilePlayback& playback, int x, int y, int width, int height, int xSrc,
                        int ySrc, int widthSrc, int heightSrc, const MetafileDib& dib, UINT usage,
                        DWORD rop) {
    // A source rectangle reaching outside the picture, or an empty one, draws nothing rather than
    // being cut down.
    if (!MetafileDibHolds(dib, xSrc, ySrc, widthSrc, heightSrc)) {
        return;
    }
    DeviceContext& dc = playback.Context();
    // A screen or memory target stretches the source to the destination's device size first.
    const QRectF device = dc.state.mapping.ToDevice().mapRect(
        QRectF(x, y, static_cast<double>(width), static_cast<double>(height)).normalized());
    // A small source may be stretched over an enormous area, so the device size is limited and not
    // just the picture's. Normalizing first keeps mirrored, negative sizes from giving a wrong
    // area.
    if (dc.target != DeviceContext::Target::Paged &&
        device.width() * device.height() > static_cast<double>(kMaxPicturePixels)) {
        return;
    }
    StretchDIBits(&dc, x, y, width, height, xSrc, ySrc, widthSrc, heightSrc, dib.bits, dib.Info(),
                  usage, rop);
}

// Gives a newly allocated brush that the caller takes over, or null when the layout cannot be read
// or the rows give no image.
HBRUSH CreateMetafilePatternBrush(const MetafileDib& dib) {
    DibLayout layout;
    if (!ReadDibLayout(dib.Info(), layout)) {
        return nullptr;
    }
    QImage pattern = DibRowsToImage(layout, dib.bits, layout.height);
    if (pattern.isNull()) {
        return nullptr;
    }
    auto* brush = new GdiBrush;
    brush->style = BS_PATTERN;
    brush->pattern = std::move(pattern);
    brush->monoPattern = layout.bitCount == 1;
    return brush;
}

// Bytes of other character sets pass through unchanged; ANSI text goes through Unicode to code
// page 932. Advances missing at the end of dx count as 0.
MetafileText TextFromBytes(const BYTE* text, size_t count, BYTE charSet,
                           const std::vector<int>& dx) {
    MetafileText out;
    const auto advance = [&](size_t i) { return i < dx.size() ? dx[i] : 0; };
    if (charSet != ANSI_CHARSET) {
        out.bytes.assign(reinterpret_cast<const char*>(text), count);
        if (!dx.empty()) {
            for (size_t i = 0; i < count; ++i) {
                out.dx.push_back(advance(i));
            }
        }
        return out;
    }
    for (size_t i = 0; i < count; ++i) {
        const BYTE b = text[i];
        // Outside 0x80..0x9F the byte is already its Unicode value, so 0xE9 is U+00E9; inside, the
        // table decides, so 0x80 takes entry 0, U+20AC.
        char16_t ch = b;
        if (b >= 0x80 && b <= 0x9F) {
            ch = kWindows1252High[b - 0x80];
        }
        AppendCode(out, b < 0x80 ? b : cp932::UnicodeToCode(ch), advance(i));
    }
    // AppendCode has stored a 0 for each character here; left in place, those zeros would draw the
    // characters on top of one another.
    if (dx.empty()) {
        out.dx.clear();
    }
    return out;
}

MetafileText TextFromUtf16(const char16_t* text, size_t count, const std::vector<int>& dx) {
    MetafileText out;
    for (size_t i = 0; i < count; ++i) {
        const char16_t ch = text[i];
        const unsigned code = ch < 0x80 ? ch : cp932::UnicodeToCode(ch);
        // Advances are looked up by UTF-16 unit, not by output byte: "A" and U+3042 with advances
        // 6, 12 become bytes 41 82 A0 with 6, 12, 0.
        AppendCode(out, code, i < dx.size() ? dx[i] : 0);
    }
    if (dx.empty()) {
        out.dx.clear();
    }
    return out;
}

void DrawMetafileText(MetafilePlayback& playback, int x, int y, UINT options, const RECT* rect,
                      const MetafileText& text) {
    // Empty text still goes through when a rectangle is given, since ExtTextOut can fill it
    // without any characters.
    if (!playback.Drawable() || (text.bytes.empty() && rect == nullptr)) {
        return;
    }
    // The count is in bytes, matching dx, and null advances leave the spacing to the font.
    playback.Dc().ExtTextOut(x, y, options, rect, text.bytes.data(),
                             static_cast<UINT>(text.bytes.size()),
                             text.dx.empty() ? nullptr : text.dx.data());
}

void PaintMetafileRegion(MetafilePlayback& playback, const QRegion& region, RegionPaint how,
                         HGDIOBJ brush, int frameWidth, int frameHeight) {
    CRgn rgn;
    // An empty region is created first only to have a handle, whose contents are then replaced.
    if (!rgn.CreateRectRgn(0, 0, 0, 0)) {
        return;
    }
    static_cast<HRGN>(rgn.m_hObject)->SetRegion(region);
    // A handle of another kind counts as no brush: fill and frame then draw nothing, while invert
    // and paint do not need it.
    const bool hasBrush = brush != nullptr && GetObjectType(brush) == OBJ_BRUSH;
    CBrush* b = hasBrush ? CBrush::FromHandle(static_cast<HBRUSH>(brush)) : nullptr;
    CDC& dc = playback.Dc();
    // The region is in device pixels already: it is drawn without the picture's transform.
    XFORM kept{};
    dc.GetWorldTransform(&kept);
    const XFORM identity{1, 0, 0, 1, 0, 0};
    dc.SetWorldTransform(&identity);
    switch (how) {
    case RegionPaint::invert:
        dc.InvertRgn(&rgn);
        break;
    case RegionPaint::paint:
        dc.PaintRgn(&rgn);
        break;
    case RegionPaint::fill:
        if (b != nullptr) {
            dc.FillRgn(&rgn, b);
        }
        break;
    case RegionPaint::frame:
        if (b != nullptr) {
            // The frame is held to 1..1000 each way, so a width of 0 still draws one unit.
            dc.FrameRgn(&rgn, b, std::clamp(frameWidth, 1, 1000), std::clamp(frameHeight, 1, 1000));
        }
        break;
    }
    // Each case must reach this line: an early return above would leave later records drawn
    // without their transform.
    dc.SetWorldTransform(&kept);
}

// Start and end only fix the directions from the box's centre at which the curve begins and stops.
// The chord closes it with a straight line, the pie with two lines to the centre.
void DrawMetafileArc(MetafilePlayback& playback, ArcShape shape, const RECT& box, POINT start,
                     POINT end) {
    CDC& dc = playback.Dc();
    switch (shape) {
    case ArcShape::arc:
        dc.Arc(&box, start, end);
        break;
    case ArcShape::chord:
        dc.Chord(&box, start, end);
        break;
    case ArcShape::pie:
        dc.Pie(&box, start, end);
        break;
    }
}
