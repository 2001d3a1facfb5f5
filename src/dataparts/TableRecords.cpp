/*
 * Streams the table part's header, ruled lines and cells to and from an archive, building each
 * record from shared helpers for line looks, fills and points. Every writer has a reader that
 * takes the same fields in the same order, and that order is the file layout. Readers pass doubles
 * through ReadBounded and set padding and reserved fields to 0. They fill the caller's record as
 * they go, so after an exception it may be partly overwritten.
 */
#include "dataparts/TableRecords.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <algorithm>
#include <cmath>

namespace {

// Ruled lines lie on the 1600 mm canvas; twice its size leaves room for a table pushed off it,
// while a line from a damaged file can no longer be long enough to keep drawing its dots for
// ages.
constexpr double kMaxCoordinate = 32000.0;
// Widths and gradient values: far beyond any real one, and safe to scale and convert.
constexpr double kMaxValue = 1.0e6;
// Applied when a width is converted, not when it is read: a stored width of 2000 points loads
// unchanged and is drawn from 1000.
constexpr double kMaxWidthPoints = 1000.0;

// Throws and does not come back, so callers go on as if the value had passed.
void Refuse() {
    AfxThrowArchiveException(CArchiveException::genericException);
}

double ReadBounded(CArchive& ar, double limit) {
    double v = 0.0;
    ar >> v;
    // A NaN is never greater than the limit, so it needs the isfinite test. The limit is on the
    // magnitude, which lets negative values through.
    if (!std::isfinite(v) || std::abs(v) > limit) {
        Refuse();
    }
    return v;
}

// The bytes must be consumed to bring the archive to the next field; their content is then
// dropped.
void SkipPadding(CArchive& ar, std::uint8_t* bytes, UINT count) {
    if (ar.Read(bytes, count) != count) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    std::fill(bytes, bytes + count, std::uint8_t{0});
}

// The colour travels as an int with the same 32 bits, so 0xFFFFFFFF is stored as -1 and ReadLine's
// cast restores it.
void WriteLine(CArchive& ar, const HyouLineAttr& a) {
    ar << a.style << a.padding0 << a.width << static_cast<int>(a.colour) << a.padding1;
}

void ReadLine(CArchive& ar, HyouLineAttr& a) {
    int colour = 0;
    ar >> a.style >> a.padding0;
    a.padding0 = 0;
    a.width = ReadBounded(ar, kMaxValue);
    ar >> colour >> a.padding1;
    a.colour = static_cast<COLORREF>(colour);
    a.padding1 = 0;
}

// All gradient fields are written whatever the fill type, which keeps a fill at a fixed 136 bytes,
// the span from offset 64 to 200 in HyouHeader.
void WriteFill(CArchive& ar, const FillAttr& f) {
    const GradientAttr& g = f.gradient;
    ar << f.type << f.pattern << static_cast<int>(f.colour1) << static_cast<int>(f.colour2);
    ar << g.kind << g.resolution << g.angle << g.centre.x << g.centre.y << g.stopCount;
    for (std::int32_t p : g.positions) {
        ar << p;
    }
    for (COLORREF c : g.colours) {
        ar << static_cast<int>(c);
    }
    ar << g.repeat << g.waveFlags << g.parameterA << g.parameterB << g.carried[0] << g.carried[1];
    ar.Write(g.padding, sizeof g.padding);
}

void ReadFill(CArchive& ar, FillAttr& f) {
    GradientAttr& g = f.gradient;
    int colour1 = 0;
    int colour2 = 0;
    ar >> f.type >> f.pattern >> colour1 >> colour2;
    f.colour1 = static_cast<COLORREF>(colour1);
    f.colour2 = static_cast<COLORREF>(colour2);
    ar >> g.kind >> g.resolution;
    g.angle = ReadBounded(ar, kMaxValue);
    g.centre.x = ReadBounded(ar, kMaxValue);
    g.centre.y = ReadBounded(ar, kMaxValue);
    ar >> g.stopCount;
    // Both arrays are read at full length, not up to stopCount, to match WriteFill.
    for (std::int32_t& p : g.positions) {
        ar >> p;
    }
    for (COLORREF& c : g.colours) {
        int v = 0;
        ar >> v;
        c = static_cast<COLORREF>(v);
    }
    ar >> g.repeat >> g.waveFlags >> g.parameterA >> g.parameterB >> g.carried[0] >> g.carried[1];
    SkipPadding(ar, g.padding, sizeof g.padding);
}

void WritePoint(CArchive& ar, const DPoint& p) {
    ar << p.x << p.y;
}

void ReadPoint(CArchive& ar, DPoint& p) {
    p.x = ReadBounded(ar, kMaxCoordinate);
    p.y = ReadBounded(ar, kMaxCoordinate);
}

} // namespace

// 72 points make an inch, or 254 units: 36 points give 127, and -5 gives 0.
double HyouPointsToUnits(double points) {
    return std::clamp(points, 0.0, kMaxWidthPoints) * 254.0 / 72.0;
}

void WriteHyouHeader(CArchive& ar, const HyouHeader& h) {
    ar << h.rows << h.cols << h.cellCount << h.reserved;
    WriteLine(ar, h.outerLine);
    WriteLine(ar, h.innerLine);
    WriteFill(ar, h.defaultFill);
}

void ReadHyouHeader(CArchive& ar, HyouHeader& h) {
    ar >> h.rows >> h.cols >> h.cellCount >> h.reserved;
    h.reserved = 0;
    // The order of the tests matters: the product is formed only once both counts are known to be
    // within 1..64, so it is at most 4096 and cannot overflow.
    if (h.rows < 1 || h.rows > kHyouMaxCount || h.cols < 1 || h.cols > kHyouMaxCount ||
        h.cellCount != h.rows * h.cols) {
        Refuse();
    }
    ReadLine(ar, h.outerLine);
    ReadLine(ar, h.innerLine);
    ReadFill(ar, h.defaultFill);
}

// Both ends of the layout segment go first, then both ends of the drawn one: eight doubles, 64
// bytes.
void WriteHyouLineRecord(CArchive& ar, const HyouLineRecord& r) {
    for (const DPoint& p : r.layout) {
        WritePoint(ar, p);
    }
    for (const DPoint& p : r.drawn) {
        WritePoint(ar, p);
    }
}

void ReadHyouLineRecord(CArchive& ar, HyouLineRecord& r) {
    for (DPoint& p : r.layout) {
        ReadPoint(ar, p);
    }
    for (DPoint& p : r.drawn) {
        ReadPoint(ar, p);
    }
}

void WriteHyouCellRecord(CArchive& ar, const HyouCellRecord& r) {
    ar << r.mergeId << r.reserved;
    WriteFill(ar, r.fill);
    // The edges follow their order in the struct, 24 bytes each from offset 144 to 216;
    // ReadHyouCellRecord must list them the same way or the edges would change places.
    for (const HyouLineAttr* edge : {&r.top, &r.right, &r.bottom, &r.left}) {
        WriteLine(ar, *edge);
    }
}

void ReadHyouCellRecord(CArchive& ar, HyouCellRecord& r) {
    ar >> r.mergeId >> r.reserved;
    r.reserved = 0;
    ReadFill(ar, r.fill);
    for (HyouLineAttr* edge : {&r.top, &r.right, &r.bottom, &r.left}) {
        ReadLine(ar, *edge);
    }
}
