/*
 * Packs a numbering part's text style into one fixed block and unpacks it again, with Put and Get
 * copying each field at an offset on which Write and Read must agree.
 */
#include "dataparts/NumberingTextStyle.h"

#include "platform/base/CArchive.h"
#include "platform/base/CArchiveException.h"

#include <cstring>

namespace {

template <class T>
void Put(BYTE* block, unsigned offset, T value) {
    std::memcpy(block + offset, &value, sizeof value);
}

template <class T>
T Get(const BYTE* block, unsigned offset) {
    T value{};
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

} // namespace

void NumberingTextStyle::Write(CArchive& ar) const {
    // Zeroed first, so bytes that no field covers, such as 42 and 43 after the two-byte
    // widthPercent, go out as 0.
    BYTE block[kSize] = {};
    std::memcpy(block, faceName, sizeof faceName);
    Put(block, 32, size);
    Put(block, 34, style);
    Put(block, 36, widthMode);
    Put(block, 40, widthPercent);
    Put(block, 44, placement);
    Put(block, 48, colour);
    ar.Write(block, kSize);
}

void NumberingTextStyle::Read(CArchive& ar) {
    BYTE block[kSize] = {};
    // The length is checked before a member is touched, so a short read leaves the style as it
    // was.
    if (ar.Read(block, kSize) != kSize) {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    std::memcpy(faceName, block, sizeof faceName);
    faceName[sizeof faceName - 1] = '\0';
    size = Get<std::uint16_t>(block, 32);
    style = Get<std::uint16_t>(block, 34);
    widthMode = Get<std::uint32_t>(block, 36);
    widthPercent = Get<std::uint16_t>(block, 40);
    placement = Get<std::int32_t>(block, 44);
    colour = Get<COLORREF>(block, 48);
}
