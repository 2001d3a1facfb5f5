#include "platform/gdi/RasterBlit.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Byte b with its bits in the opposite order: a mask of lanes gives the first pixel the lowest
// bit, a one-bit row keeps it in the highest.
constexpr std::array<uchar, 256> kReversedBits = [] {
    std::array<uchar, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int k = 0; k < 8; ++k) {
            table[static_cast<size_t>(b)] |= static_cast<uchar>(((b >> k) & 1) << (7 - k));
        }
    }
    return table;
}();

// Up to eight pixels as the bits of a one-bit row, the low bit of blue telling white; other
// gathers what tells any pixel from black and white (black becomes 1 and white 0 after the
// increment, anything else more).
inline uchar PackEight(const QRgb* in, int n, QRgb& other) {
    uchar bits = 0;
    for (int k = 0; k < n; ++k) {
        other |= (in[k] + 1) & 0xFFFFFEu;
        bits |= static_cast<uchar>((in[k] & 1) << (7 - k));
    }
    return bits;
}

// A row at one bit a pixel, read once: sixteen pixels at a time where the processor gathers
// the low bits of lanes in one step. Non-zero when a pixel is neither black nor white.
QRgb PackRow(const QRgb* in, int width, uchar* out) {
    QRgb other = 0;
    int x = 0;
#if defined(__SSE2__)
    const __m128i one = _mm_set1_epi32(1);
    const __m128i colour = _mm_set1_epi32(0xFFFFFE);
    __m128i others = _mm_setzero_si128();
    for (; x + 16 <= width; x += 16) {
        const auto* v = reinterpret_cast<const __m128i*>(in + x);
        const __m128i p[4] = {_mm_loadu_si128(v), _mm_loadu_si128(v + 1), _mm_loadu_si128(v + 2),
                              _mm_loadu_si128(v + 3)};
        for (const __m128i& q : p) {
            others = _mm_or_si128(others, _mm_and_si128(_mm_add_epi32(q, one), colour));
        }
        // The low bit moved to the sign, which the narrowing steps keep.
        const __m128i low = _mm_packs_epi32(_mm_slli_epi32(p[0], 31), _mm_slli_epi32(p[1], 31));
        const __m128i high = _mm_packs_epi32(_mm_slli_epi32(p[2], 31), _mm_slli_epi32(p[3], 31));
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(low, high));
        out[x / 8] = kReversedBits[static_cast<size_t>(mask & 0xFF)];
        out[x / 8 + 1] = kReversedBits[static_cast<size_t>(mask >> 8)];
    }
    other = _mm_movemask_epi8(_mm_cmpeq_epi32(others, _mm_setzero_si128())) != 0xFFFF;
#endif
    for (; x < width; x += 8) {
        out[x / 8] = PackEight(in + x, std::min(8, width - x), other);
    }
    return other;
}

qsizetype g_paperPictureLimit = 0;

bool BeyondLimit(qsizetype bytes) {
    return g_paperPictureLimit > 0 && bytes > g_paperPictureLimit;
}

// The pixels of a page's picture written in place, copied first when they are shared; a copy
// that cannot be had leaves none.
void WritableBits(QImage& image) {
    if (BeyondLimit(image.sizeInBytes()) || image.bits() == nullptr) {
        throw std::bad_alloc();
    }
}

// What a page shows of a pixel an operation makes of a pattern and a source pixel, remembered
// for the last pair: a page's pictures hold long runs of the same pixels.
class ShownPixels {
public:
    explicit ShownPixels(int code) : m_code(code) {}

    QRgb Of(QRgb p, QRgb s, QRgb own) {
        if (!m_known || p != m_p || s != m_s) {
            m_p = p;
            m_s = s;
            m_shown = Work(p, s, own);
            m_known = true;
        }
        return m_shown;
    }
    bool AnyClear() const { return m_anyClear; }

private:
    // own, the picture's pixel, is a function of p and s wherever it is asked for.
    QRgb Work(QRgb p, QRgb s, QRgb own) {
        const QRgb overBlack = Combine(m_code, p, s, 0xFF000000) | 0xFF000000;
        const QRgb overWhite = Combine(m_code, p, s, 0xFFFFFFFF) | 0xFF000000;
        // The same over black and over white: the destination plays no part. Black over
        // black and white over white: every bit is the destination's own.
        if (overBlack == overWhite) {
            return overBlack;
        }
        if (overBlack == 0xFF000000 && overWhite == 0xFFFFFFFF) {
            m_anyClear = true;
            return 0;
        }
        return own | 0xFF000000;
    }

