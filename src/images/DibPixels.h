// Reading and writing one pixel of a packed row by bit count: palette index for 1, 4 and 8
// bits, the pixel's bytes (blue first) packed into a value for 16, 24 and 32 bits.
#pragma once

#include "platform/base/WinTypes.h"

// Gives code that copies or compares pixels one form for all depths: the value read by
// DibGetPixelValue can be passed to DibSetPixelValue at the same bit count and stores the same
// pixel. Neither function checks x or knows the row's length, so callers must stay within the
// width. Bit counts not named in the switch are treated as 24.
inline DWORD DibGetPixelValue(const BYTE* row, int bitCount, int x) {
    switch (bitCount) {
    case 1:
        // The leftmost pixel sits in the highest bit: x = 10 is read from byte 1, shifted right by
        // 5.
        return (row[x / 8] >> (7 - (x % 8))) & 1;
    case 4:
        return (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F);
    case 8:
        return row[x];
    case 16:
        return row[2 * x] | (row[2 * x + 1] << 8);
    case 32:
        return row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16) |
               (static_cast<DWORD>(row[4 * x + 3]) << 24);
    default:
        return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    }
}

inline void DibSetPixelValue(BYTE* row, int bitCount, int x, DWORD v) {
    switch (bitCount) {
    case 1: {
        const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
        // Only this pixel's bit changes; the other seven belong to its neighbours. The 4-bit case
        // keeps the other half of its byte likewise.
        row[x / 8] = static_cast<BYTE>((v & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit));
        break;
    }
    case 4:
        if (x % 2 == 0) {
            row[x / 2] = static_cast<BYTE>((row[x / 2] & 0x0F) | ((v & 0x0F) << 4));
        } else {
            row[x / 2] = static_cast<BYTE>((row[x / 2] & 0xF0) | (v & 0x0F));
        }
        break;
    case 8:
        row[x] = static_cast<BYTE>(v);
        break;
    case 16:
        row[2 * x] = static_cast<BYTE>(v);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
    case 32:
        row[4 * x] = static_cast<BYTE>(v);
        row[4 * x + 1] = static_cast<BYTE>(v >> 8);
        row[4 * x + 2] = static_cast<BYTE>(v >> 16);
        row[4 * x + 3] = static_cast<BYTE>(v >> 24);
        break;
    default:
        row[3 * x] = static_cast<BYTE>(v);
        row[3 * x + 1] = static_cast<BYTE>(v >> 8);
        row[3 * x + 2] = static_cast<BYTE>(v >> 16);
        break;
    }
}
