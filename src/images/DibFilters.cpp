// The artistic filters of a picture. All work on 24-bit images; the negative also inverts
// the colour table of an 8-bit image.
#include "images/ColourModel.h"
#include "images/DIB.h"
#include "images/DibRaster.h"
#include "images/ImageAdjustSettings.h"
#include "platform/base/CRuntime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

// Runs a filter that reads the unchanged source and writes a new block of the same geometry;
// the new block then replaces the image's block. Returns false when memory runs out.
template <class F>
bool WriteNewBlock(HGLOBAL source, HGLOBAL& result, F&& body) {
    DibLock from(source);
    if (!from) {
        return false;
    }
    result = CDIB::DuplicateDib(from.header());
    DibLock to(result);
    if (!to) {
        GlobalFree(result);
        result = nullptr;
        return false;
    }
    body(Raster24(from.header()), Raster24(to.header()));
    return true;
}

// A 3 x 3 neighbourhood by position; up is y + 1.
struct Neighbours {
    int c, l, r, u, d, ul, ur, dl, dr;
};

Neighbours Around(const Raster24& s, int x, int y, int ch) {
    return Neighbours{s.At(x, y)[ch],         s.At(x - 1, y)[ch],     s.At(x + 1, y)[ch],
                      s.At(x, y + 1)[ch],     s.At(x, y - 1)[ch],     s.At(x - 1, y + 1)[ch],
                      s.At(x + 1, y + 1)[ch], s.At(x - 1, y - 1)[ch], s.At(x + 1, y - 1)[ch]};
}

// Every inner value of the picture through a 3 x 3 kernel; the border is copied.
template <class K>
void Convolve3(const Raster24& src, const Raster24& dst, K&& kernel) {
    src.CopyBorderTo(dst);
    for (int y = 1; y < src.height - 1; ++y) {
        for (int x = 1; x < src.width - 1; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                dst.At(x, y)[ch] = ClampByte(kernel(Around(src, x, y, ch)));
            }
        }
    }
}

} // namespace

unsigned (*CDIB::s_randomSeed)() = [] { return static_cast<unsigned>(std::time(nullptr)); };

int CDIB::ReplaceByFilter(const std::function<void(const Raster24&, const Raster24&)>& body) {
    if (m_nBitCount != 24) {
        return 0;
    }
    HGLOBAL result = nullptr;
    if (!WriteNewBlock(m_hDib, result, body)) {
        return 0;
    }
    ReplaceBlockKeepMask(result);
    return 1;
}

int CDIB::ApplyLutFilter(const std::function<BYTE(int channel, int value)>& entry) {
    if (m_nBitCount != 24) {
        return 0;
    }
    BYTE lut[768];
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 256; ++i) {
            lut[256 * c + i] = entry(c, i);
        }
    }
    return ApplyLut(lut);
}

int CDIB::ApplyFilter(const ImageAdjustSettings& s) {
    switch (s.filterKind) {
    case 1:
        return Pale();
    case 2:
        return OilPaint();
    case 3:
        return Watercolor();
    case 4:
        return Blur(s.filterLevel);
    case 5:
        return Bleed(s.filterLevel);
    case 6:
        return ColorWash(s.filterColour, s.filterTransparency);
    case 7:
        return Lens(s.filterColour, s.filterTransparency,
                    static_cast<int>(static_cast<std::int64_t>(std::min(m_nWidth, m_nHeight)) *
                                     s.filterLevel / 200));
    case 8:
        return Zoom(s.filterLevel / 100.0);
    case 9:
        return Emboss();
    case 10:
        return MosaicFilter(0, s.filterMosaicSize, 1);
    case 11:
        return Negative();
    case 12:
        return Posterize(s.filterLevel);
    case 13:
        return FrostedGlass(s.filterLevel, s.filterTransparency);
    case 14:
        return Sharpen(0);
    case 15:
        return Outline();
    case 16:
        return Solarize(2);
    default:
        return 0;
    }
}

