// Code page 932 (Shift-JIS) byte classes.
#pragma once

namespace cp932 {

// Lead bytes of double-byte characters: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Trail bytes: 0x40-0x7E and 0x80-0xFC.
constexpr bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Half-width katakana and their punctuation: 0xA1-0xDF.
constexpr bool IsHalfWidthKana(unsigned char b) {
    return b >= 0xA1 && b <= 0xDF;
}

} // namespace cp932
