/*
 * Renders a gradient as a square 24-bit bitmap in a movable global block. The constructor sorts
 * the stops and builds a table from percentage to stop; Make then has a Renderer walk the pixels.
 * Each kind of gradient reduces a pixel to a position within an extent, Put passes the pair to
 * ColorAt, and ColorAt looks up the stops, blends them and applies gamma. Mirroring is done on the
 * finished pixels, so the Renderer reverses the frame's angle beforehand.
 */
#include "engine/GradientBitmap.h"

#include "engine/Geometry.h"
#include "platform/base/CRuntime.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

constexpr std::uint16_t kAlternateWave = 0x0001;
constexpr std::uint16_t kMirrorRows = 0x0100;
constexpr std::uint16_t kMirrorColumns = 0x0200;

int StrideOf(int side) {
    // Bitmap rows are padded to a multiple of four bytes: a side of 5 needs 15 bytes and gets (120
    // + 31) / 32 * 4 = 16.
    return ((side * 24 + 31) / 32) * 4;
}

// 0..255 from any double; a value that is not a number gives 0.
int ClampChannel(double v) {
    if (!(v > 0.0)) {
        return 0;
    }
    return v >= 255.0 ? 255 : static_cast<int>(v);
}

bool IsOdd(double whole) {
    // A negative odd number leaves -1, hence the test against 0 and not against 1.
    return std::fmod(whole, 2.0) != 0.0;
}

// Everything a pixel's colour depends on once the kind is known. Positions come out as doubles;
// ColorAt turns them into percentages of the extent safely, whatever the inputs made of them.
class Renderer {
public:
    Renderer(const GradientBitmap& owner, const GradientAttr& g, BYTE* bits, const DRect& box,
             const DRect& frame, double frameAngle, DPoint pivot)
        : m_owner(owner), m_g(g), m_bits(bits), m_side(owner.Side()),
          m_stride(StrideOf(owner.Side())), m_box(box), m_frame(frame), m_pivot(pivot) {
        m_frameAngle = frameAngle;
        // Make mirrors the finished image, which reverses the sense of rotation, so each flag
        // reverses the angle in advance: 30 becomes 330, and both flags together give 30 again. An
        // angle of 0 with one flag becomes 360, so Centred and Linear then take their turned-frame
        // path.
        if (g.waveFlags & kMirrorRows) {
            m_frameAngle = 360.0 - m_frameAngle;
        }
        if (g.waveFlags & kMirrorColumns) {
            m_frameAngle = 360.0 - m_frameAngle;
        }
        m_f = m_frameAngle * kDegree;
        m_theta = (m_frameAngle + g.angle) * kDegree;
        m_gNorm = NormalizeAngle360(g.angle);
        // Percentages 0..100 become -1..1, the units of TurnedWindow and Polar; 75 gives 0.5.
        m_cx = g.centre.x / 50.0 - 1.0;
        m_cy = g.centre.y / 50.0 - 1.0;
        if (g.kind >= GradientBitmap::kNoise) {
            // The sign is reversed because the pixel window starts at m_cx - m_k: a lower start
            // moves the pattern to the right. The offset is also turned to suit the frame's angle.
            const double c = std::cos(-m_f);
            const double s = std::sin(-m_f);
            const double x = -m_cx;
            const double y = -m_cy;
            m_cx = c * x - s * y;
            m_cy = s * x + c * y;
        }
        // A zero A becomes a tiny scale, so the window never has a width of exactly zero. A = 100
        // gives m_k = 2, a window four units wide.
        m_a = g.parameterA == 0 ? 1e-30 : static_cast<double>(g.parameterA);
        m_k = m_a / 50.0;
        m_b = g.parameterB;
        m_alternate = (g.waveFlags & kAlternateWave) != 0;
    }

