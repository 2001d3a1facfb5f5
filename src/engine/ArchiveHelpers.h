// Points, rectangles and 16-bit pairs in the class library's archive: every part writes its
// geometry through these. Little-endian IEEE doubles: a point is 16 bytes (x, y), a rectangle
// 32 (left, top, right, bottom), a pair 4 (low half first). Each returns the archive; a write
// to a loading archive, a read from a storing one and a read past the end raise
// CArchiveException.
#pragma once

#include "engine/DPoint.h"
#include "engine/DRect.h"
#include "platform/base/WinTypes.h"

class CArchive;

// A 4-byte table entry of two int16 values, the low half first.
struct ShortPair {
    SHORT low = 0;
    SHORT high = 0;
};

static_assert(sizeof(ShortPair) == 4);

// The world is 16000 units across, centred on the origin. A stored coordinate far outside it
// (or not a number at all) is damage: every later conversion to pixels would overflow.
constexpr double kMaxStoredCoordinate = 100000.0;
bool IsStorableCoordinate(double v);
// Reads a coordinate or a point and raises CArchiveException when it is not storable.
CArchive& ArchiveReadCoordinate(CArchive& ar, double& v);
CArchive& ArchiveReadStorableDPoint(CArchive& ar, DPoint& p);

CArchive& ArchiveWriteDPoint(CArchive& ar, double x, double y);
CArchive& ArchiveReadDPoint(CArchive& ar, DPoint& p);
CArchive& ArchiveWriteDRect(CArchive& ar, const DRect& r);
CArchive& ArchiveReadDRect(CArchive& ar, DRect& r);
CArchive& ArchiveWriteShortPair(CArchive& ar, LONG v);
CArchive& ArchiveReadShortPair(CArchive& ar, ShortPair& pair);
