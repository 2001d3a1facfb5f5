/*
 * Reads and writes the parts that label groups and free labels have in common in a form's archive
 * record: position lists, decoration lists and the hole block. Each reader mirrors its writer
 * field for field, and the labels' Store and Load call them in matching order.
 */
#include "print/SheetFormArchive.h"

#include "platform/base/CArchive.h"
#include "print/SheetFormLimits.h"

namespace {

DWORD_PTR ReadBoundedCount(CArchive& ar, int limit) {
    const DWORD_PTR count = ar.ReadCount();
    // Throws before any element is read, so the callers' loops run at most as often as the limit
    // allows.
    if (count > static_cast<DWORD_PTR>(limit)) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    return count;
}

} // namespace

void WriteFormPositions(CArchive& ar, const std::vector<double>& positions) {
    ar.WriteCount(positions.size());
    for (double v : positions) {
        ar << v;
    }
}

// Appends to the vector without emptying it, so the caller passes an empty one.
void ReadFormPositions(CArchive& ar, std::vector<double>& positions) {
    for (DWORD_PTR n = ReadBoundedCount(ar, kMaxFormPositions); n > 0; --n) {
        double v = 0.0;
        ar >> v;
        positions.push_back(v);
    }
}

void WriteFormDecorations(CArchive& ar, const std::vector<FORMDATA_DECO>& decorations) {
    ar.WriteCount(decorations.size());
    for (const FORMDATA_DECO& deco : decorations) {
        WriteFormDecoRaw(ar, deco);
    }
}

void ReadFormDecorations(CArchive& ar, std::vector<FORMDATA_DECO>& decorations) {
    for (DWORD_PTR n = ReadBoundedCount(ar, kMaxFormDecorations); n > 0; --n) {
        FORMDATA_DECO deco;
        ReadFormDecoRaw(ar, deco);
        decorations.push_back(deco);
    }
}

void WriteFormHoleBlock(CArchive& ar, double holeDiameter, const double (&reserved)[7]) {
    ar << holeDiameter;
    // The seven further values are written back as they were read, which keeps the block's length
    // fixed.
    for (double v : reserved) {
        ar << v;
    }
}

void ReadFormHoleBlock(CArchive& ar, double& holeDiameter, double (&reserved)[7]) {
    ar >> holeDiameter;
    for (double& v : reserved) {
        ar >> v;
    }
}