    void Run() {
        switch (m_g.kind) {
        case GradientBitmap::kRadial:
        case GradientBitmap::kSquare:
        case GradientBitmap::kConical:
            Centred();
            break;
        case GradientBitmap::kNoise:
            Noise();
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 12:
            TurnedWindow();
            break;
        case 9:
        case 10:
        case 11:
        case 13:
            Polar();
            break;
        default:
            Linear();
            break;
        }
    }

private:
    void Put(int i, int j, double extent, double position) {
        const COLORREF c = m_owner.ColorAt(extent, position);
        // Bitmap rows are stored from the bottom up while j counts from the top: with a side of 4,
        // row 0 goes to memory row 3. The bytes of a pixel run blue, green, red.
        BYTE* p = m_bits + static_cast<size_t>(m_side - 1 - j) * m_stride + 3 * i;
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
    }

    // A frame point turned with the part and expressed in bitmap pixels.
    DPoint IntoBitmap(DPoint p) const {
        // The turn must precede the scaling, which may differ between x and y. With a box from 100
        // to 300 and a side of 50, a turned x of 200 lands at 25.
        RotatePoint(m_f, m_pivot.x, m_pivot.y, p);
        return {m_side * (p.x - m_box.left) / (m_box.right - m_box.left),
                m_side * (p.y - m_box.top) / (m_box.bottom - m_box.top)};
    }

    double W(double x) const { return m_alternate ? SawtoothWaveCos(x) : TriangleWaveCos(x); }
    double W2(double x) const { return m_alternate ? SawtoothWave(x) : TriangleWave(x); }

    void Centred() {
        DPoint c;
        if (m_frameAngle == 0.0) {
            c = {m_side * m_g.centre.x / 100.0, m_side * m_g.centre.y / 100.0};
        } else {
            c = IntoBitmap({m_frame.left + (m_frame.right - m_frame.left) * m_g.centre.x / 100.0,
                            m_frame.top + (m_frame.bottom - m_frame.top) * m_g.centre.y / 100.0});
        }
        // The halving is in integers, so a side of 5 gives 2. Radial and square positions beyond
        // it get the last percentage, as ColorAt caps at 100.
        const double half = m_side / 2;
        const double phi = -(m_gNorm + m_frameAngle) * kDegree;
        const double cosPhi = std::cos(phi);
        const double sinPhi = std::sin(phi);
        for (int j = 0; j < m_side; ++j) {
            const double dy = j - c.y;
            for (int i = 0; i < m_side; ++i) {
                const double dx = i - c.x;
                switch (m_g.kind) {
                case GradientBitmap::kRadial:
                    Put(i, j, half, std::hypot(dx, dy));
                    break;
                case GradientBitmap::kSquare:
                    if (phi == 0.0) {
                        Put(i, j, half, std::max(std::fabs(dx), std::fabs(dy)));
                    } else {
                        Put(i, j, half,
                            std::max(std::fabs(dy * cosPhi - dx * sinPhi),
                                     std::fabs(dy * sinPhi + dx * cosPhi)));
                    }
                    break;
                default: {
                    // A pixel straight above the centre has 90 degrees; with a gradient angle of
                    // 30 and an unturned frame it is at 60 of 360, which ColorAt reads as 16
                    // percent.
                    const double deg =
                        NormalizeAngle360(VectorAngle(dx, dy) / kDegree - m_gNorm - m_frameAngle);
                    Put(i, j, 360.0, std::fmod(deg, 360.0));
                    break;
                }
                }
            }
        }
    }

    void Noise() {
        // A parameter B above 100 would leave no level at all; one level is the least there is.
        const double levels = std::trunc((100.0 - m_b) * (m_side / 2) / 100.0 + 1.0);
        const double extent = std::max(levels, 1.0);
        // q is the width of one level in units of the random draw. A larger A makes q smaller, so
        // the same draw lands at a higher position, and ColorAt caps those beyond the extent. The
        // seed below depends on the side alone, so equal sizes start from the same seed.
        const double q = (32767.0 - m_a * 32767.0 / 100.0 + 1.0) / extent;
        crt::RandomGenerator random(static_cast<unsigned>(m_side * m_side));
        for (int j = 0; j < m_side; ++j) {
            for (int i = 0; i < m_side; ++i) {
                Put(i, j, extent, std::trunc(random.Next() / q + 0.5));
            }
        }
    }

