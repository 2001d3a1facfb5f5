/*
 * Blends a 24-bit picture onto a context with the opacity of a second, 8-bit picture. The two are
 * checked against each other and merged into one ARGB image, which is turned over where the
 * mapping asks for it and then painted into the mapped rectangle.
 */
#include "platform/gdi/AlphaBlit.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibConvert.h"

#include <algorithm>
#include <cstdlib>

namespace {

// In a packed DIB the pixels follow the header and a colour table of four bytes an entry.
const BYTE* DibBits(const BITMAPINFOHEADER* h, const DibLayout& layout) {
    return reinterpret_cast<const BYTE*>(h) + h->biSize + 4 * layout.colorCount;
}

} // namespace

int DrawDIBitsWithAlpha(HDC dc, int x, int y, int width, int height, const BITMAPINFOHEADER* image,
                        const BITMAPINFOHEADER* alpha) {
    DibLayout picture;
    DibLayout opacity;
    if (!dc || !image || !alpha ||
        !ReadDibLayout(reinterpret_cast<const BITMAPINFO*>(image), picture) ||
        !ReadDibLayout(reinterpret_cast<const BITMAPINFO*>(alpha), opacity) ||
        picture.bitCount != 24 || opacity.bitCount != 8 || picture.width != opacity.width ||
        picture.height != opacity.height) {
        return 0;
    }
    QImage argb = DibRowsToImage(picture, DibBits(image, picture), picture.height)
                      .convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) {
        return 0;
    }
    const BYTE* alphaBits = DibBits(alpha, opacity);
    for (int row = 0; row < argb.height(); ++row) {
        // Image rows run from the top, while a DIB's run from the bottom unless it is marked
        // topDown: with 100 rows, image row 0 takes its opacity from scan 99.
        const int scan = opacity.topDown ? row : opacity.height - 1 - row;
        const BYTE* a = alphaBits + static_cast<size_t>(scan) * opacity.stride;
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(row));
        for (int col = 0; col < argb.width(); ++col) {
            // The colours are not multiplied by the opacity, as Format_ARGB32 expects.
            line[col] = qRgba(qRed(line[col]), qGreen(line[col]), qBlue(line[col]), a[col]);
        }
    }
    const POINT p = dc->state.mapping.LPtoDP(POINT{x, y});
    const POINT q = dc->state.mapping.LPtoDP(POINT{x + width, y + height});
    // Mapping both corners can swap them, so the smaller coordinates give the origin and the
    // distances give the size.
    const QRect target(QPoint(std::min(p.x, q.x), std::min(p.y, q.y)),
                       QSize(std::abs(q.x - p.x), std::abs(q.y - p.y)));
    if (target.isEmpty()) {
        return 0;
    }
    // A rectangle the mapping turns over shows the picture turned over, as a stretch does.
    const bool mirrorX = q.x < p.x;
    const bool mirrorY = q.y < p.y;
    if (mirrorX || mirrorY) {
        argb = argb.mirrored(mirrorX, mirrorY);
    }
    dc->PaintWithRop(R2_COPYPEN, [&](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(target, argb);
    });
    // This counts the picture's own rows, whatever height they were stretched to.
    return picture.height;
}
