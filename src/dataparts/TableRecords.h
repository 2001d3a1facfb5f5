// The records of the table part: its header, one record per ruled line and one per cell. They
// are stored raw in the document file, so every byte, padding included, is fixed; the readers
// below write and read them field by field in exactly that layout.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/DPoint.h"

#include <cstddef>
#include <cstdint>

class CArchive;

// A ruled line's look. The layout of LineAttr, but the width is in points, not world units.
using HyouLineAttr = LineAttr;

struct HyouHeader {
    std::int32_t rows = 1;
    std::int32_t cols = 1;
    std::int32_t cellCount = 1;
    std::int32_t reserved = 0;
    HyouLineAttr outerLine;
    HyouLineAttr innerLine;
    FillAttr defaultFill;
};
static_assert(sizeof(HyouHeader) == 200 && offsetof(HyouHeader, outerLine) == 16 &&
              offsetof(HyouHeader, innerLine) == 40 && offsetof(HyouHeader, defaultFill) == 64);

// What the table and its dialogs exchange: the header's layout, with the markers below for
// values that differ across the cells it stands for.
using HyouAttrRecord = HyouHeader;

// Values that differ across a range, shown as mixed and, handed back, left as they are.
constexpr std::int32_t kHyouMixedStyle = 0xFFFF;
constexpr std::int32_t kHyouMixedFill = 0xFFFF;
constexpr double kHyouMixedWidth = -1.0;
constexpr COLORREF kHyouMixedColour = 0xFFFFFFFF;

constexpr int kHyouMaxCount = 64;
constexpr int kHyouMaxMergeId = 4096;

struct HyouLineRecord {
    // In the table's unturned frame, from the first end to the second.
    DPoint layout[2];
    // The layout segment turned by the part's angle about the frame's centre.
    DPoint drawn[2];
};
static_assert(sizeof(HyouLineRecord) == 64);

struct HyouCellRecord {
    // 0 not merged; else the id every cell of one merged block shares.
    std::int32_t mergeId = 0;
    std::int32_t reserved = 0;
    FillAttr fill;
    HyouLineAttr top;
    HyouLineAttr right;
    HyouLineAttr bottom;
    HyouLineAttr left;
};
static_assert(sizeof(HyouCellRecord) == 240 && offsetof(HyouCellRecord, fill) == 8 &&
              offsetof(HyouCellRecord, top) == 144 && offsetof(HyouCellRecord, left) == 216);

// A width in points as world units (0.1 mm); negative widths and widths no line could have are
// held to 0..1000 points first.
double HyouPointsToUnits(double points);

// Each raises CArchiveException on a wrong direction or a short file. The readers also raise it
// for a header whose counts lie outside 1..64 or whose cell count is not rows x cols, and for a
// coordinate off twice the canvas or a width that is not a finite number of sensible size. Padding
// reads back as 0.
void WriteHyouHeader(CArchive& ar, const HyouHeader& h);
void ReadHyouHeader(CArchive& ar, HyouHeader& h);
void WriteHyouLineRecord(CArchive& ar, const HyouLineRecord& r);
void ReadHyouLineRecord(CArchive& ar, HyouLineRecord& r);
void WriteHyouCellRecord(CArchive& ar, const HyouCellRecord& r);
void ReadHyouCellRecord(CArchive& ar, HyouCellRecord& r);
