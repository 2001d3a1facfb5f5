/*
 * Copies a string one whole character at a time into a fixed array and stops before the first that
 * no longer fits.
 */
#include "calendar/ProfileValues.h"

#include "platform/base/CodePage.h"

void CopyNameCut(char* out, std::size_t size, const char* text) {
    if (size == 0) {
        return;
    }
    std::size_t n = 0;
    while (text[n] != '\0') {
        const std::size_t width =
            cp932::IsLeadByte(static_cast<unsigned char>(text[n])) && text[n + 1] != '\0' ? 2 : 1;
        // With size 4, a two-byte character at n = 2 would need 4 of the 3 usable bytes and is
        // left out whole.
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
