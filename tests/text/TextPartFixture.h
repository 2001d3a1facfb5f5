// Plain text parts filled through their edit buffer, as the editor and the layout fill them.
#pragma once

#include "text/VxTextParts.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline CharStyle Style(const char* face, std::uint16_t size, COLORREF colour = 0) {
    CharStyle s;
    std::strncpy(s.faceName, face, sizeof s.faceName - 1);
    s.size = size;
    s.letterColour = colour;
    return s;
}

// Puts text into the part: byte i takes style styleOf[i] (trail bytes included), one line per
// entry of lineBytes, and made-up advances and positions so the stored block has no zero run.
inline void FillText(CVxTextParts& part, const std::string& text,
                     const std::vector<CharStyle>& styles, const std::vector<int>& styleOf,
                     const std::vector<int>& lineBytes = {}) {
    ASSERT_EQ(part.OpenEditBuffer(), 1);
    TextEditBuffer& b = *part.GetEditBuffer();
    b.byteCount = static_cast<std::uint16_t>(text.size());
    std::memcpy(b.text, text.data(), text.size());
    b.styleCount = static_cast<std::uint16_t>(styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i) {
        b.styles[i] = styles[i];
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        b.styleIndex[i] = static_cast<BYTE>(styleOf[i]);
        b.advances[i] = 10.0 + static_cast<double>(i);
        b.positions[i] = 5.0 * static_cast<double>(i + 1);
    }
    std::uint16_t first = 0;
    for (int count : lineBytes) {
        TextLineRecord& line = b.lines[b.lineCount++];
        line.firstByte = first;
        line.byteCount = static_cast<std::uint16_t>(count);
        line.thickness = 42.5;
        line.position = 3.0 * b.lineCount;
        first = static_cast<std::uint16_t>(first + count);
    }
    ASSERT_EQ(part.CloseEditBuffer(), 1);
}

inline std::string BlockBytes(const CVxTextParts& part) {
    HGLOBAL block = part.GetTextBlock();
    const auto* p = static_cast<const char*>(GlobalLock(block));
    if (p == nullptr) {
        return {};
    }
    std::string bytes(p, GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}
