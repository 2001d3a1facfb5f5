/*
 * Makes 8-bit masks along two routes, each writing into a fresh grey block that passes to the
 * caller. One reads a picture's pixels and turns key hits, per-index alpha or an alpha plane into
 * mask bytes, after checking that depth and data size fit. The other needs no picture: for each
 * position it computes a distance and a reach, turns the settings' percentages into two limits
 * along that reach, and ramps from 255 to 0 between them.
 */
#include "images/DIBEX2.h"

#include "engine/Geometry.h"
#include "images/DibUtil.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Fills the mask's pixels by the picture's; false when the picture or alpha does not fit.
bool FillMask(const BITMAPINFOHEADER* pic, BITMAPINFOHEADER* mask, const BYTE* alpha,
              size_t alphaBytes, int transparentIndex) {
    const int width = pic->biWidth, height = pic->biHeight, bits = pic->biBitCount;
    auto forEach = [&](auto&& value) {
        for (int y = 0; y < height; ++y) {
            const BYTE* in = DibRow(pic, y);
            BYTE* out = DibRow(mask, y);
            for (int x = 0; x < width; ++x) {
                value(in, x, out[x]);
            }
        }
    };
    const bool palette = bits == 1 || bits == 4 || bits == 8;
    if (!alpha) {
        if (!palette || transparentIndex >= DibColorCount(pic)) {
            return false;
        }
        forEach([&](const BYTE* in, int x, BYTE& m) {
            if (DibPaletteIndex(in, bits, x) == transparentIndex) {
                m = 0;
            }
        });
        return true;
    }
    if (alphaBytes < 4) {
        return false;
    }
    int kind;
    std::memcpy(&kind, alpha, 4);
    const BYTE* payload = alpha + 4;
    const size_t payloadBytes = alphaBytes - 4;
    switch (kind) {
    case kAlphaKeyColour:
    case kAlphaKeyIndex: {
        if (payloadBytes < 4 || bits != (kind == kAlphaKeyColour ? 24 : 8)) {
            return false;
        }
        DWORD key;
        std::memcpy(&key, payload, 4);
        forEach([&](const BYTE* in, int x, BYTE& m) {
            // An index key is compared as all 32 bits, so one above 255 hits nothing. A colour key
            // ignores its top byte: 0x00FF8000 hits blue 0, green 128, red 255.
            const bool hit = kind == kAlphaKeyIndex ? in[x] == key
                                                    : (in[3 * x] == (key & 0xFF) &&
                                                       in[3 * x + 1] == ((key >> 8) & 0xFF) &&
                                                       in[3 * x + 2] == ((key >> 16) & 0xFF));
            // Misses are not written and keep the value the mask was created with, so the block
            // must come filled with 255 for them to show.
            if (hit) {
                m = 0;
            }
        });
        return true;
    }
    case kAlphaPerIndex:
        // All 256 bytes are required even for a 1-bit picture, which keeps every possible index
        // inside the payload without a look at the colour count.
        if (payloadBytes < 256 || !palette) {
            return false;
        }
        forEach([&](const BYTE* in, int x, BYTE& m) { m = payload[DibPaletteIndex(in, bits, x)]; });
        return true;
    case kAlphaPlane: {
        const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
        if (bits != 24 || payloadBytes < plane) {
            return false;
        }
        for (int y = 0; y < height; ++y) {
            // Payload rows follow each other without padding while bitmap rows are padded to four
            // bytes, hence a copy per row: at width 5 the payload steps by 5 and the mask by 8.
            std::memcpy(DibRow(mask, y), payload + static_cast<size_t>(y) * width,
                        static_cast<size_t>(width));
        }
        return true;
    }
    default:
        return false;
    }
}

// Distance of a point from the anchor and the reach of the shape along the same ray.
struct Reach {
    // Both stay zero for an unknown anchor; the two limits in MakeSoftEdgeMask are then zero as
    // well and the pixel becomes 0, or 255 when inverted.
    double d = 0;
    double r = 0;
};

