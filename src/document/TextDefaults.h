// What a new text starts with: the decoration, the deformation and the layout the user
// registered last in the text settings sheet.
#pragma once

#include "text/TextAttributeBlocks.h"

#include <cstddef>
#include <cstdint>

struct TextLayoutDefaults {
    std::int32_t direction = 1; // 1 horizontal, 0 vertical
    std::int32_t alignment = 0;
    std::int32_t lineAlignment = 0;
    std::int16_t columnSpacing = 0;
    std::int16_t lineSpacing = 0;
    std::int16_t adjust = 0;
    std::int16_t fullWidth = 0;
    std::int16_t minusException = 0;
    std::int16_t kanjiNumerals = 0;
    std::int32_t normalSize = 0;
    std::int32_t arch = 0;
};
static_assert(sizeof(TextLayoutDefaults) == 32 && offsetof(TextLayoutDefaults, normalSize) == 24);

struct TextDefaults {
    TextDecorationBlock decoration;
    TextDeformationBlock deformation;
    TextLayoutDefaults layout;
};
