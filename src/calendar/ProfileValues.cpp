#include "calendar/ProfileValues.h"

#include "platform/base/CodePage.h"

namespace {
constexpr long kNumberCeiling = 999999;
}

ParsedNumber ParseLeadingNumber(const char* text) {
    ParsedNumber result;
    const char* p = text;
    while (*p >= '0' && *p <= '9') {
        result.value = result.value * 10 + (*p - '0');
        if (result.value > kNumberCeiling) {
            result.value = kNumberCeiling;
        }
        ++p;
    }
    result.end = p;
    return result;
}

void CopyNameCut(char* out, std::size_t size, const char* text) {
    if (size == 0) {
        return;
    }
    std::size_t n = 0;
    while (text[n] != '\0') {
        const std::size_t width =
            cp932::IsLeadByte(static_cast<unsigned char>(text[n])) && text[n + 1] != '\0' ? 2 : 1;
        if (n + width > size - 1) {
            break;
        }
        for (std::size_t i = 0; i < width; ++i) {
            out[n + i] = text[n + i];
        }
        n += width;
    }
    out[n] = '\0';
}
