// One decoration of a paper form: a rectangle, ellipse, line, cut disc or rounded rectangle
// drawn on the paper or, repeated, on every label of a group. Stored raw as 40 bytes: shape, four
// reserved bytes, then the two corners.
#pragma once

#include "platform/base/WinTypes.h"

#include <array>

class CArchive;

struct FORMDATA_DECO {
    int shape = 0;
    std::array<BYTE, 4> reserved{};
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    bool operator==(const FORMDATA_DECO& other) const = default;

    // Multiplies both corners.
    void Scale(double factor);
    // Turns the decoration by 90 degrees inside an extent of a by b; the corners keep their roles.
    void Rotate(BOOL anticlockwise, double a, double b);
};

// The 40-byte raw form.
void WriteFormDecoRaw(CArchive& ar, const FORMDATA_DECO& deco);
void ReadFormDecoRaw(CArchive& ar, FORMDATA_DECO& deco);
