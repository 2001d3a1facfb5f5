// The colour grid the picker and the palette editor both draw: cells framed in light grey, one
// marked cell framed white then black, each filled with its entry's colour.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/WinTypes.h"

class CDC;

struct PaletteGridLayout {
    CRect grid;
    int columns = 16;
    int rows = 16;
    int cellWidth = 16;
    int cellHeight = 16;

    // The cell rectangle of an entry.
    CRect Cell(int index) const;
    // The entry under a point (left and top edges belong to the grid, right and bottom not);
    // -1 outside.
    int IndexAt(CPoint point) const;
};

// The first entry holding the colour (fourth byte aside), or -1.
int FirstEntryOfColour(const BYTE* table, int count, COLORREF color);

// Paints the grid; marked is the entry framed as selected, or -1.
void DrawPaletteGrid(CDC& dc, const PaletteGridLayout& layout, const BYTE* table, int marked);
