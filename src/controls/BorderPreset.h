// One outline preset of "Border.dat": the outline header of a decorated text (single outline on,
// its width kind and width, its colour) and its list of outline rings, with the outline page's
// link check.
#pragma once

#include "engine/TextAttributeBlocks.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <cstdint>

struct BorderPreset {
    CString name;
    std::int16_t outlineOn = 0;
    std::uint16_t outlineWidthCode = 0;
    std::int32_t outlineWidth = 0;
    // Not kept in the file: a preset read back draws its single outline black.
    COLORREF outlineColour = 0;
    TextOutlineList outlines;
    std::int32_t link = 0;

    // The header as the decoration holds it (the rest of the block empty).
    TextDecorationBlock OutlineHead() const;
};
