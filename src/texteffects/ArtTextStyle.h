// The style record of the art text effects: the text, its font, outline and fill, the 3-D
// settings, the effect's shape index and the measured metrics of the characters. Documents
// store it byte for byte, so the layout below is a file format: 676 little-endian bytes with no
// gap between fields.
#pragma once

#include "engine/AttributeRecords.h"
#include "platform/base/WinTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>

class CArchive;

#pragma pack(push, 1)
struct ArtTextStyle {
    static constexpr int kMaxChars = 64;
    static constexpr int kTextBytes = 64;

    std::uint16_t reserved0;
    std::uint16_t shapeIndex;      // the envelope 0..30, or the path preset 0..9
    std::uint8_t crossOrientation; // 1: characters laid across the effect's main direction
    std::uint8_t reserved1;
    std::int32_t extrusionOn;
    COLORREF sideColour;
    double depth;
    double tiltX; // degrees
    double tiltY; // degrees
    char faceName[32];
    std::uint16_t size;     // tenths of a point
    std::uint8_t styleBits; // bit 0 bold, bit 1 italic, bit 2 underline
    std::uint8_t reserved2;
    std::uint16_t outlineKind; // 1 solid outline, anything else none
    std::uint16_t outlineWidth;
    COLORREF outlineColour;
    std::uint16_t fillKind; // 0 none, 1 solid, 2 hatch, 3 gradient
    std::uint16_t hatchIndex;
    COLORREF fillColour; // the solid fill and the ground between hatch lines
    COLORREF hatchColour;
    // A GradientAttr in the engine's layout, kept as bytes: the record has no alignment.
    std::uint8_t gradient[sizeof(GradientAttr)];

    GradientAttr Gradient() const;
    void SetGradient(const GradientAttr& g);
    std::int32_t measuredWidth;
    std::int32_t measuredHeight;
    std::uint16_t textLength;
    std::uint16_t charCount;
    char text[kTextBytes];
    std::int16_t advances[kMaxChars];
    std::int32_t descents[kMaxChars];
    std::uint8_t horizontal; // 1 horizontal, 0 vertical writing
    std::uint8_t reserved3;
};
#pragma pack(pop)

static_assert(sizeof(ArtTextStyle) == 676);
static_assert(
    offsetof(ArtTextStyle, shapeIndex) == 2 && offsetof(ArtTextStyle, crossOrientation) == 4 &&
    offsetof(ArtTextStyle, extrusionOn) == 6 && offsetof(ArtTextStyle, sideColour) == 10 &&
    offsetof(ArtTextStyle, depth) == 14 && offsetof(ArtTextStyle, tiltX) == 22 &&
    offsetof(ArtTextStyle, tiltY) == 30 && offsetof(ArtTextStyle, faceName) == 38 &&
    offsetof(ArtTextStyle, size) == 70 && offsetof(ArtTextStyle, styleBits) == 72 &&
    offsetof(ArtTextStyle, outlineKind) == 74 && offsetof(ArtTextStyle, outlineWidth) == 76 &&
    offsetof(ArtTextStyle, outlineColour) == 78 && offsetof(ArtTextStyle, fillKind) == 82 &&
    offsetof(ArtTextStyle, hatchIndex) == 84 && offsetof(ArtTextStyle, fillColour) == 86 &&
    offsetof(ArtTextStyle, hatchColour) == 90 && offsetof(ArtTextStyle, gradient) == 94 &&
    offsetof(ArtTextStyle, measuredWidth) == 214 && offsetof(ArtTextStyle, measuredHeight) == 218 &&
    offsetof(ArtTextStyle, textLength) == 222 && offsetof(ArtTextStyle, charCount) == 224 &&
    offsetof(ArtTextStyle, text) == 226 && offsetof(ArtTextStyle, advances) == 290 &&
    offsetof(ArtTextStyle, descents) == 418 && offsetof(ArtTextStyle, horizontal) == 674);
// The record's bytes are its file form only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// A new record: everything zero (reserved fields included) but the gradient's own defaults and
// horizontal writing.
ArtTextStyle MakeArtTextStyle();

// The 676 bytes as they stand. Reading bounds what a damaged or foreign file may carry: the
// text keeps at most 63 bytes and its terminator, and the byte length and character count are
// made to agree with the text kept.
void WriteArtTextStyle(CArchive& ar, const ArtTextStyle& style);
void ReadArtTextStyle(CArchive& ar, ArtTextStyle& style);
