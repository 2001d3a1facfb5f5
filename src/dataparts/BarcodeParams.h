// The record the barcode and numbering parts hand to the barcode renderer: 736 bytes,
// little-endian, written field by field at fixed offsets into a zero-filled block.
#pragma once

#include "platform/base/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>

struct BarcodeParams {
    static constexpr size_t kSize = 736;

    std::int32_t kind = 0; // GTIN-14 is handed over as ITF
    std::string data;      // at most 128 bytes are passed
    double height = 0;     // cm
    double module = 0;     // mm
    std::int32_t checkDigit = 0;
    std::int32_t sideMargins = 0;
    std::int32_t showText = 0;
    double ratio = 0;
    std::int32_t textSize = 0; // tenths of a point
    char faceName[32] = {};
    std::int32_t specialCodeCount = 0; // CODE 128 only
    std::int32_t specialCodes[32] = {};
    std::int32_t bearerFrame = 0;

    std::array<BYTE, kSize> Pack() const;
};
