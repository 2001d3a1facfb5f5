// What a new text starts with: the decoration, the deformation and the layout the user
// registered last in the text settings sheet.
#pragma once

#include "engine/TextAttributeBlocks.h"

#include <cstddef>
#include <cstdint>

// The character settings of a new text, then two words of the text settings sheet.
struct TextLayoutDefaults : TextCharacterBlock {
    std::int32_t normalSize = 0;
    std::int32_t arch = 0;
};
static_assert(sizeof(TextLayoutDefaults) == 32);

struct TextDefaults {
    TextDecorationBlock decoration;
    TextDeformationBlock deformation;
    TextLayoutDefaults layout;
};
