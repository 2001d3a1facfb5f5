// Drawing device-independent bitmaps into contexts and reading bitmaps back as DIBs.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibConvert.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/RasterBlit.h"

#include <algorithm>
#include <vector>

namespace {

// Larger sizes take other paths in Qt's scaling, which the probes below would not follow.
constexpr int kMaxSampledSide = 0x7FFF;

// Which of count source pixels along one axis each of target pixels shows once the source is
// mirrored and stretched as PrepareSource does it with nearest pixels: a line of numbered
// pixels goes through PrepareSource itself. Empty when a pixel shows no source pixel.
std::vector<int> SampledIndices(int count, int target, bool mirror, bool vertical) {
    const QSize line = vertical ? QSize(1, count) : QSize(count, 1);
    QImage probe(line, QImage::Format_RGB32);
    auto* numbers = reinterpret_cast<QRgb*>(probe.bits());
    for (int i = 0; i < count; ++i) {
        numbers[i] = 0xFF000000u | static_cast<QRgb>(i + 1);
    }
    const QSize size = vertical ? QSize(1, target) : QSize(target, 1);
    const QImage shown = PrepareSource(probe, probe.rect(), size, !vertical && mirror,
                                       vertical && mirror, false, BlitColors{});
    if (shown.size() != size) {
        return {};
    }
    std::vector<int> indices(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i) {
        const QRgb pixel = vertical ? shown.pixel(0, i) : shown.pixel(i, 0);
        const int index = static_cast<int>(pixel & 0xFFFFFF) - 1;
        if (index < 0 || index >= count) {
            return {};
        }
        indices[static_cast<size_t>(i)] = index;
    }
    return indices;
}

// The source of a nearest-pixel stretch read straight from the DIB's pixels that the stretch
// shows, rather than from a converted copy of the whole DIB, which for a photograph drawn
// small costs many times the work. Null when the stretch is not of that kind.
QImage SampledSource(const DibLayout& layout, const void* bits, const QRect& srcRect, QSize size,
                     bool mirrorX, bool mirrorY, bool halftone, const BlitColors& colors) {
    if (halftone || colors.destMono || colors.sourceMono ||
        !QRect(0, 0, layout.width, layout.height).contains(srcRect) ||
        std::max({srcRect.width(), srcRect.height(), size.width(), size.height()}) >
            kMaxSampledSide ||
        size.isEmpty()) {
        return QImage();
    }
    std::vector<int> columns = SampledIndices(srcRect.width(), size.width(), mirrorX, false);
    std::vector<int> rows = SampledIndices(srcRect.height(), size.height(), mirrorY, true);
    if (columns.empty() || rows.empty()) {
        return QImage();
    }
    for (int& x : columns) {
        x += srcRect.left();
    }
    for (int& y : rows) {
        y += srcRect.top();
    }
    return DibSampleToImage(layout, bits, columns, rows);
}

// Which source pixel along one axis each of the destination pixels from..from+shown-1 shows,
// when count pixels are stretched nearest-pixel over target: the pixels a stretch of the whole
// would show, worked out for these alone where the whole is too large to probe.
std::vector<int> ShownIndices(int count, int target, int from, int shown, bool mirror,
                              bool vertical) {
    if (std::max(count, target) <= kMaxSampledSide) {
        const std::vector<int> all = SampledIndices(count, target, mirror, vertical);
        if (all.empty()) {
            return all;
        }
        return std::vector<int>(all.begin() + from, all.begin() + from + shown);
    }
    std::vector<int> indices(static_cast<size_t>(shown));
    for (int i = 0; i < shown; ++i) {
        const long long centre2 = 2LL * (from + i) + 1;
        const auto index =
            static_cast<int>(std::min<long long>(count - 1, centre2 * count / (2LL * target)));
        indices[static_cast<size_t>(i)] = mirror ? count - 1 - index : index;
    }
    return indices;
}

// The part of the destination the device and its clip let through.
QRect ShownPart(const DeviceContext* dc, const QRect& dst) {
    const QRect shown = dst.intersected(dc->Bounds());
    return dc->state.hasClip ? shown.intersected(dc->state.clip.boundingRect()) : shown;
}

// A stretch reaching past the device (a picture scrolled half out of the window, a gradient
// behind a text far larger than the page) is worked out only over the pixels that can show:
// stretching it whole would take one picture of the whole destination.
int StretchShown(DeviceContext* dc, const DibLayout& layout, const void* bits, const QRect& srcRect,
                 const QRect& dst, const QRect& shown, bool mirrorX, bool mirrorY,
                 const BlitColors& colors, DWORD rop) {
    if (shown.isEmpty()) {
        return srcRect.height();
    }
    std::vector<int> columns = ShownIndices(srcRect.width(), dst.width(), shown.left() - dst.left(),
                                            shown.width(), mirrorX, false);
    std::vector<int> rows = ShownIndices(srcRect.height(), dst.height(), shown.top() - dst.top(),
                                         shown.height(), mirrorY, true);
    for (int& x : columns) {
        x += srcRect.left();
    }
    for (int& y : rows) {
        y += srcRect.top();
    }
    QImage part = DibSampleToImage(layout, bits, columns, rows);
    if (part.isNull()) {
        return 0;
    }
    if (colors.destMono) {
        part = PrepareSource(part, part.rect(), part.size(), false, false, false, colors);
    }
    return BlitToContext(dc, shown, &part, rop) ? srcRect.height() : 0;
}

// In the halftone mode each pixel of a shrinking stretch shows the average of a few source
// pixels taken evenly over the area it covers: a photograph drawn small reads only those, not
// the whole picture converted first. Four a side for small pictures (cells, thumbnails), where
// a dropped line shows most; two a side for large ones, which keeps a photograph's first drawing
// across a screen quick.
constexpr int kSamplesSmall = 4;
constexpr int kSamplesLarge = 2;
constexpr long long kSmallPixels = 512LL * 512;

QImage AveragedSource(const DibLayout& layout, const void* bits, const QRect& srcRect, QSize size,
                      bool mirrorX, bool mirrorY, const BlitColors& colors) {
    const int perSide =
        1LL * size.width() * size.height() <= kSmallPixels ? kSamplesSmall : kSamplesLarge;
    const QSize sampled(std::min(srcRect.width(), size.width() * perSide),
                        std::min(srcRect.height(), size.height() * perSide));
    const QImage samples =
        SampledSource(layout, bits, srcRect, sampled, mirrorX, mirrorY, false, colors);
    if (samples.isNull()) {
        return samples;
    }
    return samples.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// A DIB converted for one call belongs to that call alone: when it is the source as it stands,
// it goes to the context without the copy PrepareSource makes.
QImage PrepareConverted(const QImage& image, const QRect& rect, QSize size, bool mirrorX,
                        bool mirrorY, bool halftone, const BlitColors& colors) {
    if (rect == image.rect() && size == rect.size() && !mirrorX && !mirrorY && !colors.destMono &&
        !colors.sourceMono && image.format() == QImage::Format_RGB32) {
        return image;
    }
    return PrepareSource(image, rect, size, mirrorX, mirrorY, halftone, colors);
}

} // namespace

int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DibLayout layout;
    if (!dc || !bits || usage != DIB_RGB_COLORS || !ReadDibLayout(info, layout)) {
        return 0;
    }
    // The source rectangle of a bottom-up DIB is measured from its lower-left corner.
    const int sx0 = std::min(srcX, srcX + srcWidth);
    const int sw = std::abs(srcWidth);
    const int sh = std::abs(srcHeight);
    const int sy0 = std::min(srcY, srcY + srcHeight);
    const int top = layout.topDown ? sy0 : layout.height - sy0 - sh;
    const QRect srcRect(sx0, top, sw, sh);
    const POINT a = dc->state.mapping.LPtoDP(POINT{x, y});
    const POINT b = dc->state.mapping.LPtoDP(POINT{x + width, y + height});
    const QRect dst(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                    QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    if (dst.isEmpty() || srcRect.isEmpty()) {
        return 0;
    }
    const bool mirrorX = (b.x < a.x) != (srcWidth < 0);
    const bool mirrorY = (b.y < a.y) != (srcHeight < 0);
    BlitColors colors;
    colors.destMono = dc->bitmap && dc->bitmap->bitsPixel == 1;
    colors.sourceBk = ToQColor(dc->state.bkColor).rgb();
    const QSize size = StretchedSize(dc, srcRect, dst);
    const bool halftone = dc->state.stretchMode == HALFTONE;
    if (dc->target != DeviceContext::Target::Paged) {
        // A halftone stretch is smoothed over the whole destination; enlarged beyond any
        // device, it shows the same nearest pixels.
        const QRect shown = ShownPart(dc, dst);
        const bool huge = std::max(dst.width(), dst.height()) > kMaxSampledSide;
        if (huge || (shown != dst && !halftone &&
                     QRect(0, 0, layout.width, layout.height).contains(srcRect))) {
            return StretchShown(dc, layout, bits, srcRect, dst, shown, mirrorX, mirrorY, colors,
                                rop);
        }
    }
    QImage prepared =
        halftone ? AveragedSource(layout, bits, srcRect, size, mirrorX, mirrorY, colors)
                 : SampledSource(layout, bits, srcRect, size, mirrorX, mirrorY, false, colors);
    if (prepared.isNull()) {
        const QImage image = DibRowsToImage(layout, bits, layout.height);
        if (image.isNull()) {
            return 0;
        }
        prepared = PrepareConverted(image, srcRect, size, mirrorX, mirrorY, halftone, colors);
    }
    return BlitToContext(dc, dst, &prepared, rop) ? sh : 0;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
    DibLayout layout;
    if (!dc || !bits || usage != DIB_RGB_COLORS || !ReadDibLayout(info, layout) ||
        width > 0x7FFFFFFF || height > 0x7FFFFFFF || startScan > 0x7FFFFFFF) {
        return 0;
    }
    const int lines = static_cast<int>(std::min<UINT>(scanLines, layout.height));
    if (lines <= 0 || static_cast<int>(startScan) >= layout.height) {
        return 0;
    }
    const QImage band = DibRowsToImage(layout, bits, lines);
    if (band.isNull()) {
        return 0;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // Rows of the band, top-down, hold the scan lines startScan + lines - 1 down to startScan
    // (numbered from the bottom); the source rectangle's top row is scan srcY + h - 1.
    int firstRow = layout.topDown ? srcY - static_cast<int>(startScan)
                                  : static_cast<int>(startScan) + lines - srcY - h;
    int destTop = 0;
    int rows = h;
    if (firstRow < 0) {
        destTop = -firstRow;
        rows += firstRow;
        firstRow = 0;
    }
    rows = std::min(rows, lines - firstRow);
    if (rows <= 0 || w <= 0) {
        return lines;
    }
    const POINT d = dc->state.mapping.LPtoDP(POINT{x, y});
    const QRect dst(d.x, d.y + destTop, w, rows);
    BlitColors colors;
    colors.destMono = dc->bitmap && dc->bitmap->bitsPixel == 1;
    colors.sourceBk = ToQColor(dc->state.bkColor).rgb();
    const QImage prepared = PrepareConverted(band, QRect(srcX, firstRow, w, rows), dst.size(),
                                             false, false, false, colors);
    BlitToContext(dc, dst, &prepared, SRCCOPY);
    return lines;
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage) {
    if (!dc || !bitmap || !info || usage != DIB_RGB_COLORS) {
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER)) {
        return 0;
    }
    const QImage& image = bitmap->image;
    if (!bits) {
        // Without bits: describe the bitmap, or complete the header for the asked format.
        if (h.biBitCount == 0) {
            h.biWidth = image.width();
            h.biHeight = image.height();
            h.biPlanes = 1;
            h.biBitCount = static_cast<WORD>(bitmap->bitsPixel == 1 ? 1 : 24);
            h.biCompression = BI_RGB;
        }
        if (h.biBitCount <= 8) {
            FillDibColorTable(h.biBitCount, info->bmiColors);
        }
        h.biSizeImage = static_cast<DWORD>(DibStride(image.width(), h.biBitCount)) *
                        static_cast<DWORD>(image.height());
        return image.height();
    }
    if (h.biCompression != BI_RGB || h.biWidth != image.width() ||
        std::abs(h.biHeight) != image.height() || startScan > 0x7FFFFFFF) {
        return 0;
    }
    const int lines = static_cast<int>(std::min<UINT>(scanLines, 0x7FFFFFFF));
    return ImageToDibRows(image, static_cast<int>(startScan), lines, info, bits);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    DibLayout layout;
    if (!dc || !bitmap || bitmap->stock || !bits || usage != DIB_RGB_COLORS ||
        !ReadDibLayout(info, layout) || startScan > 0x7FFFFFFF) {
        return 0;
    }
    const int lines = static_cast<int>(std::min<UINT>(scanLines, layout.height));
    const QImage band = DibRowsToImage(layout, bits, lines);
    if (band.isNull()) {
        return 0;
    }
    if (bitmap->selectedInto) {
        bitmap->selectedInto->EndPainter();
    }
    QImage& image = bitmap->image;
    const int width = std::min(image.width(), band.width());
    int written = 0;
    for (int i = 0; i < lines; ++i) {
        const int scan = static_cast<int>(startScan) + i;
        const int imageRow = layout.topDown ? scan : image.height() - 1 - scan;
        const int bandRow = layout.topDown ? i : lines - 1 - i;
        if (imageRow < 0 || imageRow >= image.height()) {
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(band.constScanLine(bandRow));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(imageRow));
        for (int x = 0; x < width; ++x) {
            dst[x] =
                bitmap->bitsPixel == 1 ? (qGray(src[x]) >= 128 ? 0xFFFFFFFF : 0xFF000000) : src[x];
        }
        ++written;
    }
    return written;
}
