/*
 * Converts colours between RGB and hue, saturation and lightness. On the way back, HslToRgb
 * derives a low level m1 and a high level m2, and HueToChannel places each channel between them
 * from the hue shifted by a third of a turn.
 */
#include "images/ColourModel.h"

#include <algorithm>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}

void RgbToHsl(double r, double g, double b, double& h, double& s, double& l) {
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    l = (mx + mn) / 2;
    // Greys leave here, which also keeps the divisions by d from dividing by zero.
    if (mx == mn) {
        h = 0;
        s = 0;
        return;
    }
    const double d = mx - mn;
    s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    const double rc = (mx - r) / d, gc = (mx - g) / d, bc = (mx - b) / d;
    if (r == mx) {
        h = bc - gc;
    } else if (g == mx) {
        h = 2 + rc - bc;
    } else {
        h = 4 + gc - rc;
    }
    // h counts sixths of a turn until now: pure blue gives 4, hence 4 pi / 3.
    h *= kPi / 3;
    // Negative when red leads and blue exceeds green: magenta gives -1 sixth, which becomes 5 pi /
    // 3.
    if (h < 0) {
        h += 2 * kPi;
    }
}

double HueToChannel(double m1, double m2, double h) {
    // One correction is enough, since a hue within one turn is shifted by only a third.
    if (h < 0) {
        h += 2 * kPi;
    } else if (h > 2 * kPi) {
        h -= 2 * kPi;
    }
    if (h < kPi / 3) {
        return m1 + (m2 - m1) * h / (kPi / 3);
    }
    if (h < kPi) {
        return m2;
    }
    if (h < 4 * kPi / 3) {
        return m1 + (m2 - m1) * (4 * kPi / 3 - h) / (kPi / 3);
    }
    return m1;
}

void HslToRgb(double h, double s, double l, double& r, double& g, double& b) {
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    if (s == 0) {
        r = g = b = l;
        return;
    }
    const double m1 = 2 * l - m2;
    r = HueToChannel(m1, m2, h + 2 * kPi / 3);
    g = HueToChannel(m1, m2, h);
    b = HueToChannel(m1, m2, h - 2 * kPi / 3);
}
