// One entry of a list of style changes: which field, and a pointer to its new value (a string,
// uint16, int32, double or COLORREF according to the id).
#pragma once

#include "text/TextRecords.h"

#include <cstddef>

struct AttributeChange {
    int id = 0;
    const void* value = nullptr;
};

enum AttributeChangeId {
    kChangeFace = 1,
    kChangeSize = 2,
    kChangeWidthMode = 3,
    kChangeWidthPercent = 4,
    kChangeHeightPercent = 5,
    kChangeSecondSize = 6,
    kChangeBold = 7,
    kChangeItalic = 8,
    kChangeUnderline = 9,
    kChangeCustomSlant = 10,
    kChangeSlantAngle = 11,
    kChangeLetterFillType = 21,
    kChangeLetterHatch = 22,
    kChangeLetterColour = 23,
    kChangeLetterHatchBack = 24,
    kChangeKept80 = 25,
    kChangeOutlineOn = 26,
    kChangeKept88 = 27,
    kChangeOutlineWidth = 28,
    kChangeOutlineColour = 29,
    kChangeShadowOn = 41,
    kChangeShadowOffsetX = 42,
    kChangeShadowOffsetY = 43,
    kChangeShadowFillType = 44,
    kChangeShadowHatch = 45,
    kChangeShadowColour = 46,
    kChangeShadowHatchBack = 47,
    kChangeKept128 = 48,
};

// Applies the changes to style, writing a field only when its value differs; unknown ids are
// ignored. True when any field changed; *measure (when given) becomes true when a field that
// changes the advances (face, sizes, width mode, bold) changed.
bool ApplyChangesToStyle(CharStyle& style, const AttributeChange* changes, std::size_t count,
                         bool* measure);
