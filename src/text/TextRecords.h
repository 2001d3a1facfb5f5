// The records of the plain text part. They are stored byte for byte in documents, so every
// field, reserved bytes included, sits at a fixed offset.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct TextLayoutSettings {
    std::int32_t direction = 0;      // 1 horizontal writing, 0 vertical writing
    std::int32_t alignment = 0;      // 0 start, 1 centre, 2 end, 3 distributed
    std::int32_t crossAlignment = 0; // 0 end side, 1 centre, 2 start side
    std::int16_t letterSpacing = 0;  // percent of the mean advance of two neighbours
    std::int16_t lineSpacing = 0;    // percent of the mean thickness of two neighbouring lines
};
static_assert(sizeof(TextLayoutSettings) == 16 &&
              offsetof(TextLayoutSettings, letterSpacing) == 12);

// The gradient that fills the letters when switched on.
struct TextGradient {
    std::int32_t on = 0;
    std::int32_t kind = 0; // 1, 2 or 3; anything else means kind 0
    double angle = 0.0;
    double centreX = 0.0; // percent of the text's bounding box
    double centreY = 0.0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::int16_t param3 = 0;
    std::uint16_t reserved0 = 0;
    std::int32_t stopCount = 0;
    COLORREF stopColours[8] = {};
    std::int32_t stopPositions[8] = {};
    std::uint8_t reserved1[8] = {};
};
static_assert(sizeof(TextGradient) == 120 && offsetof(TextGradient, param1) == 32 &&
              offsetof(TextGradient, param3) == 40 && offsetof(TextGradient, stopCount) == 44 &&
              offsetof(TextGradient, stopColours) == 48 &&
              offsetof(TextGradient, stopPositions) == 80 &&
              offsetof(TextGradient, reserved1) == 112);

// Two styles are the same style when all their bytes are equal, so the reserved bytes are always
// written as zero.
struct CharStyle {
    char faceName[32] = {};    // zero-terminated Shift-JIS
    std::int32_t sizeUnit = 0; // 0 tenths of a point, 1 tenths of a mm, 2 world units
    std::uint16_t size = 0;    // in that unit
    std::uint16_t reserved0 = 0;
    std::int32_t widthMode = 0; // 0 normal, 1 width percent, 2 height percent, 3 second size
    std::uint16_t widthPercent = 0;
    std::uint16_t heightPercent = 0;
    std::uint16_t secondSize = 0;
    std::uint16_t styleBits = 0; // bit 0 bold, bit 1 italic, bit 2 underline
    std::int32_t customSlant = 0;
    double slantAngle = 0.0;         // degrees
    std::int32_t letterFillType = 0; // 0 none, 1 solid, 2 hatch
    std::int32_t letterHatch = 0;
    COLORREF letterColour = 0;
    COLORREF letterHatchBack = 0;
    std::int32_t kept80 = 0;
    std::int16_t outlineOn = 0;
    std::uint16_t reserved1 = 0;
    std::int32_t kept88 = 0;
    std::uint32_t reserved2 = 0;
    std::uint16_t outlineWidth = 0; // tenths of a mm
    std::uint16_t reserved3 = 0;
    COLORREF outlineColour = 0;
    std::int16_t shadowOn = 0;
    std::int16_t shadowOffsetX = 0; // percent of the character size
    std::int16_t shadowOffsetY = 0;
    std::uint16_t reserved4 = 0;
    std::int32_t shadowFillType = 0;
    std::int32_t shadowHatch = 0;
    COLORREF shadowColour = 0;
    COLORREF shadowHatchBack = 0;
    std::int32_t kept128 = 0;
    std::uint32_t reserved5 = 0;
};
static_assert(sizeof(CharStyle) == 136 && offsetof(CharStyle, sizeUnit) == 32 &&
              offsetof(CharStyle, size) == 36 && offsetof(CharStyle, widthMode) == 40 &&
              offsetof(CharStyle, secondSize) == 48 && offsetof(CharStyle, styleBits) == 50 &&
              offsetof(CharStyle, slantAngle) == 56 && offsetof(CharStyle, letterColour) == 72 &&
              offsetof(CharStyle, kept80) == 80 && offsetof(CharStyle, outlineOn) == 84 &&
              offsetof(CharStyle, kept88) == 88 && offsetof(CharStyle, outlineWidth) == 96 &&
              offsetof(CharStyle, outlineColour) == 100 && offsetof(CharStyle, shadowOn) == 104 &&
              offsetof(CharStyle, shadowFillType) == 112 &&
              offsetof(CharStyle, shadowColour) == 120 && offsetof(CharStyle, kept128) == 128);

constexpr std::uint16_t kStyleBold = 0x1;
constexpr std::uint16_t kStyleItalic = 0x2;
constexpr std::uint16_t kStyleUnderline = 0x4;

struct TextLineRecord {
    double offset = 0.0;    // along the line, set by the alignment
    double position = 0.0;  // across the lines, from the start side
    double thickness = 0.0; // the largest character size of the line across it
    double extent = 0.0;    // length of the laid-out characters along the line
    std::uint16_t firstByte = 0;
    std::uint16_t byteCount = 0; // the ending line break included
    std::uint16_t kind = 0;      // 0 normal, 5 spacing fixed by line-break justification
    std::uint16_t reserved = 0;
    double letterSpacing = 0.0; // percent
};
static_assert(sizeof(TextLineRecord) == 48 && offsetof(TextLineRecord, firstByte) == 32 &&
              offsetof(TextLineRecord, kind) == 36 &&
              offsetof(TextLineRecord, letterSpacing) == 40);