int CDIB::Negative() {
    if (m_nBitCount != 8 && m_nBitCount != 24) {
        return 0;
    }
    BYTE lut[768];
    for (int i = 0; i < 768; ++i) {
        lut[i] = static_cast<BYTE>(255 - i % 256);
    }
    return ApplyLut(lut);
}

int CDIB::Posterize(int levels) {
    const int n = std::clamp(levels, 2, 128);
    return ApplyLutFilter([n](int, int i) {
        return ClampByteFromDouble(255.0 / (n - 1) * std::trunc(i / (256.0 / n)));
    });
}

int CDIB::Solarize(int type) {
    if (type != 2) {
        return 0;
    }
    return ApplyLutFilter([](int, int i) {
        const int j = i < 128 ? i : 255 - i;
        return ClampByteFromDouble(j * 255.0 / 127 + 0.5);
    });
}

int CDIB::ColorWash(COLORREF colour, int transparency) {
    const double c = std::clamp(transparency, 0, 100) / 100.0;
    // Tables run red, green, blue.
    const int k[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    return ApplyLutFilter(
        [&](int ch, int i) { return ClampByteFromDouble(i * c + k[ch] * (1 - c)); });
}

int CDIB::Pale() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const BYTE* p = s.At(x, y);
                const int l = (p[0] + p[1] + p[2]) / 3;
                BYTE* q = d.At(x, y);
                for (int ch = 0; ch < 3; ++ch) {
                    q[ch] = static_cast<BYTE>((p[ch] + l) / 2);
                }
            }
        }
    });
}

int CDIB::OilPaint() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    int bins[16] = {};
                    for (int j = y - 2; j <= y + 2; ++j) {
                        for (int i = x - 2; i <= x + 2; ++i) {
                            if (s.Inside(i, j)) {
                                ++bins[s.At(i, j)[ch] / 16];
                            }
                        }
                    }
                    int best = 0;
                    for (int b = 1; b < 16; ++b) {
                        if (bins[b] > bins[best]) {
                            best = b;
                        }
                    }
                    // Near the corners no bin may reach two; the pixel keeps its own bin.
                    if (bins[best] < 2) {
                        best = s.At(x, y)[ch] / 16;
                    }
                    d.At(x, y)[ch] = static_cast<BYTE>(16 * best);
                }
            }
        }
    });
}

int CDIB::Emboss() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [](const Neighbours& n) { return n.c - n.dr + 127; });
    });
}

int CDIB::Sharpen(int type) {
    auto basic = [](const Neighbours& n) { return 5 * n.c - n.l - n.r - n.u - n.d; };
    if (type == 3 || type == 4) {
        if (m_nBitCount != 24) {
            return 0;
        }
        CDIB edges;
        if (!edges.CopyFrom(*this) || !edges.EdgeDetect(type == 3 ? 0 : 3)) {
            return 0;
        }
        DibLock edgeLock(edges.m_hDib);
        const Raster24 e(edgeLock.header());
        return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
            s.CopyBorderTo(d);
            for (int y = 1; y < s.height - 1; ++y) {
                for (int x = 1; x < s.width - 1; ++x) {
                    for (int ch = 0; ch < 3; ++ch) {
                        d.At(x, y)[ch] = e.At(x, y)[ch] > 200
                                             ? ClampByte(basic(Around(s, x, y, ch)))
                                             : s.At(x, y)[ch];
                    }
                }
            }
        });
    }
    return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [&](const Neighbours& n) {
            switch (type) {
            case 1:
                return 9 * n.c - n.l - n.r - n.u - n.d - n.ul - n.ur - n.dl - n.dr;
            case 2:
                return n.ul + n.ur + n.dl + n.dr + 5 * n.c - 2 * (n.l + n.r + n.u + n.d);
            default:
                return basic(n);
            }
        });
    });
}

