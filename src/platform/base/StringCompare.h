// String comparisons of the Windows national-language functions, for code page 932 strings.
// The order is the Japanese collation of ICU (through Qt), which comes close to the Windows order
// but is not the same in every detail (for example in how punctuation weighs).
#pragma once

#include "platform/base/WinTypes.h"

using LCID = DWORD;

inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

inline constexpr DWORD NORM_IGNORECASE = 0x00000001;
inline constexpr DWORD NORM_IGNOREKANATYPE = 0x00010000;
inline constexpr DWORD NORM_IGNOREWIDTH = 0x00020000;

inline constexpr int CSTR_LESS_THAN = 1;
inline constexpr int CSTR_EQUAL = 2;
inline constexpr int CSTR_GREATER_THAN = 3;

// Compares two code page 932 strings (a length of -1 means up to the NUL) and returns one of the
// CSTR_ values, or 0 for a null string. Every locale compares as Japanese. The flags fold before
// comparing: NORM_IGNORECASE letter case, NORM_IGNOREKANATYPE hiragana to katakana,
// NORM_IGNOREWIDTH half-width and full-width forms (by compatibility normalisation, so
// "ｶﾞ" equals "ガ"). Other flags are ignored.
int CompareStringA(LCID locale, DWORD flags, const char* a, int lengthA, const char* b,
                   int lengthB);

// Negative, 0 or positive as a sorts before, equal to or after b in the Japanese order. Only
// byte-identical strings are equal; strings the collation cannot tell apart order by their bytes.
int lstrcmpA(const char* a, const char* b);
