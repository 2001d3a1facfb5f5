// The font and placement of a numbering part's text, stored raw in the document file: 52
// bytes, little-endian, read and written field by field.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstdint>

class CArchive;

struct NumberingTextStyle {
    static constexpr unsigned kSize = 52;

    char faceName[32] = {};         // Shift-JIS, NUL-terminated
    std::uint16_t size = 0;         // tenths of a point
    std::uint16_t style = 0;        // bit 0 bold, bit 1 italic, bit 2 underline
    std::uint32_t widthMode = 0;    // 0 normal, 1 condensed to widthPercent
    std::uint16_t widthPercent = 0; // of the font's average character width
    std::int32_t placement = 0;     // 0 left, 1 centre, 2 right, 3 even distribution
    COLORREF colour = 0;

    bool Bold() const { return (style & 1) != 0; }
    bool Italic() const { return (style & 2) != 0; }
    bool Underline() const { return (style & 4) != 0; }

    void Write(CArchive& ar) const;
    // Raises the archive's end-of-file exception on a short read; the face always ends in NUL.
    void Read(CArchive& ar);
};
