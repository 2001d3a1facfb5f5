// Colour adjustment of a CDIB: lookup tables, tone curves and toning.
#include "images/BgrRowsVbmi.h"
#include "images/ColourModel.h"
#include "images/DIB.h"
#include "images/DibUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

bool HistogramOf(const BITMAPINFOHEADER* bih, DWORD counts[256]) {
    std::memset(counts, 0, 256 * sizeof(DWORD));
    if (!bih) {
        return false;
    }
    const int width = bih->biWidth, height = bih->biHeight;
    switch (bih->biBitCount) {
    case 8: {
        const RGBQUAD* table = DibColorTable(bih);
        const int colours = DibColorCount(bih);
        for (int y = 0; y < height; ++y) {
            const BYTE* row = DibRow(bih, y);
            for (int x = 0; x < width; ++x) {
                const int i = row[x];
                // An index beyond the colour table is counted as black instead of reading past the
                // table.
                const RGBQUAD q = i < colours ? table[i] : RGBQUAD{};
                ++counts[ColorLightness(q.rgbRed, q.rgbGreen, q.rgbBlue)];
            }
        }
        break;
    }
    case 24: {
        // The lightness of a row first, in a loop the compiler can vectorise, then counted into
        // four partial histograms, so that runs of one value do not wait on one counter.
        std::vector<BYTE> lightness(static_cast<size_t>(std::max(width, 0)));
        std::vector<DWORD> partial(4 * 256, 0);
        for (int y = 0; y < height; ++y) {
            const BYTE* p = DibRow(bih, y);
            BYTE* l = lightness.data();
            for (int x = HasBytePermutes() ? LightnessRowVbmi(p, width, l) : 0; x < width; ++x) {
                const int b = p[3 * x], g = p[3 * x + 1], r = p[3 * x + 2];
                const int mx = std::max(std::max(r, g), b);
                const int mn = std::min(std::min(r, g), b);
                l[x] = static_cast<BYTE>((mx + mn) >> 1);
            }
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                ++partial[l[x]];
                ++partial[256 + l[x + 1]];
                ++partial[512 + l[x + 2]];
                ++partial[768 + l[x + 3]];
            }
            for (; x < width; ++x) {
                ++partial[l[x]];
            }
        }
        for (int i = 0; i < 256; ++i) {
            counts[i] = partial[i] + partial[256 + i] + partial[512 + i] + partial[768 + i];
        }
        break;
    }
    default:
        // Other depths are not read: all pixels count as lightness 0, which makes the pivot 0 for
        // them.
        counts[0] = static_cast<DWORD>(width) * static_cast<DWORD>(height);
        break;
    }
    return true;
}

// The smallest lightness whose running count exceeds half, looked for up to 253.
int PivotFromHistogram(const DWORD counts[256], std::int64_t half) {
    std::int64_t total = 0;
    for (int i = 0; i <= 253; ++i) {
        total += counts[i];
        // With half at 50 and counts of 30 at lightness 10 and 40 at lightness 20, the running
        // count passes 50 at 20, which is the result. An empty histogram never exceeds a half of 0
        // and ends at 254.
        if (total > half) {
            return i;
        }
    }
    return 254;
}

