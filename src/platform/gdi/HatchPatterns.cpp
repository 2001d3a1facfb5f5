#include "platform/gdi/HatchPatterns.h"

#include "platform/gdi/DeviceContext.h"

namespace {

constexpr BYTE kHatchRows[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal, "\"
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal, "/"
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

} // namespace

const BYTE* HatchRows(int hatch) {
    return kHatchRows[(hatch >= 0 && hatch < 6) ? hatch : 0];
}

QImage HatchImage(int hatch, COLORREF lines, COLORREF background, bool opaque) {
    QImage image(8, 8, QImage::Format_ARGB32);
    const QRgb on = ToQColor(lines).rgb();
    const QRgb off = opaque ? ToQColor(background).rgb() : 0;
    const BYTE* rows = HatchRows(hatch);
    for (int y = 0; y < 8; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 8; ++x) {
            row[x] = (rows[y] >> (7 - x)) & 1 ? on : off;
        }
    }
    return image;
}

QPainterPath HatchBands(int hatch, QPoint origin, const QRect& area) {
    QPainterPath bands;
    // Where bands of two directions cross, both keep it covered.
    bands.setFillRule(Qt::WindingFill);
    if (area.isEmpty()) {
        return bands;
    }
    const int index = (hatch >= 0 && hatch < 6) ? hatch : 0;
    // Each line a band three quarters of a pixel across along the middles of its pixels,
    // corners listed the same way round for every band. Printers paint every pixel a shape
    // touches, viewers those whose middle it holds or shade by the part covered (to a quarter
    // of a pixel): all of them give such a band the picture's pixels, where a band a whole
    // pixel across would spill into the neighbours.
    constexpr double kHalf = 0.375;
    const double left = area.left();
    const double top = area.top();
    const double right = area.right() + 1.0;
    const double bottom = area.bottom() + 1.0;
    const auto band = [&](QPointF a, QPointF b, QPointF c, QPointF d) {
        bands.addPolygon(QPolygonF({a, b, c, d}));
        bands.closeSubpath();
    };
    // The first value from `from` on that leaves `remainder` divided by 8.
    const auto firstFrom = [](int from, int remainder) {
        return from + (((remainder - from) % 8) + 8) % 8;
    };
    // The picture's row 4 and column 4; its falling diagonal holds the pixels whose x and y
    // differ by a multiple of 8 and its rising one those whose sum leaves 7.
    const bool rows = index == HS_HORIZONTAL || index == HS_CROSS;
    const bool columns = index == HS_VERTICAL || index == HS_CROSS;
    const bool falling = index == HS_FDIAGONAL || index == HS_DIAGCROSS;
    const bool rising = index == HS_BDIAGONAL || index == HS_DIAGCROSS;
    if (rows) {
        for (int y = firstFrom(area.top(), origin.y() + 4); y <= area.bottom(); y += 8) {
            const double middle = y + 0.5;
            band({left, middle - kHalf}, {right, middle - kHalf}, {right, middle + kHalf},
                 {left, middle + kHalf});
        }
    }
    if (columns) {
        for (int x = firstFrom(area.left(), origin.x() + 4); x <= area.right(); x += 8) {
            const double middle = x + 0.5;
            band({middle - kHalf, top}, {middle + kHalf, top}, {middle + kHalf, bottom},
                 {middle - kHalf, bottom});
        }
    }
    if (falling) {
        // Centres where x - y is d.
        const int last = area.right() - area.top() + 1;
        for (int d = firstFrom(area.left() - area.bottom() - 1, origin.x() - origin.y()); d <= last;
             d += 8) {
            band({top + d - kHalf, top}, {top + d + kHalf, top}, {bottom + d + kHalf, bottom},
                 {bottom + d - kHalf, bottom});
        }
    }
    if (rising) {
        // Centres where x + y is s: the pixel's x + y is s - 1.
        const int last = area.right() + area.bottom() + 2;
        for (int s = firstFrom(area.left() + area.top(), origin.x() + origin.y()); s <= last;
             s += 8) {
            band({s - kHalf - top, top}, {s + kHalf - top, top}, {s + kHalf - bottom, bottom},
                 {s - kHalf - bottom, bottom});
        }
    }
    return bands;
}

QImage HatchTile(int hatch, COLORREF lines, COLORREF background, int size) {
    QImage tile(size, size, QImage::Format_RGB32);
    const QImage picture = HatchImage(hatch, lines, background, true);
    for (int y = 0; y < size; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y % 8));
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < size; ++x) {
            row[x] = from[x % 8];
        }
    }
    return tile;
}

QImage MonoPatternImage(const QImage& pattern, COLORREF textColor, COLORREF bkColor) {
    QImage image(pattern.size(), QImage::Format_RGB32);
    const QRgb black = ToQColor(textColor).rgb();
    const QRgb white = ToQColor(bkColor).rgb();
    for (int y = 0; y < pattern.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pattern.width(); ++x) {
            dst[x] = (src[x] & 0x00FFFFFF) ? white : black;
        }
    }
    return image;
}
