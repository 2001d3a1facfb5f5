// The attribute blocks of the decorated text. They travel unchanged between the text part, its
// settings sheet, the style file and the document's defaults, and are stored byte for byte, so
// every field, reserved bytes included, sits at a fixed offset.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>

// The letter fill and the shadow fill of a text.
struct TextFillRecord {
    std::int32_t type = 0; // 1 solid, 2 pattern, 3 gradient, 4 image (low 16 bits count)
    std::int32_t pattern = 0;
    COLORREF colour1 = 0;
    COLORREF colour2 = 0;
    std::int32_t gradientKind = 0;
    std::int32_t reserved0 = 0;
    double gradientAngle = 0.0;
    double gradientOffsetX = 0.0;
    double gradientOffsetY = 0.0;
    // The flag word, parameters A and B and four carried bytes: the same order and meaning as
    // the gradient record's fields from its flag word on.
    std::uint16_t extra[5] = {};
    std::uint16_t stopCount = 0;
    std::uint16_t stopPositions[8] = {};
    COLORREF stopColours[8] = {};
    std::uint16_t repeatCount = 0;
    std::uint16_t reserved1 = 0;
    // In memory the image item of an image fill; in an archive nonzero when one follows.
    std::uint32_t imageItem = 0;
    std::uint32_t reserved2 = 0;
};
static_assert(sizeof(TextFillRecord) == 120 && offsetof(TextFillRecord, gradientAngle) == 24 &&
              offsetof(TextFillRecord, extra) == 48 && offsetof(TextFillRecord, stopCount) == 58 &&
              offsetof(TextFillRecord, stopColours) == 76 &&
              offsetof(TextFillRecord, repeatCount) == 108 &&
              offsetof(TextFillRecord, imageItem) == 112);

struct TextOutlineLayer {
    std::int16_t width = 0; // per mille of the size
    std::uint16_t reserved = 0;
    COLORREF colour = 0x7A7A7A;
};
static_assert(sizeof(TextOutlineLayer) == 8);

// Several outlines outside the letters, innermost first.
struct TextOutlineList {
    std::uint16_t flags = 0;
    std::uint16_t layerCount = 1;
    std::uint16_t joinKind = 0;
    std::uint16_t reserved = 0;
    TextOutlineLayer layers[10];
};
static_assert(sizeof(TextOutlineList) == 88);

struct TextDecorationBlock {
    char faceName[32] = {};     // NUL-terminated Shift-JIS
    std::uint16_t size = 0;     // tenths of a point
    std::uint16_t style = 0;    // bit 0 bold, bit 1 italic, bit 2 underline
    std::int32_t widthMode = 0; // 0 normal, 1 condensed, 2 flattened
    std::uint16_t widthPercent = 0;
    std::uint16_t heightPercent = 0;
    std::uint32_t reserved0 = 0;
    TextFillRecord letterFill;
    std::int16_t shadowOn = 0;
    std::int16_t shadowOffsetX = 0; // percent of the size
    std::int16_t shadowOffsetY = 0;
    std::uint16_t reserved1 = 0;
    TextFillRecord shadowFill;
    std::int16_t outlineOn = 0;
    std::uint16_t outlineWidthCode = 0; // 1..5 steps of 10 per mille, 6 custom
    std::uint16_t outlineWidth = 0;     // custom, per mille of the size
    std::uint16_t reserved2 = 0;
    COLORREF outlineColour = 0;
    TextOutlineList outlines;
    std::uint32_t reserved3 = 0;
};
static_assert(sizeof(TextDecorationBlock) == 400 && offsetof(TextDecorationBlock, size) == 32 &&
              offsetof(TextDecorationBlock, widthMode) == 36 &&
              offsetof(TextDecorationBlock, letterFill) == 48 &&
              offsetof(TextDecorationBlock, shadowOn) == 168 &&
              offsetof(TextDecorationBlock, shadowFill) == 176 &&
              offsetof(TextDecorationBlock, outlineOn) == 296 &&
              offsetof(TextDecorationBlock, outlineColour) == 304 &&
              offsetof(TextDecorationBlock, outlines) == 308);

struct TextDeformationBlock {
    std::uint16_t mode = 0; // 0 none, 1 arch, 2 envelope per character, 3 envelope of the block
    std::uint8_t reserved0[6] = {};
    std::uint16_t patternIndex = 0;
    std::int16_t patternKind = 0;
    std::uint32_t reserved1 = 0;
    double envelope[4][4][2] = {};
    std::uint16_t amount = 0;
    std::uint8_t reserved2[6] = {};
    std::int32_t archSide = 0;
    std::int32_t reserved3 = 0;
    double archCentreX = 0.0;
    double archCentreY = 0.0;
};
static_assert(sizeof(TextDeformationBlock) == 304 &&
              offsetof(TextDeformationBlock, patternIndex) == 8 &&
              offsetof(TextDeformationBlock, envelope) == 16 &&
              offsetof(TextDeformationBlock, amount) == 272 &&
              offsetof(TextDeformationBlock, archSide) == 280 &&
              offsetof(TextDeformationBlock, archCentreX) == 288);

// The character settings: direction, alignments, spacings and the text conversions. Files
// before the frame data held 20 bytes: these fields without the alignment across the lines.
struct TextCharacterBlock {
    std::int32_t direction = 1;      // 1 horizontal, 0 vertical
    std::int32_t alignment = 0;      // along the line: 0 start, 1 centre, 2 end, 3 justified
    std::int32_t lineAlignment = 0;  // across the lines: 0 start, 1 middle, 2 end
    std::int16_t columnSpacing = 0;  // character spacing, percent
    std::int16_t lineSpacing = 0;    // percent
    std::int16_t adjust = 0;         // 1: the frame follows the text, the font the frame
    std::int16_t fullWidth = 0;      // half-width to full-width conversion
    std::int16_t minusException = 0; // the minus sign stays half-width
    std::int16_t kanjiNumerals = 0;  // full-width digits to kanji numerals
};
static_assert(sizeof(TextCharacterBlock) == 24 &&
              offsetof(TextCharacterBlock, columnSpacing) == 12 &&
              offsetof(TextCharacterBlock, kanjiNumerals) == 22);
