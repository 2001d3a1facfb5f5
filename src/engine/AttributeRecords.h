// The look of lines, arrowheads and fills, shared by every part kind that has them, and the
// shape records of the figure and calendar photo parts. The in-memory layouts of LineAttr and
// FillAttr are stored raw inside table records, so every byte, padding included, is fixed;
// the archive forms below are those of the document file.
#pragma once

#include "engine/DPoint.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;

struct LineAttr {
    // 0 none, 1 solid, 2 dot, 3 dash, 4 dash-dot, 5 dash-dot-dot.
    std::int32_t style = 1;
    std::int32_t padding0 = 0;
    // World units; at most one device pixel draws the thinnest pen.
    double width = 0.0;
    COLORREF colour = 0;
    std::int32_t padding1 = 0;
};
static_assert(sizeof(LineAttr) == 24 && offsetof(LineAttr, width) == 8 &&
              offsetof(LineAttr, colour) == 16);

struct ArrowAttr {
    // 0 open head, 1 filled triangle, 2 filled head with a notch, 3 filled circle.
    std::int32_t shape = 0;
    // Bit 0 a head at the first point, bit 1 at the last.
    std::int32_t ends = 0;
    // 0..3 for 15, 30, 45 and 60 degrees; anything else the custom angle.
    std::int32_t angleKind = 1;
    std::int32_t angle = 30;
    // 0: 1 x w, 2: 3 x w, 3: the custom size, else 2 x w (w the larger of line width and 5).
    std::int32_t sizeKind = 1;
    std::int32_t padding = 0;
    double size = 15.0;
};
static_assert(sizeof(ArrowAttr) == 32 && offsetof(ArrowAttr, size) == 24);

struct GradientAttr {
    std::int32_t kind = 0;
    std::int32_t resolution = 256;
    double angle = 0.0;
    // Percent of the frame.
    DPoint centre;
    std::int32_t stopCount = 2;
    std::int32_t positions[8] = {0, 100};
    COLORREF colours[8] = {0x000000, 0xFFFFFF};
    std::int32_t repeat = 1;
    // Bit 0 sawtooth instead of triangle wave; bit 8 mirror top-bottom; bit 9 left-right.
    std::uint16_t waveFlags = 0;
    std::uint16_t parameterA = 0;
    std::uint16_t parameterB = 0;
    std::uint16_t carried[2] = {0, 0};
    std::uint8_t padding[6] = {};
};
static_assert(sizeof(GradientAttr) == 120 && offsetof(GradientAttr, stopCount) == 32 &&
              offsetof(GradientAttr, colours) == 68 && offsetof(GradientAttr, waveFlags) == 104 &&
              offsetof(GradientAttr, padding) == 114);

struct FillAttr {
    // 0 none, 1 solid, 2 hatch pattern, 3 gradient, 4 image.
    std::int32_t type = 0;
    std::int32_t pattern = 0;
    COLORREF colour1 = 0x000000;
    COLORREF colour2 = 0xFFFFFF;
    GradientAttr gradient;
};
static_assert(sizeof(FillAttr) == 136 && offsetof(FillAttr, gradient) == 16);

struct SectorGeometry {
    DPoint point1;
    DPoint point2;
    DPoint point3;
    std::int32_t count = 5;
    std::int32_t value = 0;
    double ratio = 38.0;
};
static_assert(sizeof(SectorGeometry) == 64);

// The drop shadow of a picture part. The picture part neither sets nor reads the two unused
// values; the calendar photo part gives them its own meaning and stores the whole record.
struct PhotoLayout {
    std::int32_t shadowOn = 0;
    COLORREF shadowColour = 0;
    // Percent of the part's box.
    std::int32_t shadowOffsetX = 0;
    std::int32_t shadowOffsetY = 0;
    std::int32_t unused1 = 0;
    std::int32_t unused2 = 0;
    std::int32_t shadowBlur = 0;
    std::int32_t last = 0;
};
static_assert(sizeof(PhotoLayout) == 32);

// One colour-replacement request: every stored colour equal to an old colour takes the new one.
struct ColourPair {
    std::int32_t oldColour = 0;
    std::int32_t newColour = 0;
};
using ColourMap = std::vector<ColourPair>;

// The GDI hatch style of a fill's pattern index: 0 horizontal, 1 vertical, 2 backward diagonal,
// 3 forward diagonal, 4 cross, 5 diagonal cross; any other index horizontal.
int HatchStyleOfPattern(int pattern);

// Fills each given record with its defaults; null pointers are skipped.
void DefaultAttributeRecords(LineAttr* line, ArrowAttr* arrow, FillAttr* fill);

// Each raises CArchiveException on a wrong direction or a short file.
CArchive& WriteLineAttr(CArchive& ar, const LineAttr& r);
CArchive& ReadLineAttr(CArchive& ar, LineAttr& r);
CArchive& WriteArrowAttr(CArchive& ar, const ArrowAttr& r);
// Repairs an angle outside 1..80 to 30 and derives the angle kind from the angle.
CArchive& ReadArrowAttr(CArchive& ar, ArrowAttr& r);
CArchive& WriteGradientAttr(CArchive& ar, const GradientAttr& r);
CArchive& ReadGradientAttr(CArchive& ar, GradientAttr& r);
CArchive& WriteFillAttr(CArchive& ar, const FillAttr& r);
CArchive& ReadFillAttr(CArchive& ar, FillAttr& r);
CArchive& WriteSectorGeometry(CArchive& ar, const SectorGeometry& r);
CArchive& ReadSectorGeometry(CArchive& ar, SectorGeometry& r);
CArchive& WritePhotoLayout(CArchive& ar, const PhotoLayout& r);
CArchive& ReadPhotoLayout(CArchive& ar, PhotoLayout& r);
// The older 16-byte form: the two unused values, the blur and the last value become 3, 1, 5
// and 0.
CArchive& ReadPhotoLayoutOld(CArchive& ar, PhotoLayout& r);
