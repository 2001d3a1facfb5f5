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