int CDIB::Bleed(int radius) {
    crt::srand(s_randomSeed());
    return ReplaceByFilter([radius](const Raster24& s, const Raster24& d) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const int r1 = crt::rand(), r2 = crt::rand();
                const int dx = static_cast<int>((r1 * 2.01 / 32767 - 1) * radius);
                const int dy = static_cast<int>((r2 * 2.01 / 32767 - 1) * radius);
                const int sx = (x + dx >= 0 && x + dx < s.width) ? x + dx : x;
                const int sy = (y + dy >= 0 && y + dy < s.height) ? y + dy : y;
                std::copy_n(s.At(sx, sy), 3, d.At(x, y));
            }
        }
    });
}

int CDIB::Lens(COLORREF colour, int transparency, int radius) {
    const double c = std::clamp(transparency, 0, 100) / 100.0;
    // Blue, green, red as the pixels hold them.
    const double k[3] = {GetBValue(colour) / 255.0, GetGValue(colour) / 255.0,
                         GetRValue(colour) / 255.0};
    return ReplaceByFilter([&](const Raster24& s, const Raster24& d) {
        const double cx = s.width * 0.5, cy = s.height * 0.5;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const double dist = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                for (int ch = 0; ch < 3; ++ch) {
                    const int v = s.At(x, y)[ch];
                    const BYTE tint = ClampByteFromDouble(v * (c + (1 - c) * k[ch]));
                    // A lens of no radius has no clear centre: the whole picture is tinted.
                    if (radius <= 0 || dist > radius) {
                        d.At(x, y)[ch] = tint;
                    } else {
                        const double t = std::pow(dist / radius, 5);
                        d.At(x, y)[ch] = ClampByteFromDouble(tint * t + v * (1 - t));
                    }
                }
            }
        }
    });
}

int CDIB::Zoom(double factor) {
    return ReplaceByFilter([factor](const Raster24& s, const Raster24& d) {
        const double cx = s.width * 0.5, cy = s.height * 0.5;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const double dist = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                const double a = std::atan2(y - cy, x - cx);
                const double ca = std::cos(a), sa = std::sin(a);
                const double steps = dist * factor * 0.1;
                const int n = steps > 0 ? static_cast<int>(std::min(steps, 1e6)) : 0;
                int sum[3] = {s.At(x, y)[0], s.At(x, y)[1], s.At(x, y)[2]};
                int count = 1;
                for (int k = 1; k < n; ++k) {
                    const int sx = static_cast<int>(cx + (dist - k) * ca);
                    const int sy = static_cast<int>(cy + (dist - k) * sa);
                    if (!s.Inside(sx, sy)) {
                        break;
                    }
                    for (int ch = 0; ch < 3; ++ch) {
                        sum[ch] += s.At(sx, sy)[ch];
                    }
                    ++count;
                }
                for (int ch = 0; ch < 3; ++ch) {
                    d.At(x, y)[ch] = static_cast<BYTE>(sum[ch] / count);
                }
            }
        }
    });
}

int CDIB::MosaicFilter(int /*unused*/, int size, int mode) {
    if (m_nBitCount != 24) {
        return 0;
    }
    size = std::min(size, 32);
    if (size <= 1) {
        return 1;
    }
    return MosaicBlocks(size, mode == 1);
}

int CDIB::MosaicBlocks(int size, bool average) {
    DibLock lock(m_hDib);
    if (!lock) {
        return 0;
    }
    const Raster24 r(lock.header());
    std::vector<BYTE> values;
    for (int by = 0; by < r.height; by += size) {
        for (int bx = 0; bx < r.width; bx += size) {
            const int ex = std::min(bx + size, r.width), ey = std::min(by + size, r.height);
            const int count = (ex - bx) * (ey - by);
            for (int ch = 0; ch < 3; ++ch) {
                int value = 0;
                if (average) {
                    int sum = 0;
                    for (int y = by; y < ey; ++y) {
                        for (int x = bx; x < ex; ++x) {
                            sum += r.At(x, y)[ch];
                        }
                    }
                    value = sum / count;
                } else {
                    values.clear();
                    for (int y = by; y < ey; ++y) {
                        for (int x = bx; x < ex; ++x) {
                            values.push_back(r.At(x, y)[ch]);
                        }
                    }
                    std::sort(values.begin(), values.end());
                    value = values[values.size() / 2];
                }
                for (int y = by; y < ey; ++y) {
                    for (int x = bx; x < ex; ++x) {
                        r.At(x, y)[ch] = static_cast<BYTE>(value);
                    }
                }
            }
        }
    }
    return 1;
}

