/*
 * Converts between entry numbers and cells of a colour grid, looks up a colour in a table, and
 * paints the grid with a black outline one pixel outside it. Entries run row by row from the top
 * left in both Cell and IndexAt, so a point inside an entry's cell leads back to that entry while
 * the grid is columns times cellWidth wide.
 */
#include "controls/PaletteGrid.h"

#include "controls/ColourTable.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"

namespace {

void Frame(CDC& dc, const CRect& rect, COLORREF color) {
    CBrush brush(color);
    dc.FrameRect(&rect, &brush);
}

} // namespace

CRect PaletteGridLayout::Cell(int index) const {
    const int left = grid.left + (index % columns) * cellWidth;
    const int top = grid.top + (index / columns) * cellHeight;
    return CRect(left, top, left + cellWidth, top + cellHeight);
}

int PaletteGridLayout::IndexAt(CPoint point) const {
    if (point.x < grid.left || point.y < grid.top || point.x >= grid.right ||
        point.y >= grid.bottom) {
        return -1;
    }
    // With the default sizes, a point 40 right of and 20 below the grid's corner gives (20 / 16) *
    // 16 + 40 / 16 = 18.
    return ((point.y - grid.top) / cellHeight) * columns + (point.x - grid.left) / cellWidth;
}

int FirstEntryOfColour(const BYTE* table, int count, COLORREF color) {
    for (int i = 0; i < count; ++i) {
        if (ColourTableEntry(table, i) == (color & 0xFFFFFF)) {
            return i;
        }
    }
    return -1;
}

void DrawPaletteGrid(CDC& dc, const PaletteGridLayout& layout, const BYTE* table, int marked) {
    dc.FillSolidRect(&layout.grid, RGB(255, 255, 255));
    CRect outline = layout.grid;
    outline.InflateRect(1, 1);
    Frame(dc, outline, RGB(0, 0, 0));
    for (int i = 0; i < layout.columns * layout.rows; ++i) {
        CRect cell = layout.Cell(i);
        Frame(dc, cell, RGB(208, 208, 208));
        cell.DeflateRect(1, 1);
        // Each frame costs one pixel on every side: a marked cell of 16 by 16 keeps 10 by 10 for
        // its colour, the others 14 by 14.
        if (i == marked) {
            Frame(dc, cell, RGB(255, 255, 255));
            cell.DeflateRect(1, 1);
            Frame(dc, cell, RGB(0, 0, 0));
            cell.DeflateRect(1, 1);
        }
        dc.FillSolidRect(&cell, ColourTableEntry(table, i));
    }
}
