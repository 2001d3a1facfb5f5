// The deformation tab of the text settings sheet (dialog 408 " 変形 ") and the ids of its
// controls; the preview frame and the two check boxes share the text page's ids.
#pragma once

enum : int {
    IDD_FONT_HENKEI_PAGE = 408,

    // Where the pattern grid goes; hidden once the grid is built.
    IDC_HENKEI_GRID = 1109,
    IDC_HENKEI_AMOUNT = 1275,
    IDC_HENKEI_CHARACTER = 1281,
    IDC_HENKEI_NONE = 1282,
    IDC_HENKEI_BLOCK = 1283,
    // Made by the page at the grid's right.
    IDC_HENKEI_GRID_SCROLL = 1433,
};

// Registers the template; registering it again changes nothing.
void RegisterFontHenkeiPageTemplate();
