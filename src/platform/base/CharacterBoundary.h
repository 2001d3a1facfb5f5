// Cutting code page 932 text to a byte limit without splitting a double-byte character.
#pragma once

#include "platform/base/CodePage.h"

#include <cstddef>
#include <string_view>

// The length of the longest start of text of at most limit bytes that ends between two
// characters.
inline size_t PrefixAtCharacterBoundary(std::string_view text, size_t limit) {
    size_t keep = 0;
    while (keep < text.size()) {
        const size_t step =
            cp932::IsLeadByte(static_cast<unsigned char>(text[keep])) && keep + 1 < text.size() ? 2
                                                                                                : 1;
        if (keep + step > limit) {
            break;
        }
        keep += step;
    }
    return keep;
}
