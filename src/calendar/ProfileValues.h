// Small readers for the values of the calendar's profile data files ("Holiday.ini",
// "Wareki.ini"): numbers written as leading decimal digits, and names kept in fixed arrays.
#pragma once

#include <cstddef>

struct ParsedNumber {
    long value = 0;            // 0 when there are no digits
    const char* end = nullptr; // the first character after the digits
};

// Reads the decimal digits at the start of text. Values beyond 999999 stay at 999999, far
// outside every valid range, so that no count or index can overflow.
ParsedNumber ParseLeadingNumber(const char* text);

// Copies text into a zero-terminated array of size bytes, cut at a code page 932 character
// boundary when it does not fit.
void CopyNameCut(char* out, std::size_t size, const char* text);