// Maps every pixel of a 24-bit picture through one table a channel. Large pictures go two
// bytes at a time through tables of byte pairs, half the lookups of byte tables: along a row
// the pairs repeat every two pixels as blue-green, red-blue, green-red.
void MapPixels24(BITMAPINFOHEADER* bih, int width, int height, const BYTE* red, const BYTE* green,
                 const BYTE* blue) {
    if (width <= 0 || height <= 0) {
        return;
    }
    if (HasBytePermutes()) {
        for (int y = 0; y < height; ++y) {
            MapBgrRowVbmi(DibRow(bih, y), 3 * width, red, green, blue);
        }
        return;
    }
    // Filling the pair tables takes 196608 steps, too many for a small picture. The product is
    // taken in 64 bits so that it cannot overflow an int.
    if (static_cast<std::int64_t>(width) * height < 65536) {
        for (int y = 0; y < height; ++y) {
            BYTE* p = DibRow(bih, y);
            for (int x = 0; x < width; ++x, p += 3) {
                p[0] = blue[p[0]];
                p[1] = green[p[1]];
                p[2] = red[p[2]];
            }
        }
        return;
    }
    std::vector<std::uint16_t> pairs(3 * 65536);
    const auto fill = [](std::uint16_t* table, const BYTE* first, const BYTE* second) {
        for (int hi = 0; hi < 256; ++hi) {
            for (int lo = 0; lo < 256; ++lo) {
                // The low half belongs to the byte that comes first in memory. For bytes 10 and 20
                // the index is 20 << 8 | 10 = 5130, and the entry holds first[10] below
                // second[20].
                table[hi << 8 | lo] = static_cast<std::uint16_t>(first[lo] | second[hi] << 8);
            }
        }
    };
    std::uint16_t* blueGreen = pairs.data();
    std::uint16_t* redBlue = blueGreen + 65536;
    std::uint16_t* greenRed = redBlue + 65536;
    fill(blueGreen, blue, green);
    fill(redBlue, red, blue);
    fill(greenRed, green, red);
    const auto map = [](BYTE* p, const std::uint16_t* table) {
        const std::uint16_t v = table[p[0] | p[1] << 8];
        p[0] = static_cast<BYTE>(v);
        p[1] = static_cast<BYTE>(v >> 8);
    };
    for (int y = 0; y < height; ++y) {
        BYTE* p = DibRow(bih, y);
        int x = 0;
        for (; x + 2 <= width; x += 2, p += 6) {
            map(p, blueGreen);
            map(p + 2, redBlue);
            map(p + 4, greenRed);
        }
        if (x < width) {
            p[0] = blue[p[0]];
            p[1] = green[p[1]];
            p[2] = red[p[2]];
        }
    }
}

// The three tables follow each other, so the expected value starts again every 256 entries: entry
// 300 must hold 44.
bool IsIdentityLut(const BYTE* lut) {
    for (int i = 0; i < 768; ++i) {
        if (lut[i] != (i & 255)) {
            return false;
        }
    }
    return true;
}

// Gives null instead of an exception when memory runs out. The bytes are not initialised, so the
// caller must fill all 768.
std::unique_ptr<BYTE[]> NewLut() {
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[768]);
}

} // namespace

// lut holds 256 entries each for red, green and blue, in that order. A result of 1 also covers a
// table that changes nothing; 0 means a depth other than 8 or 24 bits or a block that cannot be
// locked, with the picture untouched.
int CDIB::ApplyLut(const BYTE* lut) {
    if (m_nBitCount != 24 && m_nBitCount != 8) {
        return 0;
    }
    DibLock lock(m_hDib);
    BITMAPINFOHEADER* bih = lock.header();
    if (!bih) {
        return 0;
    }
    const BYTE* red = lut;
    const BYTE* green = lut + 256;
    const BYTE* blue = lut + 512;
    // The default settings give the identity: a photograph is then left as it is rather than
    // read and written whole.
    if (IsIdentityLut(lut)) {
        return 1;
    }
    if (m_nBitCount == 8) {
        RGBQUAD* table = DibColorTable(bih);
        for (int i = 0, n = DibColorCount(bih); i < n; ++i) {
            table[i].rgbRed = red[table[i].rgbRed];
            table[i].rgbGreen = green[table[i].rgbGreen];
            table[i].rgbBlue = blue[table[i].rgbBlue];
        }
        return 1;
    }
    MapPixels24(bih, m_nWidth, m_nHeight, red, green, blue);
    return 1;
}

int CDIB::LightnessHistogram(DWORD counts[256]) const {
    DibLock lock(m_hDib);
    return HistogramOf(lock.header(), counts) ? 1 : 0;
}

