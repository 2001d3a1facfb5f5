// The two tables of the fill pages' gradient chooser: the gradient styles of the style grid and
// the colour sets of the sample strip. Both are written by scripts/make_gradient_tables.py.
#pragma once

#include <cstdint>

// One variant of a style cell, 18 bytes as stored: the gradient's kind, angle (degrees) and
// centre (percent), then its five parameter words (flag word, parameter A, parameter B, two
// reserved words).
struct GradientStyleVariant {
    std::uint16_t kind;
    std::uint16_t angle;
    std::uint16_t centreX;
    std::uint16_t centreY;
    std::uint16_t words[5];
};
static_assert(sizeof(GradientStyleVariant) == 18);

inline constexpr int kGradientStyleCells = 16;
// Slots per cell; the first eight hold variants, the others are zero.
inline constexpr int kGradientStyleSlots = 18;
extern const GradientStyleVariant GradientStyleTable[kGradientStyleCells][kGradientStyleSlots];

// One colour set: 2..8 colours as red, green, blue bytes; a count of 0 ends the table.
struct ColourSampleRow {
    std::int32_t count;
    std::uint8_t rgb[8][3];
};
static_assert(sizeof(ColourSampleRow) == 28);

inline constexpr int kColourSampleRows = 126;
extern const ColourSampleRow ColourSampleTable[kColourSampleRows + 1];
