/*
 * Scales, turns and archives a decoration's two corners in place, without sorting them. The raw
 * read and write must keep the same field order and widths.
 */
#include "print/FormDataDeco.h"

#include "platform/base/CArchive.h"

#include <utility>

void FORMDATA_DECO::Scale(double factor) {
    x1 *= factor;
    y1 *= factor;
    x2 *= factor;
    y2 *= factor;
}

void FORMDATA_DECO::Rotate(BOOL anticlockwise, double a, double b) {
    auto turn = [&](double& x, double& y) {
        if (anticlockwise) {
            // The pair holds copies, so x is not overwritten before y needs it: with a = 100, (10,
            // 20) becomes (20, 90).
            std::tie(x, y) = std::pair(y, a - x);
        } else {
            std::tie(x, y) = std::pair(b - y, x);
        }
    };
    turn(x1, y1);
    turn(x2, y2);
}

void WriteFormDecoRaw(CArchive& ar, const FORMDATA_DECO& deco) {
    ar << deco.shape;
    ar.Write(deco.reserved.data(), static_cast<UINT>(deco.reserved.size()));
    ar << deco.x1 << deco.y1 << deco.x2 << deco.y2;
}

void ReadFormDecoRaw(CArchive& ar, FORMDATA_DECO& deco) {
    ar >> deco.shape;
    if (ar.Read(deco.reserved.data(), static_cast<UINT>(deco.reserved.size())) !=
        deco.reserved.size()) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    ar >> deco.x1 >> deco.y1 >> deco.x2 >> deco.y2;
}
