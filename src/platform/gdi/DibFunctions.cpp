// Drawing device-independent bitmaps into contexts and reading bitmaps back as DIBs.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibConvert.h"
#include "platform/gdi/GdiFunctions.h"
#include "platform/gdi/RasterBlit.h"

#include <algorithm>

int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    DibLayout layout;
    if (!dc || !bits || usage != DIB_RGB_COLORS || !ReadDibLayout(info, layout)) {
        return 0;
    }
    const QImage image = DibRowsToImage(layout, bits, layout.height);
    if (image.isNull()) {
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
    const QImage prepared = PrepareSource(image, srcRect, StretchedSize(dc, srcRect, dst), mirrorX,
                                          mirrorY, dc->state.stretchMode == HALFTONE, colors);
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
    const QImage prepared = PrepareSource(band, QRect(srcX, firstRow, w, rows), dst.size(), false,
                                          false, false, colors);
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
