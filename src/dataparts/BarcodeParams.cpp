/*
 * Copies the fields one by one to fixed offsets, so the block does not depend on how the compiler
 * lays out the struct.
 */
#include "dataparts/BarcodeParams.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T>
void Put(std::array<BYTE, BarcodeParams::kSize>& out, size_t offset, T value) {
    std::memcpy(out.data() + offset, &value, sizeof value);
}

} // namespace

std::array<BYTE, BarcodeParams::kSize> BarcodeParams::Pack() const {
    std::array<BYTE, kSize> out{};
    Put(out, 0, kind);
    std::memcpy(out.data() + 4, data.data(), std::min<size_t>(data.size(), 128));
    Put(out, 136, height);
    Put(out, 144, module);
    Put(out, 152, checkDigit);
    Put(out, 156, sideMargins);
    Put(out, 160, showText);
    Put(out, 168, ratio);
    Put(out, 176, textSize);
    // One byte is held back, so offset 211 stays zero and ends even a 31-byte name before the
    // count at 212.
    std::memcpy(out.data() + 180, faceName, sizeof faceName - 1);
    const int count = std::clamp(specialCodeCount, 0, 32);
    Put(out, 212, count);
    for (int i = 0; i < count; ++i) {
        Put(out, 216 + 4 * static_cast<size_t>(i), specialCodes[i]);
    }
    Put(out, 728, bearerFrame);
    return out;
}
