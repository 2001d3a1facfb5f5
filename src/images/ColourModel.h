// Colour conversions the adjustments rest on.
#pragma once

#include "platform/base/WinTypes.h"

// (max + min) / 2 of the three channels, 0..255.
inline int ColorLightness(int r, int g, int b) {
    const int mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    return (mx + mn) / 2;
}

// Channels in 0..1; hue in radians, 0 <= h < 2 pi.
void RgbToHsl(double r, double g, double b, double& h, double& s, double& l);
void HslToRgb(double h, double s, double l, double& r, double& g, double& b);
double HueToChannel(double m1, double m2, double h);

inline BYTE ClampByte(int v) {
    return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}
// Truncates toward zero, then limits to 0..255; NaN gives 0.
inline BYTE ClampByteFromDouble(double v) {
    if (!(v > 0.0)) {
        return 0;
    }
    if (v >= 255.0) {
        return 255;
    }
    return static_cast<BYTE>(static_cast<int>(v));
}
