// Names read from the calendar's profile data files are kept in fixed arrays.
#pragma once

#include <cstddef>

// Copies text into a zero-terminated array of size bytes, cut at a code page 932 character
// boundary when it does not fit.
void CopyNameCut(char* out, std::size_t size, const char* text);