// The anchor point in centred coordinates; anchors above 7 have none.
bool AnchorPoint(int anchor, double w, double h, double& ax, double& ay) {
    // Clockwise from the top left corner, so even anchors are corners and odd ones the middles of
    // sides; the reach functions rely on this parity. At 200 x 100, anchor 2 lies at (100, -50).
    static const int kx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    static const int ky[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    if (anchor < 0 || anchor > 7) {
        return false;
    }
    ax = kx[anchor] * w / 2;
    ay = ky[anchor] * h / 2;
    return true;
}

// The factor of root two makes the ellipse pass through the picture's farthest corners: when
// centred, the corner (w/2, h/2) gives 1/2 + 1/2 = 1 in the ellipse equation. Side anchors halve
// the axis that runs along their side.
Reach EllipseReach(int variant, int anchor, double w, double h, double px, double py) {
    double ax = 0, ay = 0, a, b;
    const double s2 = std::sqrt(2.0);
    if (variant == 9) {
        a = s2 * w / 2;
        b = s2 * h / 2;
    } else if (!AnchorPoint(anchor, w, h, ax, ay)) {
        return {};
    } else if (anchor % 2 == 0) {
        a = s2 * w;
        b = s2 * h;
    } else if (anchor == 1 || anchor == 5) {
        a = s2 * w / 2;
        b = s2 * h;
    } else {
        a = s2 * w;
        b = s2 * h / 2;
    }
    const double dx = px - ax, dy = py - ay;
    Reach out;
    out.d = std::sqrt(dx * dx + dy * dy);
    if (dx == 0) {
        out.r = b;
    } else {
        const double m = (dy / dx) * (dy / dx);
        // Puts y = x * slope into the ellipse equation and solves for x squared; m is the slope
        // squared. With a = b = 10 and m = 1, x2 is 50 and the reach 10.
        const double x2 = a * a * b * b / (b * b + m * a * a);
        out.r = std::sqrt(x2 * (1 + m));
    }
    return out;
}

Reach RectangleReach(int variant, int anchor, double w, double h, double px, double py) {
    double ax = 0, ay = 0, hw, hh;
    if (variant == 9) {
        hw = w / 2;
        hh = h / 2;
    } else if (!AnchorPoint(anchor, w, h, ax, ay)) {
        return {};
    } else if (anchor % 2 == 0) {
        hw = w;
        hh = h;
    } else if (anchor == 1 || anchor == 5) {
        hw = w / 2;
        hh = h;
    } else {
        hw = w;
        hh = h / 2;
    }
    const double dx = px - ax, dy = py - ay;
    const double angle = VectorAngle(dx, dy);
    const double topLeft = VectorAngle(-hw, -hh), bottomLeft = VectorAngle(-hw, hh);
    const double bottomRight = VectorAngle(hw, hh), topRight = VectorAngle(hw, -hh);
    // The left side is one interval of angles, but the right side spans the point where the angle
    // wraps to zero and so needs two open tests.
    const bool side =
        (angle >= topLeft && angle <= bottomLeft) || angle >= bottomRight || angle <= topRight;
    Reach out;
    out.d = std::sqrt(dx * dx + dy * dy);
    out.r = side ? std::fabs(hw / std::cos(angle)) : std::fabs(hh / std::sin(angle));
    return out;
}

// Turns the point so that the fade runs along x and measures from the start of that axis: with
// anchor 7 and width 100, px = -50 gives 0 and px = 0 gives 50. Variant 9 still needs a valid
// anchor here, because the anchor sets the direction.
Reach FadeReach(int variant, int anchor, double w, double h, double px, double py) {
    double theta, left, length;
    switch (anchor) {
    case 7:
        theta = 0;
        left = -w / 2;
        length = w;
        break;
    case 3:
        theta = kPi;
        left = -w / 2;
        length = w;
        break;
    case 1:
        theta = kPi / 2;
        left = -h / 2;
        length = h;
        break;
    case 5:
        theta = 3 * kPi / 2;
        left = -h / 2;
        length = h;
        break;
    case 0:
    case 2:
    case 4:
    case 6: {
        double ax, ay;
        AnchorPoint(anchor, w, h, ax, ay);
        const double b = PointsAngle(0, 0, ax, ay);
        theta = NormalizeAngle2Pi(variant == 8 ? kPi - b : kPi / 2 - b);
        length = std::sqrt(w * w + h * h);
        left = -length / 2;
        break;
    }
    default:
        return {};
    }
    DPoint p{px, py};
    RotatePoint(theta, 0, 0, p);
    Reach out;
    out.d = p.x - left;
    out.r = length;
    if (variant == 9) {
        // Folds the axis at its middle so that the fade runs outwards both ways: at length 200,
        // distances 30 and 170 both become 70 of 100.
        const double half = length / 2;
        out.r = half;
        out.d = out.d <= half ? half - out.d : out.d - half;
    }
    return out;
}

} // namespace

