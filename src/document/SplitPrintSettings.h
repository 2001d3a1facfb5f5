// What the application holds for printing that the document's print rendering reads: the split
// (tiled) printing of one design over several sheets of paper, and the active printer's page.
#pragma once

// Split printing; cleared (all zero) whenever the print options are accepted, and filled when
// the user asks for more than one column or row.
struct SplitPrintSettings {
    static constexpr int kMaxTiles = 4; // columns and rows each

    int on = 0;
    int column = 0; // the current tile; -1 = none
    int row = 0;
    int columns = 0; // 1..4 while on
    int rows = 0;
    int frame = 0;     // draw the tile edges
    int cropMarks = 0; // draw crop marks around the tile
    int overlap = 0;   // tiles overlap by the mark width
    // Non-zero: print that tile; the tile in row r and column c is at r + 4 c.
    int tiles[kMaxTiles * kMaxTiles] = {};
    int markWidthX = 0; // 0.1 mm
    int markWidthY = 0;
    int scaledMarkWidthX = 0; // logical units of the magnified page
    int scaledMarkWidthY = 0;
};

// The active printer's page, refreshed whenever the printer changes; lengths in 0.1 mm.
struct PrinterPageMetrics {
    int known = 0;
    int dpiX = 0;
    int dpiY = 0;
    int offsetX = 0; // the printable area's offset on the sheet
    int offsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};
