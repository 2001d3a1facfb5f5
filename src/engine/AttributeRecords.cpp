/*
 * Stores the attribute and shape records field by field, which leaves padding and derived values
 * out of the file. Nothing in the stream names a field or its length, so each reader must match
 * its writer in order and width. Nested records go through the functions of their own type: a fill
 * ends with its gradient.
 */
#include "engine/AttributeRecords.h"

#include "engine/ArchiveHelpers.h"
#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// CArchive::Read reports a short file by its count instead of raising, so the count has to be
// compared here.
void ReadRaw(CArchive& ar, void* buffer, UINT count) {
    if (ar.Read(buffer, count) != count) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
}

// The wave flags, the two parameters and the two carried words, in memory order.
constexpr UINT kGradientWordsBytes = 10;

} // namespace

void DefaultAttributeRecords(LineAttr* line, ArrowAttr* arrow, FillAttr* fill) {
    if (line != nullptr) {
        *line = LineAttr{};
    }
    if (arrow != nullptr) {
        *arrow = ArrowAttr{};
    }
    if (fill != nullptr) {
        *fill = FillAttr{};
    }
}

CArchive& WriteLineAttr(CArchive& ar, const LineAttr& r) {
    return ar << r.style << r.width << static_cast<int>(r.colour);
}

CArchive& ReadLineAttr(CArchive& ar, LineAttr& r) {
    // Colours travel as int, so they are read into an int and cast back; the bits do not change.
    int colour = 0;
    ar >> r.style;
    // A width beyond the world, or not a number, would give the pen's corners no place.
    ArchiveReadCoordinate(ar, r.width);
    ar >> colour;
    r.colour = static_cast<COLORREF>(colour);
    return ar;
}

CArchive& WriteArrowAttr(CArchive& ar, const ArrowAttr& r) {
    return ar << r.shape << r.ends << r.angle << r.sizeKind << r.size;
}

CArchive& ReadArrowAttr(CArchive& ar, ArrowAttr& r) {
    ar >> r.shape >> r.ends >> r.angle >> r.sizeKind >> r.size;
    // The repair must come before the switch, because the kind is not stored and follows from the
    // angle. A stored 90 becomes 30 and gets kind 1; a stored 20 is kept and gets kind 4.
    if (r.angle < 1 || r.angle > 80) {
        r.angle = 30;
    }
    switch (r.angle) {
    case 15:
        r.angleKind = 0;
        break;
    case 30:
        r.angleKind = 1;
        break;
    case 45:
        r.angleKind = 2;
        break;
    case 60:
        r.angleKind = 3;
        break;
    default:
        r.angleKind = 4;
        break;
    }
    return ar;
}

CArchive& WriteGradientAttr(CArchive& ar, const GradientAttr& r) {
    ar << r.kind << r.resolution << r.angle;
    ArchiveWriteDPoint(ar, r.centre.x, r.centre.y);
    // One raw block runs from waveFlags through carried: 2 + 2 + 2 + 4 = 10 bytes, stopping at the
    // padding. In the file it precedes stopCount, although in memory it lies after the colours.
    // Reordering these members would change the file format.
    ar.Write(&r.waveFlags, kGradientWordsBytes);
    ar << r.stopCount;
    ar.Write(r.positions, sizeof r.positions);
    ar.Write(r.colours, sizeof r.colours);
    return ar << r.repeat;
}

CArchive& ReadGradientAttr(CArchive& ar, GradientAttr& r) {
    ar >> r.kind >> r.resolution >> r.angle;
    ArchiveReadDPoint(ar, r.centre);
    ReadRaw(ar, &r.waveFlags, kGradientWordsBytes);
    ar >> r.stopCount;
    // Both arrays are stored whole, eight entries each, so stopCount has no influence on how many
    // bytes are read.
    ReadRaw(ar, r.positions, sizeof r.positions);
    ReadRaw(ar, r.colours, sizeof r.colours);
    return ar >> r.repeat;
}

CArchive& WriteFillAttr(CArchive& ar, const FillAttr& r) {
    ar << r.type << r.pattern << static_cast<int>(r.colour1) << static_cast<int>(r.colour2);
    return WriteGradientAttr(ar, r.gradient);
}

CArchive& ReadFillAttr(CArchive& ar, FillAttr& r) {
    int colour1 = 0;
    int colour2 = 0;
    ar >> r.type >> r.pattern >> colour1 >> colour2;
    r.colour1 = static_cast<COLORREF>(colour1);
    r.colour2 = static_cast<COLORREF>(colour2);
    return ReadGradientAttr(ar, r.gradient);
}

CArchive& WriteSectorGeometry(CArchive& ar, const SectorGeometry& r) {
    for (const DPoint* p : {&r.point1, &r.point2, &r.point3}) {
        ArchiveWriteDPoint(ar, p->x, p->y);
    }
    return ar << r.count << r.value << r.ratio;
}

CArchive& ReadSectorGeometry(CArchive& ar, SectorGeometry& r) {
    for (DPoint* p : {&r.point1, &r.point2, &r.point3}) {
        ArchiveReadDPoint(ar, *p);
    }
    return ar >> r.count >> r.value >> r.ratio;
}

CArchive& WritePhotoLayout(CArchive& ar, const PhotoLayout& r) {
    ar << r.shadowOn << r.shadowColour << r.shadowOffsetX << r.shadowOffsetY;
    return ar << r.unused1 << r.unused2 << r.shadowBlur << r.last;
}

CArchive& ReadPhotoLayout(CArchive& ar, PhotoLayout& r) {
    ar >> r.shadowOn >> r.shadowColour >> r.shadowOffsetX >> r.shadowOffsetY;
    return ar >> r.unused1 >> r.unused2 >> r.shadowBlur >> r.last;
}

// The caller must know which form is stored, since neither reader can tell. ReadPhotoLayout on an
// old record would take 16 bytes of whatever follows it.
CArchive& ReadPhotoLayoutOld(CArchive& ar, PhotoLayout& r) {
    ar >> r.shadowOn >> r.shadowColour >> r.shadowOffsetX >> r.shadowOffsetY;
    r.unused1 = 3;
    r.unused2 = 1;
    r.shadowBlur = 5;
    r.last = 0;
    return ar;
}

// A cast would not do: GDI numbers the forward diagonal 2 and the backward one 3, the reverse of
// the pattern index. Index 0 is served by the default case.
int HatchStyleOfPattern(int pattern) {
    switch (pattern) {
    case 1:
        return HS_VERTICAL;
    case 2:
        return HS_BDIAGONAL;
    case 3:
        return HS_FDIAGONAL;
    case 4:
        return HS_CROSS;
    case 5:
        return HS_DIAGCROSS;
    default:
        return HS_HORIZONTAL;
    }
}
