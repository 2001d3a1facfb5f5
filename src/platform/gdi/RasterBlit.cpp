#include "platform/gdi/RasterBlit.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

inline int Mod(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// The eight minterms of pattern, source and destination bits, selected by the code's bits.
inline QRgb Combine(int code, QRgb p, QRgb s, QRgb d) {
    QRgb out = 0;
    for (int k = 0; k < 8; ++k) {
        if (code & (1 << k)) {
            out |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
        }
    }
    return out;
}

inline QRgb ToMono(QRgb c) {
    return qGray(c) >= 128 ? 0xFFFFFFFF : 0xFF000000;
}

} // namespace

bool UsesSource(int code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

bool UsesPattern(int code) {
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

void FillPattern(QImage& tile, QPoint deviceOrigin, const BlitPattern& pattern) {
    for (int y = 0; y < tile.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
            if (pattern.tile.isNull()) {
                row[x] = pattern.solid;
            } else {
                const int tx = Mod(deviceOrigin.x() + x - pattern.origin.x(), pattern.tile.width());
                const int ty =
                    Mod(deviceOrigin.y() + y - pattern.origin.y(), pattern.tile.height());
                row[x] = pattern.tile.pixel(tx, ty);
            }
        }
    }
}

QSize StretchedSize(const DeviceContext* dc, const QRect& source, const QRect& dst) {
    return dc->target == DeviceContext::Target::Paged ? source.size() : dst.size();
}

QImage PrepareSource(const QImage& image, const QRect& rect, QSize size, bool mirrorX, bool mirrorY,
                     bool halftone, const BlitColors& colors) {
    QImage part = image.copy(rect).convertToFormat(QImage::Format_RGB32);
    // copy() leaves what lies outside the image transparent; GDI reads black there.
    if (!image.rect().contains(rect)) {
        const QRect inside = rect.intersected(image.rect()).translated(-rect.topLeft());
        for (int y = 0; y < part.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                if (!inside.contains(x, y)) {
                    row[x] = 0xFF000000;
                }
            }
        }
    }
    if (colors.sourceMono) {
        for (int y = 0; y < part.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                row[x] = (row[x] & 0xFFFFFF) ? colors.destBk : colors.destText;
            }
        }
    } else if (colors.destMono) {
        for (int y = 0; y < part.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                row[x] = (row[x] | 0xFF000000) == (colors.sourceBk | 0xFF000000) ? 0xFFFFFFFF
                                                                                 : 0xFF000000;
            }
        }
    }
    if (mirrorX || mirrorY) {
        part = part.mirrored(mirrorX, mirrorY);
    }
    if (part.size() != size) {
        part = part.scaled(size, Qt::IgnoreAspectRatio,
                           halftone ? Qt::SmoothTransformation : Qt::FastTransformation);
        part = part.convertToFormat(QImage::Format_RGB32);
    }
    return part;
}

QImage BlackAndWhiteOnly(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) {
        return QImage();
    }
    QImage mono(image.size(), QImage::Format_Mono);
    mono.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = mono.scanLine(y);
        // Black becomes 1 and white 0 after the increment; anything else more.
        QRgb other = 0;
        auto pack = [&](const QRgb* eight, int n) {
            uchar bits = 0;
            for (int k = 0; k < n; ++k) {
                const QRgb shifted = (eight[k] + 1) & 0xFFFFFF;
                other |= shifted & ~QRgb(1);
                bits |= static_cast<uchar>((shifted == 0 ? 0x80 : 0) >> k);
            }
            return bits;
        };
        const int whole = width / 8;
        for (int b = 0; b < whole; ++b) {
            out[b] = pack(in + 8 * b, 8);
        }
        if (width % 8) {
            out[whole] = pack(in + 8 * whole, width % 8);
        }
        if (other) {
            return QImage();
        }
    }
    return mono;
}

bool IsBlackAndWhite(const QImage& image) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) {
        return false;
    }
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Black becomes 1 and white 0 after the increment; anything else more.
        QRgb other = 0;
        for (int x = 0; x < width; ++x) {
            other |= (in[x] + 1) & 0xFFFFFEu;
        }
        if (other) {
            return false;
        }
    }
    return true;
}

void ApplyRop3(QImage& dest, const QRegion& area, QPoint sourceOrigin, const QImage* source,
               const BlitPattern& pattern, int code, bool monoDest) {
    const bool tiled = !pattern.tile.isNull();
    // Copying the source, the commonest operation, needs no truth table.
    const bool copy = code == 0xCC && source;
    const int sourceWidth = source ? source->width() : 0;
    const int sourceHeight = source ? source->height() : 0;
    const int ox = sourceOrigin.x();
    for (const QRect& r : area) {
        // Pixels without a source pixel under them stay as they are.
        const int left = source ? std::max(r.left(), ox) : r.left();
        const int right = source ? std::min(r.right(), ox + sourceWidth - 1) : r.right();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* d = reinterpret_cast<QRgb*>(dest.scanLine(y));
            const QRgb* s = nullptr;
            if (source) {
                const int sy = y - sourceOrigin.y();
                if (sy < 0 || sy >= sourceHeight) {
                    continue;
                }
                s = reinterpret_cast<const QRgb*>(source->constScanLine(sy));
            }
            if (copy) {
                for (int x = left; x <= right; ++x) {
                    const QRgb out = s[x - ox] | 0xFF000000;
                    d[x] = monoDest ? ToMono(out) : out;
                }
                continue;
            }
            const QRgb* tileRow = nullptr;
            if (tiled) {
                tileRow = reinterpret_cast<const QRgb*>(
                    pattern.tile.constScanLine(Mod(y - pattern.origin.y(), pattern.tile.height())));
            }
            for (int x = left; x <= right; ++x) {
                const QRgb sv = s ? s[x - ox] : 0;
                const QRgb pv = tiled ? tileRow[Mod(x - pattern.origin.x(), pattern.tile.width())]
                                      : pattern.solid;
                QRgb out = Combine(code, pv, sv, d[x]) | 0xFF000000;
                if (monoDest) {
                    out = ToMono(out);
                }
                d[x] = out;
            }
        }
    }
}
