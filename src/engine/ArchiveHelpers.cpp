/*
 * Moves geometry through the archive one value at a time, so each reader must keep the order of
 * its writer. ArchiveReadCoordinate checks its value against the storable range, and
 * ArchiveReadStorableDPoint builds on it.
 */
#include "engine/ArchiveHelpers.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <cmath>

bool IsStorableCoordinate(double v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxStoredCoordinate;
}

CArchive& ArchiveReadCoordinate(CArchive& ar, double& v) {
    ar >> v;
    // The check follows the extraction, so v already holds the rejected value when the exception
    // leaves.
    if (!IsStorableCoordinate(v)) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    return ar;
}

CArchive& ArchiveReadStorableDPoint(CArchive& ar, DPoint& p) {
    ArchiveReadCoordinate(ar, p.x);
    return ArchiveReadCoordinate(ar, p.y);
}

CArchive& ArchiveWriteDPoint(CArchive& ar, double x, double y) {
    return ar << x << y;
}

CArchive& ArchiveReadDPoint(CArchive& ar, DPoint& p) {
    return ar >> p.x >> p.y;
}

CArchive& ArchiveWriteDRect(CArchive& ar, const DRect& r) {
    return ar << r.left << r.top << r.right << r.bottom;
}

CArchive& ArchiveReadDRect(CArchive& ar, DRect& r) {
    return ar >> r.left >> r.top >> r.right >> r.bottom;
}

CArchive& ArchiveWriteShortPair(CArchive& ar, LONG v) {
    // Split as unsigned bits: 0x00020001 is written as 1, then 2.
    const auto bits = static_cast<DWORD>(v);
    return ar << static_cast<short>(LOWORD(bits)) << static_cast<short>(HIWORD(bits));
}

CArchive& ArchiveReadShortPair(CArchive& ar, ShortPair& pair) {
    return ar >> pair.low >> pair.high;
}
