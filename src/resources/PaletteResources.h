// The colour picker popup (dialog 409) with its palette button and that button's pictures, and
// the palette editor (dialog 435).
#pragma once

#include "platform/base/WinTypes.h"

enum : int {
    IDD_PALETTE = 409,
    IDC_PALETTE_EDIT = 1099,
    IDD_PALETTE_CONFIG = 435,
    IDC_PALETTE_CHANGE = 1100,
    IDC_PALETTE_LOAD = 1102,
    IDC_PALETTE_SAVE = 1103,
    IDC_PALETTE_GRID = 1104,
    IDC_PALETTE_DEFAULT = 1128,
};

// The palette button's pictures in pixels.
inline constexpr int kPaletteButtonWidth = 60;
inline constexpr int kPaletteButtonHeight = 20;

// Registers the templates and the pictures "PALETTEU" and "PALETTED"; again changes nothing.
void RegisterPaletteResources();