int CDIB::Blur(int strength) {
    if (m_nBitCount != 24) {
        return 0;
    }
    // Levels come from documents unchecked: no radius is wider than a useful picture needs,
    // and a strength of 0 would divide by zero.
    if (strength < 1) {
        return 1;
    }
    const int s = std::min(strength, 1000);
    const int reach = 3 * s;
    std::vector<double> w(static_cast<size_t>(reach) + 1);
    for (int k = 0; k <= reach; ++k) {
        w[static_cast<size_t>(k)] = std::exp(static_cast<double>((k * k) / (-2 * s * s)));
    }
    HGLOBAL across = nullptr;
    const bool ok = WriteNewBlock(m_hDib, across, [&](const Raster24& src, const Raster24& dst) {
        for (int y = 0; y < src.height; ++y) {
            for (int x = 0; x < src.width; ++x) {
                double sum[3] = {0, 0, 0}, weight = 0;
                for (int k = std::max(-reach, -x); k <= reach && x + k < src.width; ++k) {
                    const double wk = w[static_cast<size_t>(std::abs(k))];
                    const BYTE* p = src.At(x + k, y);
                    for (int ch = 0; ch < 3; ++ch) {
                        sum[ch] += wk * p[ch];
                    }
                    weight += wk;
                }
                for (int ch = 0; ch < 3; ++ch) {
                    dst.At(x, y)[ch] = ClampByteFromDouble(sum[ch] / weight);
                }
            }
        }
    });
    if (!ok) {
        return 0;
    }
    {
        DibLock from(across);
        DibLock to(m_hDib);
        const Raster24 src(from.header()), dst(to.header());
        for (int y = 0; y < src.height; ++y) {
            for (int x = 0; x < src.width; ++x) {
                double sum[3] = {0, 0, 0}, weight = 0;
                for (int k = std::max(-reach, -y); k <= reach && y + k < src.height; ++k) {
                    const double wk = w[static_cast<size_t>(std::abs(k))];
                    const BYTE* p = src.At(x, y + k);
                    for (int ch = 0; ch < 3; ++ch) {
                        sum[ch] += wk * p[ch];
                    }
                    weight += wk;
                }
                for (int ch = 0; ch < 3; ++ch) {
                    dst.At(x, y)[ch] = ClampByteFromDouble(sum[ch] / weight);
                }
            }
        }
    }
    GlobalFree(across);
    return 1;
}

int CDIB::FrostedGlass(int strength, int transparency) {
    if (!Blur(strength)) {
        return 0;
    }
    return ColorWash(0xF4F4F4, transparency);
}

int CDIB::Watercolor() {
    if (!Kuwahara(3)) {
        return 0;
    }
    return Bleed(2);
}

