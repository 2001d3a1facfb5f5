/*
 * Turns a window placement into ten comma-separated numbers and back, and works out a placement
 * from the screen's size. Parsing gathers all ten numbers before it touches the caller's
 * structure, so a refused text leaves that structure as it was. Both directions rely on the same
 * field order; a change in one needs the same change in the other.
 */
#include "app/WindowPlacementText.h"

#include "platform/base/MulDiv.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// One number as the C library's scanner reads it: blanks, an optional sign, digits. Values
// beyond 32 bits are refused rather than wrapped.
bool ReadNumber(const char*& p, long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(p, &end, 10);
    // The range spans signed and unsigned 32-bit fields: -1 is taken for a position and 4294967295
    // for a flag word, while 4294967296 is refused. On refusal p stays where it was.
    if (end == p || errno == ERANGE || value < -2147483648LL || value > 4294967295LL) {
        return false;
    }
    p = end;
    return true;
}

} // namespace

BOOL ParsePlacementText(const CString& text, WINDOWPLACEMENT& placement) {
    long long v[10];
    const char* p = text.c_str();
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            // The comma must follow the digits directly: "1, 2" passes because strtoll skips
            // blanks before a number, "1 ,2" fails.
            if (*p != ',') {
                return FALSE;
            }
            ++p;
        }
        if (!ReadNumber(p, v[i])) {
            return FALSE;
        }
    }
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.flags = static_cast<UINT>(v[0]);
    placement.showCmd = static_cast<UINT>(v[1]);
    placement.ptMinPosition = POINT{static_cast<LONG>(v[2]), static_cast<LONG>(v[3])};
    placement.ptMaxPosition = POINT{static_cast<LONG>(v[4]), static_cast<LONG>(v[5])};
    placement.rcNormalPosition = RECT{static_cast<LONG>(v[6]), static_cast<LONG>(v[7]),
                                      static_cast<LONG>(v[8]), static_cast<LONG>(v[9])};
    return TRUE;
}

CString FormatPlacementText(const WINDOWPLACEMENT& placement) {
    CString text;
    const RECT& r = placement.rcNormalPosition;
    text.Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", placement.flags, placement.showCmd,
                static_cast<int>(placement.ptMinPosition.x),
                static_cast<int>(placement.ptMinPosition.y),
                static_cast<int>(placement.ptMaxPosition.x),
                static_cast<int>(placement.ptMaxPosition.y), static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
    return text;
}

// With a width of 1920, a height of 1060 and a menu of 20, cy is 1080, the window 1632 by 918 and
// the rectangle 144, 81, 1776, 999.
WINDOWPLACEMENT DefaultPlacement(int fullScreenWidth, int fullScreenHeight, int menuHeight) {
    const int cx = fullScreenWidth;
    const int cy = fullScreenHeight + menuHeight;
    const int width = MulDiv(cx, 85, 100);
    const int height = MulDiv(cy, 85, 100);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    placement.flags = 0;
    placement.showCmd = SW_SHOWNORMAL;
    placement.ptMinPosition = POINT{-1, -1};
    placement.ptMaxPosition = POINT{-1, -1};
    const int left = (cx - width) / 2;
    const int top = (cy - height) / 2;
    placement.rcNormalPosition = RECT{left, top, left + width, top + height};
    return placement;
}