// Folds all steps into one lookup per channel: the tone curve comes first, then contrast,
// brightness, gamma and fade. Contrast turns around a pivot from this picture's own histogram, so
// equal settings can give different tables for different pictures.
std::unique_ptr<BYTE[]> CDIB::MakeAdjustLut(int contrast, int brightness, double gamma, BOOL fade,
                                            int fadeStrength, const POINT (*curves)[4]) const {
    auto lut = NewLut();
    if (!lut) {
        return nullptr;
    }
    contrast = contrast < -100 ? -100 : (contrast > 100 ? 100 : contrast);
    brightness = brightness < -100 ? -100 : (brightness > 100 ? 100 : brightness);
    // Written so that a NaN read from a document lands on a bound.
    if (!(gamma >= 0.01)) {
        gamma = 0.01;
    } else if (gamma > 5.0) {
        gamma = 5.0;
    }

    BYTE base[256];
    if (contrast == 0) {
        for (int i = 0; i < 256; ++i) {
            base[i] = static_cast<BYTE>(i);
        }
    } else {
        int m = 128;
        DWORD counts[256];
        if (LightnessHistogram(counts)) {
            m = PivotFromHistogram(counts, (static_cast<std::int64_t>(m_nWidth) * m_nHeight) / 2);
        }
        int lo = 0, hi = 255, olo = 0, ohi = 255;
        if (contrast > 0) {
            // Raising contrast narrows the input range around the pivot. With m = 100 and contrast
            // 50, lo is 50 and hi 177, so 50 goes to 0, 177 to 255, and 100 stays 100.
            lo = MulDiv(m, contrast, 100);
            hi = 255 - MulDiv(255 - m, contrast, 100);
        } else {
            // Lowering contrast narrows the output range instead: the same pivot at -50 maps 0 to
            // 50 and 255 to 177.
            olo = MulDiv(m, -contrast, 100);
            ohi = 255 - MulDiv(255 - m, -contrast, 100);
        }
        for (int i = 0; i < 256; ++i) {
            int v;
            // At contrast 100 both limits meet at the pivot and leave no range to divide by; the
            // table becomes a step at that value.
            if (hi == lo) {
                v = i < lo ? 0 : 255;
            } else {
                v = MulDiv(ohi - olo, i - lo, hi - lo) + olo;
            }
            base[i] = ClampByte(v);
        }
    }

    // The level that black is lifted to when fading, while white stays 255. At strength 40 it is
    // 102, and a level of 100 becomes 102 + 60 = 162.
    const int floor = MulDiv(255, fadeStrength, 100);
    BYTE adjust[256];
    for (int i = 0; i < 256; ++i) {
        // A sum below zero has no real power; it is taken as black.
        int t = brightness + base[i];
        if (t < 0) {
            t = 0;
        }
        // The steepest gamma raises values past white to powers far beyond any int; the table
        // saturates as it does for any value past white.
        const double power = 255.0 * std::pow(t / 255.0, 1.0 / gamma) + 0.5;
        // Clamped while still a double, because converting one outside the range of int is
        // undefined; NaN would pass through the clamp and is caught before it. With gamma 2 and no
        // other change, 64 becomes 128.
        const int g = std::isnan(power) ? 0 : static_cast<int>(std::clamp(power, 0.0, 65535.0));
        adjust[i] = ClampByte(fade ? floor + MulDiv(255 - floor, g, 255) : g);
    }

    for (int c = 0; c < 3; ++c) {
        BYTE* table = lut.get() + 256 * c;
        if (curves) {
            BYTE curve[256];
            // The result can be ignored: unusable points leave the identity in curve, and the
            // channel then gets the other adjustments alone.
            MakeToneCurveLut(curves[c], curve);
            for (int i = 0; i < 256; ++i) {
                table[i] = adjust[curve[i]];
            }
        } else {
            std::memcpy(table, adjust, 256);
        }
    }
    return lut;
}

void CDIB::AdjustColors(int contrast, int brightness, double gamma, BOOL fade, int fadeStrength,
                        BOOL toneCurveOn, const POINT (*curves)[4]) {
    auto lut = MakeAdjustLut(contrast, brightness, gamma, fade, fadeStrength,
                             toneCurveOn ? curves : nullptr);
    if (lut) {
        ApplyLut(lut.get());
    }
}

bool CDIB::AdjustLeavesPixels(int contrast, int brightness, double gamma, BOOL fade,
                              int fadeStrength, BOOL toneCurveOn, const POINT (*curves)[4]) const {
    if (contrast != 0) {
        return false;
    }
    const auto lut = MakeAdjustLut(contrast, brightness, gamma, fade, fadeStrength,
                                   toneCurveOn ? curves : nullptr);
    // A table that could not be made counts as a change.
    return lut != nullptr && IsIdentityLut(lut.get());
}