// Any handle already in mask is overwritten without being freed, so pass one that owns nothing.
// Alpha data takes precedence over the index.
DibMaskBlock& CDIBEX2::MakeMask(DibMaskBlock& mask, HGLOBAL hDib, HGLOBAL hAlpha,
                                int transparentIndex) {
    mask = DibMaskBlock{};
    if (!hAlpha && transparentIndex < 0) {
        return mask;
    }
    DibLock pic(hDib);
    if (!pic || !DibHeaderUsable(pic.header())) {
        return mask;
    }
    HGLOBAL h = MakeGreyDib8(pic.header()->biWidth, pic.header()->biHeight, TRUE);
    bool ok = false;
    {
        // The inner scope ends this lock before the block is freed or handed out below.
        DibLock out(h);
        if (out) {
            if (hAlpha) {
                DibLock alpha(hAlpha);
                ok = alpha &&
                     FillMask(pic.header(), out.header(), alpha.bytes(), GlobalSize(hAlpha), -1);
            } else {
                ok = FillMask(pic.header(), out.header(), nullptr, 0, transparentIndex);
            }
            if (ok) {
                mask.size = static_cast<DWORD>(DibByteSize(out.header()));
            }
        }
    }
    if (!ok) {
        GlobalFree(h);
        mask = DibMaskBlock{};
        return mask;
    }
    mask.hMask = h;
    mask.width = pic.header()->biWidth;
    mask.height = pic.header()->biHeight;
    return mask;
}

HGLOBAL CDIBEX2::MakeSoftEdgeMask(const int* se, int width, int height) {
    HGLOBAL h = MakeGreyDib8(width, height, FALSE);
    DibLock lock(h);
    if (!lock) {
        GlobalFree(h);
        return nullptr;
    }
    const int shape = se[0], variant = se[1], anchor = se[2];
    const double start = se[3], position = se[4];
    const bool invert = (se[5] & 1) != 0;
    const double w = width, hgt = height;
    for (int j = 0; j < height; ++j) {
        BYTE* row = DibRow(lock.header(), height - 1 - j);
        for (int i = 0; i < width; ++i) {
            const double px = i - w / 2, py = j - hgt / 2;
            Reach r;
            if (shape == 2) {
                r = EllipseReach(variant, anchor, w, hgt, px, py);
            } else if (shape == 3) {
                r = RectangleReach(variant, anchor, w, hgt, px, py);
            } else {
                r = FadeReach(variant, anchor, w, hgt, px, py);
            }
            // The start is a share from the near end, the position a share back from the far end:
            // 20 and 30 on a reach of 200 give limits 40 and 140. A distance of 90 is halfway and
            // gives 127, or 128 inverted.
            const double b = r.r * start / 100, e = r.r * (100 - position) / 100;
            int v;
            if (r.d < b) {
                v = 255;
            } else if (r.d > e || e <= b) {
                // Where the fade starts and ends at one distance there is no ramp: the
                // pixel lies on the far side of it.
                v = 0;
            } else {
                double pct = 100 * (e - r.d) / (e - b);
                pct = pct < 0 ? 0 : (pct > 100 ? 100 : pct);
                v = static_cast<int>(pct / 100 * 255);
            }
            row[i] = static_cast<BYTE>(invert ? 255 - v : v);
        }
    }
    return h;
}