int CDIB::Kuwahara(int a) {
    a = std::clamp(a, 0, 64);
    return ReplaceByFilter([a](const Raster24& s, const Raster24& d) {
        // Quadrant origins relative to the pixel: [x - a, x] x [y - a, y], [x, x + a] x
        // [y - a, y], [x, x + a] x [y, y + a], [x - a, x] x [y, y + a].
        const int ox[4] = {-a, 0, 0, -a}, oy[4] = {-a, -a, 0, 0};
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                int best = 0, bestScore = 0;
                for (int q = 0; q < 4; ++q) {
                    const int x0 = x + ox[q], y0 = y + oy[q];
                    int score = 1000;
                    if (s.Inside(x0, y0) && s.Inside(x0 + a, y0 + a)) {
                        score = 0;
                        for (int ch = 0; ch < 3; ++ch) {
                            int lo = 255, hi = 0;
                            for (int j = y0; j <= y0 + a; ++j) {
                                for (int i = x0; i <= x0 + a; ++i) {
                                    lo = std::min<int>(lo, s.At(i, j)[ch]);
                                    hi = std::max<int>(hi, s.At(i, j)[ch]);
                                }
                            }
                            score += hi - lo;
                        }
                    }
                    if (q == 0 || score < bestScore) {
                        best = q;
                        bestScore = score;
                    }
                }
                // A picture smaller than a quadrant averages what part of the first
                // quadrant lies inside it.
                const int x0 = x + ox[best], y0 = y + oy[best];
                int sum[3] = {0, 0, 0}, count = 0;
                for (int j = y0; j <= y0 + a; ++j) {
                    for (int i = x0; i <= x0 + a; ++i) {
                        if (s.Inside(i, j)) {
                            for (int ch = 0; ch < 3; ++ch) {
                                sum[ch] += s.At(i, j)[ch];
                            }
                            ++count;
                        }
                    }
                }
                const int divisor = bestScore == 1000 ? count : (a + 1) * (a + 1);
                for (int ch = 0; ch < 3; ++ch) {
                    d.At(x, y)[ch] = static_cast<BYTE>(sum[ch] / divisor);
                }
            }
        }
    });
}

int CDIB::EdgeDetect(int type) {
    return ReplaceByFilter([type](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [type](const Neighbours& n) -> int {
            switch (type) {
            case 1: {
                const int h = (n.ur + 2 * n.r + n.dr) - (n.ul + 2 * n.l + n.dl);
                const int v = (n.ul + 2 * n.u + n.ur) - (n.dl + 2 * n.d + n.dr);
                return ClampByte(h) | ClampByte(-h) | ClampByte(v) | ClampByte(-v);
            }
            case 2:
                return n.l + n.r + n.u + n.d - 4 * n.c;
            case 3:
                return n.l + n.r + n.u + n.d + n.ul + n.ur + n.dl + n.dr - 8 * n.c;
            case 4: {
                const int v = n.ul + 2 * n.u + n.ur - n.dl - 2 * n.d - n.dr;
                const int h = 2 * n.r + n.ur + n.dr - 2 * n.l - n.dl - n.ul;
                return ClampByteFromDouble(std::sqrt(static_cast<double>(h * h + v * v)));
            }
            default: {
                const int h = (n.ur + n.r + n.dr) - (n.ul + n.l + n.dl);
                const int v = (n.ul + n.u + n.ur) - (n.dl + n.d + n.dr);
                return ClampByte(h) | ClampByte(-h) | ClampByte(v) | ClampByte(-v);
            }
            }
        });
    });
}

int CDIB::InvertedLaplacian() {
    return ReplaceByFilter([](const Raster24& s, const Raster24& d) {
        Convolve3(s, d, [](const Neighbours& n) {
            return 8 * n.c - (n.l + n.r + n.u + n.d + n.ul + n.ur + n.dl + n.dr) + 255;
        });
    });
}

int CDIB::Outline() {
    if (m_nBitCount != 24) {
        return 0;
    }
    std::unique_ptr<CDIB> grey(Clone());
    if (!grey) {
        return 0;
    }
    grey->Colorize(0, 0, 0);
    grey->InvertedLaplacian();
    Colorize(0, 0, 0);
    EdgeDetect(4);
    Negative();
    {
        DibLock mine(m_hDib);
        DibLock theirs(grey->m_hDib);
        if (mine && theirs) {
            const Raster24 p(mine.header()), q(theirs.header());
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    for (int ch = 0; ch < 3; ++ch) {
                        const double v = p.At(x, y)[ch] * static_cast<double>(q.At(x, y)[ch]);
                        p.At(x, y)[ch] = ClampByteFromDouble(255 - std::sqrt(v));
                    }
                }
            }
        }
    }
    grey.reset();
    return Negative();
}