    int m_code;
    bool m_known = false;
    bool m_anyClear = false;
    QRgb m_p = 0;
    QRgb m_s = 0;
    QRgb m_shown = 0;
};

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

bool PackBlackAndWhite(const QImage& image, QImage& mono) {
    if (image.format() != QImage::Format_RGB32 || image.isNull()) {
        return false;
    }
    if (mono.size() != image.size() || mono.format() != QImage::Format_Mono) {
        mono = QImage(image.size(), QImage::Format_Mono);
        mono.setColorTable({0xFF000000u, 0xFFFFFFFFu});
        mono.fill(0);
    }
    const int width = image.width();
    std::vector<uchar> packed(static_cast<size_t>((width + 7) / 8));
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (PackRow(in, width, packed.data())) {
            return false;
        }
        // Rows are written only where they change: a picture packed again as it was keeps its
        // cacheKey, and a page given it again refers to the copy it holds instead of
        // compressing and storing another (a sheet of the same label).
        if (std::memcmp(mono.constScanLine(y), packed.data(), packed.size()) != 0) {
            std::memcpy(mono.scanLine(y), packed.data(), packed.size());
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
QImage PaperPicture(QSize size, QImage::Format format) {
    const qsizetype bytes = static_cast<qsizetype>(std::max(size.width(), 0)) *
                            std::max(size.height(), 0) *
                            QImage::toPixelFormat(format).bitsPerPixel() / 8;
    if (BeyondLimit(bytes)) {
        throw std::bad_alloc();
    }
    QImage picture(size, format);
    if (picture.isNull()) {
        throw std::bad_alloc();
    }
    return picture;
}

QImage PaperChecked(QImage picture) {
    if (picture.isNull() || BeyondLimit(picture.sizeInBytes())) {
        throw std::bad_alloc();
    }
    return picture;
}

void SetPaperPictureLimit(qsizetype bytes) {
    g_paperPictureLimit = std::max<qsizetype>(bytes, 0);
}

qsizetype PaperBandBytes() {
    constexpr qsizetype kBandBytes = qsizetype(64) << 20;
    return g_paperPictureLimit > 0 ? std::min(g_paperPictureLimit, kBandBytes) : kBandBytes;
}

void ShowRop3OnPaper(QImage& picture, bool holdsSource, const BlitPattern& pattern, int code) {
    WritableBits(picture);
    const bool tiled = holdsSource && !pattern.tile.isNull();
    ShownPixels shown(code);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const QRgb* tileRow = tiled ? reinterpret_cast<const QRgb*>(pattern.tile.constScanLine(
                                          Mod(y - pattern.origin.y(), pattern.tile.height())))
                                    : nullptr;
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb own = row[x];
            if (!holdsSource) {
                row[x] = shown.Of(own, 0, own);
                continue;
            }
            const QRgb p =
                tiled ? tileRow[Mod(x - pattern.origin.x(), pattern.tile.width())] : pattern.solid;
            row[x] = shown.Of(p, own, own);
        }
    }
    if (shown.AnyClear()) {
        picture.reinterpretAsFormat(QImage::Format_ARGB32);
    }
}

void ShowRop2OnPaper(QImage& drawn, int rop2) {
    // The mode's truth table over pen and destination bits (bit 2 x pen + destination) as an
    // operation of the pattern and the destination.
    const int table = rop2 - 1;
    int code = 0;
    for (int k = 0; k < 8; ++k) {
        code |= ((table >> (2 * (k >> 2) + (k & 1))) & 1) << k;
    }
    WritableBits(drawn);
    ShownPixels shown(code);
    for (int y = 0; y < drawn.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pen = row[x] | 0xFF000000;
            row[x] = qAlpha(row[x]) < 128 ? 0 : shown.Of(pen, 0, pen);
        }
    }
}
