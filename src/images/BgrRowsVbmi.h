// Row loops over 24-bit pixels (blue, green, red) with the AVX-512 byte permutes, 64 bytes a step,
// for the processors that have them; callers keep their plain loops for the others.
#pragma once

#include "platform/base/WinTypes.h"

// Whether this processor runs the loops below.
bool HasBytePermutes();

// Maps each byte of a row through its channel's 256-entry table.
void MapBgrRowVbmi(BYTE* row, int bytes, const BYTE* red, const BYTE* green, const BYTE* blue);

// The lightness (max + min) / 2 of the row's pixels in whole steps of 64; answers how many
// pixels it wrote to out, the rest is the caller's.
int LightnessRowVbmi(const BYTE* row, int pixels, BYTE* out);
