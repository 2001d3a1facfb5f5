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

Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    case HS_DIAGCROSS:
        return Qt::DiagCrossPattern;
    default:
        return Qt::HorPattern;
    }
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