    // Gives a position in an extent of 10000. The waves run from -1 to 1, so 5000 with one wave
    // times 5000, or two waves times 2500, stays in 0..10000. For kind 6 at u = w = 0 both cosines
    // are 1 and the result is 0.
    double TurnedValue(double u, double w) const {
        switch (m_g.kind) {
        case 5: {
            const double p = 4.0 * u * w;
            return m_alternate ? 5000.0 + 5000.0 * SawtoothWaveCos(3.0 * kPi * std::fabs(p) + kPi)
                               : 5000.0 - 5000.0 * TriangleWaveCos(1.5 * kPi * p);
        }
        case 6:
            return 5000.0 + 2500.0 * (-std::cos(5.0 * kPi * u) - std::cos(kPi * (m_b / 10.0) * w));
        case 7:
            return 5000.0 - 5000.0 * W(5.0 * kPi * u);
        case 8:
            return 5000.0 + 2500.0 * (W(5.0 * kPi * u) + W(kPi * (m_b / 10.0) * w));
        default: {
            // Dividing s by n pi gives u back, so bands are one unit of u wide; u = -0.5 floors to
            // -1, an odd band. Using s + c in odd bands and s - c in even ones makes the stripes
            // lean opposite ways.
            const double n = std::trunc(m_b / 10.0);
            const double s = n * kPi * u;
            const double c = 2.0 * kPi * w;
            // With fewer than ten for B, s is 0 everywhere: every pixel lies in the even band.
            const bool oddBand = n != 0.0 && IsOdd(std::floor(s / (n * kPi)));
            if (oddBand) {
                return 5000.0 + 5000.0 * W(s + c);
            }
            return m_alternate ? 5000.0 - 5000.0 * SawtoothWaveCos(s - c)
                               : 5000.0 + 5000.0 * TriangleWaveCos(s - c);
        }
        }
    }

    void TurnedWindow() {
        // A pixel step is 0.02 for m_k = 2 and a side of 200. Instead of rotating each pixel by
        // m_theta, the loops add the rotated steps: a column adds (c, s) times step to (u, w), and
        // a row adds (-s, c) times step.
        const double step = 2.0 * m_k / m_side;
        const double c = std::cos(m_theta);
        const double s = std::sin(m_theta);
        const double x0 = m_cx - m_k;
        const double y0 = m_cy - m_k;
        double rowU = x0 * c - y0 * s;
        double rowW = x0 * s + y0 * c;
        for (int j = 0; j < m_side; ++j) {
            double u = rowU;
            double w = rowW;
            for (int i = 0; i < m_side; ++i) {
                Put(i, j, 10000.0, TurnedValue(u, w));
                u += step * c;
                w += step * s;
            }
            rowU -= step * s;
            rowW += step * c;
        }
    }

    double PolarValue(double r, double phi) const {
        switch (m_g.kind) {
        case 9: {
            // Rings are n / 4 units of r wide, 0.5 for B = 10 where n = 2. The sign of phi changes
            // from ring to ring, so the spiral reverses its direction.
            const double n = std::trunc(m_b / 10.0 + 1.0);
            const double e = 4.0 * kPi * r;
            const double m = std::trunc(e / (n * kPi));
            if (!IsOdd(m)) {
                return m_alternate ? 5000.0 - 5000.0 * SawtoothWaveCos(e - phi)
                                   : 5000.0 + 5000.0 * TriangleWaveCos(e - phi);
            }
            return 5000.0 + 5000.0 * W(e + phi);
        }
        case 10: {
            const double e = kPi * r;
            return 5000.0 + 2500.0 * (W2(4.0 * e - phi) + W2(2.0 * e + phi));
        }
        case 11: {
            // n must be whole: phi jumps by 2 pi where atan2 wraps, and only a whole multiple of
            // that leaves the wave without a seam. B below 5 gives n = 0, plain rings.
            const double n = std::trunc(m_b / 5.0);
            const double e = n * phi + 4.0 * kPi * r;
            return m_alternate ? 5000.0 + 5000.0 * SawtoothWaveCos(e + kPi)
                               : 5000.0 - 5000.0 * TriangleWaveCos(e);
        }
        default: {
            // Each ring is twisted further than the one inside it, over five rings before the
            // count starts again. r = 1 is in ring 3; with B = 50 that adds 3 pi, so phi = 0
            // becomes pi and gives about 5000.
            const double ring = std::fmod(std::trunc(r / 1.4142136 * 5.0), 5.0);
            const double psi = NormalizeAngle2Pi(phi + ring * (m_b / 50.0) * kPi);
            return 10000.0 * psi / (2.0 * kPi);
        }
        }
    }

