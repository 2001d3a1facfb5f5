// The drawing context parts and views draw through: a CFDC whose attributes come from a
// part's line, arrowhead and fill records, plus the fixed pen of drag feedback. It is made on
// the stack around a device context the caller owns and lets go of it when it goes out of scope.
#pragma once

#include "engine/AttributeRecords.h"
#include "engine/FDC.h"

class CVxImageItem;
struct ImageAdjustSettings;

class CVxFDC : public CFDC {
public:
    // Raises CResourceException when the handle cannot be attached.
    explicit CVxFDC(HDC dc) : CFDC(dc) {}

    // A null record switches its attribute off: no line, no arrowheads, no fill. Arrowheads
    // need a line, and the image needs a fill record; the image's packed DIB is borrowed from
    // the item, its mask copied. placement gives the image's scale and offset in percent.
    void SetAttributes(const LineAttr* line, const ArrowAttr* arrow, const FillAttr* fill,
                       const CVxImageItem* image, const ImageAdjustSettings* placement);
    // The pen of XOR drag feedback: a thin white dotted line, no arrowheads, no fill. The
    // callers select R2_XORPEN around drawing with it, so that drawing twice erases. Returns 0.
    int SetTrackingPen();
};
