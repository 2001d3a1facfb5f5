/*
 * Copies a preset's outline settings into an otherwise untouched decoration block.
 */
#include "controls/BorderPreset.h"

TextDecorationBlock BorderPreset::OutlineHead() const {
    TextDecorationBlock head;
    head.outlineOn = outlineOn;
    head.outlineWidthCode = outlineWidthCode;
    // The 32-bit width is split: 0x00012345 gives 0x2345 here and 0x0001 in reserved2.
    head.outlineWidth = static_cast<std::uint16_t>(outlineWidth);
    head.reserved2 = static_cast<std::uint16_t>(static_cast<std::uint32_t>(outlineWidth) >> 16);
    head.outlineColour = outlineColour;
    head.outlines = outlines;
    return head;
}
