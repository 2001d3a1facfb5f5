/*
 * Looks up a colour scheme by number in a fixed table.
 */
#include "app/ColorScheme.h"

namespace {

// COLORREF keeps blue in the high byte, so the guide value 0xFF0000 is pure blue.
constexpr ColorScheme kPresets[kColorSchemeCount] = {
    {0x984E00, 0xD0D0D0, 0xFF0000, 0xD8D8D8}, {0xC0C0C0, 0xD0D0D0, 0xFF0000, 0xFFFFFF},
    {0x808080, 0xD0D0D0, 0xFF0000, 0xFFFFFF}, {0xDEA58C, 0xD0D0D0, 0xFF0000, 0xFFDCBE},
    {0x984E00, 0xD0D0D0, 0xFF0000, 0xFFDCBE},
};

} // namespace

ColorScheme ColorSchemePreset(int preset) {
    return kPresets[preset >= 0 && preset < kColorSchemeCount ? preset : 0];
}