// The contrast pivot comes from this picture's histogram, so the colour is treated like a pixel of
// it. The top byte of the result is zero on both paths.
COLORREF CDIB::AdjustColorValue(int contrast, int brightness, double gamma, BOOL fade,
                                COLORREF colour, int fadeStrength, BOOL toneCurveOn,
                                const POINT (*curves)[4]) const {
    auto lut = MakeAdjustLut(contrast, brightness, gamma, fade, fadeStrength,
                             toneCurveOn ? curves : nullptr);
    if (!lut) {
        return colour & 0xFFFFFF;
    }
    return RGB(lut[GetRValue(colour)], lut[256 + GetGValue(colour)], lut[512 + GetBValue(colour)]);
}

// The points are the two ends and the two control points of a cubic Bezier curve from input to
// output level. The table starts as the identity, so it is usable even when the result is 0.
int CDIB::MakeToneCurveLut(const POINT points[4], BYTE table[256]) {
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<BYTE>(i);
    }
    auto inRange = [](LONG v) { return v >= 0 && v <= 255; };
    // The ends are fixed at x 0 and 255; with the control points' x kept in between, the curve
    // cannot run back in x and has one output for each input.
    if (points[0].x != 0 || points[3].x != 255 || !inRange(points[0].y) || !inRange(points[1].x) ||
        !inRange(points[1].y) || !inRange(points[2].x) || !inRange(points[2].y) ||
        !inRange(points[3].y)) {
        return 0;
    }
    POINT last{0, points[0].y};
    auto lineTo = [&](int X, int Y) {
        // Starts after the last column, so two samples in one column write nothing and never
        // divide by zero; the later one still becomes the next start. From (10, 20) to (14, 40),
        // columns 11 to 14 get 25, 30, 35 and 40.
        for (int i = last.x + 1; i <= X; ++i) {
            if (i >= 0 && i <= 255) {
                table[i] = ClampByte(MulDiv(Y - last.y, i - last.x, X - last.x) + last.y);
            }
        }
        last = POINT{X, Y};
    };
    table[0] = static_cast<BYTE>(points[0].y);
    const POINT p0{0, points[0].y}, p1 = points[1], p2 = points[2], p3{255, points[3].y};
    // Control points lying on the ends describe a straight line, which the closing lineTo draws by
    // itself.
    const bool straight = p1.x == p0.x && p1.y == p0.y && p2.x == p3.x && p2.y == p3.y;
    if (!straight) {
        // Polynomial form of the curve, with x running from 0 to 255. For (0, 0), (80, 160), (160,
        // 240) and (255, 255), step 64 is t = 0.5 and gives 121.875 and 181.875, rounded to (122,
        // 182).
        const float ax = 3.0f * static_cast<float>(p1.x);
        const float bx = 3.0f * static_cast<float>(p2.x - 2 * p1.x);
        const float cx = static_cast<float>(3 * p1.x - 3 * p2.x + 255);
        const float ay = 3.0f * static_cast<float>(p1.y - p0.y);
        const float by = 3.0f * static_cast<float>(p0.y - 2 * p1.y + p2.y);
        const float cy = static_cast<float>(3 * (p1.y - p2.y) - p0.y + p3.y);
        for (int i = 1; i <= 127; ++i) {
            const float t = static_cast<float>(i) / 128.0f;
            const float t2 = t * t;
            const float t3 = t2 * t;
            const int X = static_cast<int>(ax * t + bx * t2 + cx * t3 + 0.5f);
            const int Y = p0.y + static_cast<int>(ay * t + by * t2 + cy * t3 + 0.5f);
            lineTo(X, Y);
        }
    }
    lineTo(255, p3.y);
    return 1;
}

int CDIB::ApplyToneCurve(const POINT (*curves)[4]) {
    auto lut = NewLut();
    if (!lut) {
        return 0;
    }
    for (int c = 0; c < 3; ++c) {
        // All three curves must be usable before the picture is touched; one bad curve stops the
        // whole call, unlike in MakeAdjustLut.
        if (!MakeToneCurveLut(curves[c], lut.get() + 256 * c)) {
            return 0;
        }
    }
    return ApplyLut(lut.get());
}