    void Polar() {
        const double step = 2.0 * m_k / m_side;
        double x0 = m_cx - m_k;
        double y = m_cy - m_k;
        // Scaling the centre along with the window pins it to one pixel whatever A is: m_cx = -0.5
        // puts x = 0 at three quarters of the side. For the other kinds the same value with m_k =
        // 2 puts it at 0.625 of the side.
        if (m_g.kind == 11) {
            x0 = m_cx * m_k - m_k;
            y = m_cy * m_k - m_k;
        }
        for (int j = 0; j < m_side; ++j) {
            double x = x0;
            for (int i = 0; i < m_side; ++i) {
                Put(i, j, 10000.0,
                    PolarValue(std::hypot(x, y), std::atan2(y, x) + m_theta + 2.0 * kPi));
                x += step;
            }
            y += step;
        }
    }

    void Linear() {
        DPoint p;
        DPoint q;
        if (m_frameAngle != 0.0) {
            GradientAxisPoints(m_frame.left, m_frame.top, m_frame.right, m_frame.bottom, m_gNorm, p,
                               q);
            p = IntoBitmap(p);
            q = IntoBitmap(q);
        } else {
            GradientAxisPoints(0.0, 0.0, m_side, m_side, m_gNorm, p, q);
        }
        // The centre slides the whole axis and leaves its length alone. At angle 0 with a side of
        // 100 and a centre of 50, p.x moves to 50, and column 20 has position 30 in an extent of
        // 100.
        const double shiftX = (q.x - p.x) * m_g.centre.x / 100.0;
        const double shiftY = (q.y - p.y) * m_g.centre.y / 100.0;
        p.x += shiftX;
        p.y += shiftY;
        q.x += shiftX;
        q.y += shiftY;
        const double phi = -m_gNorm - m_frameAngle;
        // Multiples of 180 are also multiples of 90, so they are tested first. Both tests keep the
        // right angles, where the tangent has no usable value, out of the last branch.
        if (std::fmod(phi, 180.0) == 0.0) {
            const double extent = std::fabs(q.x - p.x);
            for (int j = 0; j < m_side; ++j) {
                for (int i = 0; i < m_side; ++i) {
                    Put(i, j, extent, std::fabs(i - p.x));
                }
            }
        } else if (std::fmod(phi, 90.0) == 0.0) {
            const double extent = std::fabs(q.y - p.y);
            for (int j = 0; j < m_side; ++j) {
                const double position = std::fabs(j - p.y);
                for (int i = 0; i < m_side; ++i) {
                    Put(i, j, extent, position);
                }
            }
        } else {
            // Positions are measured along the row from the column where the slanted start line
            // crosses it, and the extent uses the same measure. At 45 degrees with a side of 100,
            // p = (0, 100) and q = (100, 0) give t = 1 and an extent of 200, which is just the
            // position of q.
            const double t = -std::tan(phi * kDegree);
            const double extent = std::fabs(t * (q.y - p.y)) + std::fabs(q.x - p.x);
            for (int j = 0; j < m_side; ++j) {
                const double line = t * (j - p.y) + p.x;
                for (int i = 0; i < m_side; ++i) {
                    Put(i, j, extent, std::fabs(i - line));
                }
            }
        }
    }

    const GradientBitmap& m_owner;
    const GradientAttr& m_g;
    BYTE* m_bits;
    int m_side;
    int m_stride;
    DRect m_box;
    DRect m_frame;
    DPoint m_pivot;
    double m_frameAngle = 0.0;
    double m_f = 0.0;
    double m_theta = 0.0;
    double m_gNorm = 0.0;
    double m_cx = 0.0;
    double m_cy = 0.0;
    double m_a = 0.0;
    double m_k = 0.0;
    double m_b = 0.0;
    bool m_alternate = false;
};

