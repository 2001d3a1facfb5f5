// Code page 932 (Shift-JIS as Windows defines it): byte classes and conversion to and from
// Unicode. Text stays in code page 932 inside the system; these conversions are for the edges of
// the platform layer (widgets, font names, file paths, the profile file).
//
// The mapping is glibc's iconv "CP932", read once into tables: NEC and IBM extension characters
// included, half-width katakana kept as they are (no normalisation).
//
// Bad input never stops a conversion:
// - code page 932 to Unicode: a byte that cannot start a character, a lead byte whose next byte is
//   not a trail byte (or that ends the string), and a valid pair with no character assigned each
//   become one U+FFFD; after a lead byte with a bad trail the trail byte is read again on its own,
//   so an ASCII character after a broken lead byte survives;
// - Unicode to code page 932: a character the code page lacks, malformed UTF-8 (per bad byte) and
//   an unpaired UTF-16 surrogate each become '?', as Windows writes its default character.
#pragma once

#include "platform/base/CString.h"

#include <cstddef>
#include <string>
#include <string_view>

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

// The replacement characters of the conversions (see the file comment).
inline constexpr char16_t kReplacementChar = u'\uFFFD';
inline constexpr char kDefaultChar = '?';

// Pass a CString as s.view(): it may hold NUL bytes.
std::string ToUtf8(std::string_view cp932);
std::u16string ToUtf16(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

// The Unicode character of one code page 932 character: a single byte, or lead * 256 + trail.
// U+FFFD when the code has no character.
char16_t CodeToUnicode(unsigned code);
// The code page 932 code of a Unicode character (a single byte, or lead * 256 + trail); 0 when
// the code page lacks it (U+0000 itself gives 0 too).
unsigned UnicodeToCode(char16_t ch);

} // namespace cp932

// A code page 932 string from UTF-8 text, for Japanese literals in the source:
// SJ("シート") or "シート"_sj.
CString SJ(std::string_view utf8);
// Converts a literal once and keeps the result.
const CString& operator""_sj(const char* utf8, std::size_t length);
