// What a calendar was rendered with, kept beside its offscreen render: the blocks, the fill and
// the identities of its pictures. A cached render is used again only while all of them are
// unchanged.
#pragma once

#include "calendar/CalendarBlocks.h"
#include "engine/AttributeRecords.h"
#include "engine/StockParam.h"
#include "images/ShapeRender.h"

class CStockParamCalenderParts : public CStockParam {
public:
    CalendarStyleBlock style;
    FillAttr fill;
    const void* fillImage = nullptr;
    std::int32_t fillFit = 0;
    CalendarStyle2Block style2;
    const void* weekdayCellImage = nullptr;
    const void* dateCellImage = nullptr;
    CalendarStyle3Block style3;
    CalendarStyle5Block style5;
    CalendarStyle6Block style6;

    // The blocks and the fill are compared byte for byte: their padding is explicit.
    bool operator==(const CStockParamCalenderParts& o) const {
        return SameBytes(style, o.style) && SameBytes(fill, o.fill) && fillImage == o.fillImage &&
               fillFit == o.fillFit && SameBytes(style2, o.style2) &&
               weekdayCellImage == o.weekdayCellImage && dateCellImage == o.dateCellImage &&
               SameBytes(style3, o.style3) && SameBytes(style5, o.style5) &&
               SameBytes(style6, o.style6);
    }
};