// Rows are exchanged with their padding, columns as whole three-byte pixels so that the channel
// order survives. The middle row or column of an odd side stays in place.
void Mirror(BYTE* bits, int side, bool rows, bool columns) {
    const size_t stride = StrideOf(side);
    if (rows) {
        for (int top = 0, bottom = side - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(bits + top * stride, bits + (top + 1) * stride,
                             bits + bottom * stride);
        }
    }
    if (columns) {
        for (int j = 0; j < side; ++j) {
            BYTE* row = bits + j * stride;
            for (int l = 0, r = side - 1; l < r; ++l, --r) {
                std::swap_ranges(row + 3 * l, row + 3 * l + 3, row + 3 * r);
            }
        }
    }
}

} // namespace

// Works in place on the caller's arrays. A count outside 2..8 falls back to the first two stops;
// colours move with their positions during the sort, which BuildStopLookup and ColorAt rely on.
void ValidateGradientStops(std::int32_t& count, std::int32_t positions[8], COLORREF colours[8]) {
    if (count < 2 || count > 8) {
        count = 2;
    }
    for (int s = 0; s < count; ++s) {
        positions[s] = std::clamp(positions[s], 0, 100);
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (positions[i] > positions[j]) {
                std::swap(positions[i], positions[j]);
                std::swap(colours[i], colours[j]);
            }
        }
    }
}

int BlendChannel(int c0, int delta, double t) {
    const double product = delta * t;
    // The product is limited before the cast so that it fits an int, and the fraction is cut
    // toward zero: c0 = 200, delta = -101 and t = 0.5 give a step of -50 and a result of 150.
    const int step =
        std::isfinite(product) ? static_cast<int>(std::clamp(product, -512.0, 512.0)) : 0;
    return std::clamp(c0 + step, 0, 255);
}

void GradientAxisPoints(double left, double top, double right, double bottom, double angle,
                        DPoint& start, DPoint& end) {
    // Exact multiples of 90 join the middles of opposite sides; an angle in between joins the
    // corners of its quadrant, so 30 and 60 give the same points. As y grows downwards, they start
    // at the bottom left.
    const double a = NormalizeAngle360(angle);
    const double midX = (left + right) / 2.0;
    const double midY = (top + bottom) / 2.0;
    if (a == 0.0) {
        start = {left, midY};
        end = {right, midY};
    } else if (a < 90.0) {
        start = {left, bottom};
        end = {right, top};
    } else if (a == 90.0) {
        start = {midX, bottom};
        end = {midX, top};
    } else if (a < 180.0) {
        start = {right, bottom};
        end = {left, top};
    } else if (a == 180.0) {
        start = {right, midY};
        end = {left, midY};
    } else if (a < 270.0) {
        start = {right, top};
        end = {left, bottom};
    } else if (a == 270.0) {
        start = {midX, top};
        end = {midX, bottom};
    } else {
        start = {left, top};
        end = {right, bottom};
    }
}

GradientBitmap::GradientBitmap(const GradientAttr& gradient, double gamma)
    : m_gradient(gradient), m_gamma(gamma) {
    // The order matters: the lookup needs sorted stops, m_repeat and m_band. Limiting the repeat
    // to 100 keeps m_band at 1 or more, since ColorAt divides by it. The product for the side is
    // taken in 64 bits so that it cannot overflow before the clamp.
    ValidateGradientStops(m_gradient.stopCount, m_gradient.positions, m_gradient.colours);
    m_repeat = std::clamp(m_gradient.repeat, 1, 100);
    m_band = 100 / m_repeat;
    const std::int64_t side = static_cast<std::int64_t>(m_gradient.resolution) * m_repeat;
    m_side = static_cast<int>(std::clamp<std::int64_t>(side, kMinSide, kMaxSide));
    BuildStopLookup();
}