namespace {

struct ToningTable {
    BYTE r[256], g[256], b[256];
};

// Keeps the hue and saturation of the given colour and replaces its lightness by the index, so
// entry 0 is black, entry 255 is white, and the colour's own lightness has no influence.
void BuildToningTable(BYTE r, BYTE g, BYTE b, ToningTable& t) {
    double h, s, l;
    RgbToHsl(r / 255.0, g / 255.0, b / 255.0, h, s, l);
    for (int i = 0; i < 256; ++i) {
        double rr, gg, bb;
        HslToRgb(h, s, i / 255.0, rr, gg, bb);
        t.r[i] = ClampByteFromDouble(rr * 255 + 0.5);
        t.g[i] = ClampByteFromDouble(gg * 255 + 0.5);
        t.b[i] = ClampByteFromDouble(bb * 255 + 0.5);
    }
}

} // namespace

// Goes through the same table as Colorize, so the result agrees with what that makes of a pixel of
// this colour.
COLORREF CDIB::ColorizeColor(BYTE r, BYTE g, BYTE b, COLORREF colour) {
    ToningTable t;
    BuildToningTable(r, g, b, t);
    const int l = ColorLightness(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return RGB(t.r[l], t.g[l], t.b[l]);
}

int CDIB::Colorize(BYTE r, BYTE g, BYTE b) {
    if (m_nBitCount != 24 && m_nBitCount != 8) {
        return 0;
    }
    DibLock lock(m_hDib);
    BITMAPINFOHEADER* bih = lock.header();
    if (!bih) {
        return 0;
    }
    ToningTable t;
    BuildToningTable(r, g, b, t);
    if (m_nBitCount == 8) {
        RGBQUAD* table = DibColorTable(bih);
        for (int i = 0, n = DibColorCount(bih); i < n; ++i) {
            const int l = ColorLightness(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
            table[i].rgbRed = t.r[l];
            table[i].rgbGreen = t.g[l];
            table[i].rgbBlue = t.b[l];
        }
        return 1;
    }
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* p = DibRow(bih, y);
        for (int x = 0; x < m_nWidth; ++x, p += 3) {
            // Must be taken before the writes below, which destroy the channels it depends on.
            const int l = ColorLightness(p[2], p[1], p[0]);
            p[0] = t.b[l];
            p[1] = t.g[l];
            p[2] = t.r[l];
        }
    }
    return 1;
}

// Works on hSource alone, leaves it unchanged and uses no member of this image; the caller owns
// the copy. Null unless the source is a usable 24-bit bitmap and memory suffices.
HGLOBAL CDIB::MakeFadedCopy(HGLOBAL hSource, int percent, BOOL mode) {
    DibLock from(hSource);
    const BITMAPINFOHEADER* src = from.header();
    if (!src || src->biBitCount != 24 || !DibHeaderUsable(src)) {
        return nullptr;
    }
    HGLOBAL h = DuplicateDib(src);
    if (!h) {
        return nullptr;
    }
    DibLock to(h);
    BITMAPINFOHEADER* bih = to.header();
    const int width = bih->biWidth, height = bih->biHeight;
    int m = 128;
    if (mode) {
        DWORD counts[256];
        HistogramOf(bih, counts);
        const int pixels = static_cast<int>(static_cast<std::int64_t>(width) * height);
        // White pixels are left out of the total, so a large white background does not pull the
        // pivot up: of 1000 pixels with 400 white, the running count must exceed 300.
        m = PivotFromHistogram(counts, MulDiv(pixels - static_cast<int>(counts[255]), 50, 100));
    }
    BYTE table[256];
    if (mode && m > 128) {
        // A light picture is scaled towards black: percent 75 gives a top of 191, so white becomes
        // 191 and black stays 0. At 100 it is left unchanged.
        const int top = 255 - MulDiv(255, 100 - percent, 100);
        for (int i = 0; i < 256; ++i) {
            table[i] = ClampByte(MulDiv(top, i, 255));
        }
    } else {
        // Here black rises and white stays: percent 75 gives a floor of 191, and 100 makes
        // everything white.
        const int floor = MulDiv(255, percent, 100);
        for (int i = 0; i < 256; ++i) {
            table[i] = ClampByte(floor + MulDiv(255 - floor, i, 255));
        }
    }
    for (int y = 0; y < height; ++y) {
        BYTE* p = DibRow(bih, y);
        // One table serves all three channels, so the row is walked as plain bytes, stopping
        // before its padding.
        for (int x = 0; x < 3 * width; ++x) {
            p[x] = table[p[x]];
        }
    }
    return h;
}
