// The records of the glyph outline call: metrics, the 2x2 transformation and the native outline
// buffer (polygon headers followed by line and quadratic-spline curve records, FIXED 16.16
// coordinates, y up). The buffer layout is the one the system's outline readers walk byte by
// byte, so the sizes below are fixed.
#pragma once

#include "platform/base/WinTypes.h"

#include <cstdint>

struct FIXED {
    WORD fract;
    SHORT value;
};

struct POINTFX {
    FIXED x;
    FIXED y;
};

struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    SHORT gmCellIncX;
    SHORT gmCellIncY;
};

struct TTPOLYGONHEADER {
    DWORD cb; // bytes of this header and its curve records
    DWORD dwType;
    POINTFX pfxStart;
};

struct TTPOLYCURVE {
    WORD wType;
    WORD cpfx;
    POINTFX apfx[1]; // cpfx points follow
};

using LPGLYPHMETRICS = GLYPHMETRICS*;
using LPMAT2 = MAT2*;

static_assert(sizeof(FIXED) == 4 && sizeof(POINTFX) == 8 && sizeof(MAT2) == 16);
static_assert(sizeof(GLYPHMETRICS) == 20);
static_assert(sizeof(TTPOLYGONHEADER) == 16 && sizeof(TTPOLYCURVE) == 12);

constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
constexpr UINT GGO_GLYPH_INDEX = 0x0080;
constexpr UINT GGO_UNHINTED = 0x0100;

constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;

constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// FIXED 16.16 <-> double: the integer part is the signed high word, the fraction the unsigned
// low word.
constexpr double FixedToDouble(FIXED f) {
    return f.value + f.fract / 65536.0;
}
inline FIXED FixedFromLong(std::int32_t v) {
    return FIXED{static_cast<WORD>(v & 0xFFFF), static_cast<SHORT>(v >> 16)};
}
inline std::int32_t FixedToLong(FIXED f) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(f.value)) << 16 | f.fract);
}