// An entry holds the index of the last stop reached at that percentage, or -1 ahead of the first.
// Stops at 0, 50 and 100 without repetition give 0 for entries 0 to 49, 1 for 50 to 99 and 2 from
// 100 on.
void GradientBitmap::BuildStopLookup() {
    const int r = m_repeat;
    int cursor = 0;
    int run = -1;
    for (int rep = 0; rep < r; ++rep) {
        const int base = rep * m_band;
        run = -1;
        cursor = 0;
        for (int s = 0; s < m_gradient.stopCount; ++s) {
            const int p = std::clamp(m_gradient.positions[s] / r, cursor, m_band);
            for (int e = cursor; e < p; ++e) {
                // The last entry of every band but the final one already belongs to the next
                // stop, so that the repeated sequence ends on its last colour.
                if (e + 1 == m_band && rep < r - 1) {
                    ++run;
                }
                m_lookup[base + e] = run;
            }
            cursor = p;
            ++run;
        }
    }
    for (int e = (r - 1) * m_band + cursor; e < kLookupSize; ++e) {
        m_lookup[e] = run;
    }
}

COLORREF GradientBitmap::ColorAt(double extent, double position) const {
    const double percent = position * 100.0 / extent;
    // A zero extent gives NaN or infinity here. NaN fails the first comparison and becomes 0,
    // infinity becomes 100, so the table index stays in 0..100.
    const int pct = percent > 0.0 ? (percent < 100.0 ? static_cast<int>(percent) : 100) : 0;
    const int k = m_lookup[pct];
    const int count = m_gradient.stopCount;
    COLORREF colour;
    if (k < 0) {
        colour = m_gradient.colours[0];
    } else if (k >= count - 1) {
        colour = m_gradient.colours[count - 1];
    } else {
        // The stops are placed within the current repetition, with the same integer division as in
        // BuildStopLookup. Two repeats of stops 0 and 100, extent 200 and position 120 give pct
        // 60, bandStart 50, o = 100, n = 200 and t = 0.2.
        const int bandStart = (pct / m_band) * m_band;
        const double o = extent * (bandStart + m_gradient.positions[k] / m_repeat) / 100.0;
        const double n = extent * (bandStart + m_gradient.positions[k + 1] / m_repeat) / 100.0;
        double t = 0.0;
        if (n != o) {
            t = (position - o) / (n - o);
            t = t > 0.0 ? std::min(t, 1.0) : 0.0;
        }
        const COLORREF c0 = m_gradient.colours[k];
        const COLORREF c1 = m_gradient.colours[k + 1];
        colour = RGB(BlendChannel(GetRValue(c0), GetRValue(c1) - GetRValue(c0), t),
                     BlendChannel(GetGValue(c0), GetGValue(c1) - GetGValue(c0), t),
                     BlendChannel(GetBValue(c0), GetBValue(c1) - GetBValue(c0), t));
    }
    if (m_gamma == 1.0) {
        return colour;
    }
    // The added 0.5 rounds to nearest. With a gamma of 2, a channel of 64 becomes 255 * sqrt(64 /
    // 255) + 0.5, about 128.2, and so 128.
    const auto correct = [this](int c) {
        return ClampChannel(255.0 * std::pow(c / 255.0, 1.0 / m_gamma) + 0.5);
    };
    return RGB(correct(GetRValue(colour)), correct(GetGValue(colour)), correct(GetBValue(colour)));
}

HGLOBAL GradientBitmap::Make(const DRect& box, const DRect& frame, double frameAngle,
                             DPoint pivot) const {
    const int stride = StrideOf(m_side);
    const size_t imageBytes = static_cast<size_t>(stride) * m_side;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + imageBytes);
    if (h == nullptr) {
        return nullptr;
    }
    auto* block = static_cast<BYTE*>(GlobalLock(h));
    if (block == nullptr) {
        GlobalFree(h);
        return nullptr;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_side;
    // A positive height declares the rows bottom-up, the order in which Put stores them.
    header.biHeight = m_side;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(imageBytes);
    std::memcpy(block, &header, sizeof header);
    BYTE* bits = block + sizeof header;
    // Drawing and mirroring need the locked pointer, so both come before the unlock. The block is
    // then the caller's to free.
    Renderer(*this, m_gradient, bits, box, frame, frameAngle, pivot).Run();
    Mirror(bits, m_side, (m_gradient.waveFlags & kMirrorRows) != 0,
           (m_gradient.waveFlags & kMirrorColumns) != 0);
    GlobalUnlock(h);
    return h;
}
