/*
 * Works out a grid of fixed-pitch cells inside a frame and scrolls it by whole rows. Layout must
 * run first: it sets the origin, columns and scroll range that ScrollTo, HitTest and CellRect
 * build on. firstVisible is kept at columns * scrollPos.
 */
#include "controls/DecoStyleGrid.h"

#include <algorithm>

bool DecoStyleGrid::Layout(const CRect& frameRect, int selected, bool force) {
    const int newColumns = std::max(1, frameRect.Width() / kPitchX);
    // A row at least half in sight counts.
    const int newRows = std::max(1, (frameRect.Height() + kPitchY / 2) / kPitchY);
    if (!force && newColumns == columns && newRows == rows) {
        return false;
    }
    frame = frameRect;
    inner = frameRect;
    inner.DeflateRect(1, 1);
    inner.NormalizeRect();
    origin = CPoint(inner.left + 4, inner.top + 4);
    columns = newColumns;
    rows = newRows;
    fullRows = frameRect.Height() / kPitchY;

    // A frame 330 high has rows = 5 but fullRows = 4. With 4 columns and 30 styles, extra is 13
    // and scrollMax is 13 / 4 + 1 = 4; the added step brings the eighth and last row fully into
    // sight.
    const int extra = count + columns - columns * rows - 1;
    scrollMin = 0;
    if (rows != fullRows) {
        scrollMax = count < columns * fullRows ? 0 : extra / columns + 1;
    } else {
        scrollMax = count < columns * rows ? 0 : extra / columns;
    }
    scrollPos = std::min(std::max(selected, 0) / columns, scrollMax);
    firstVisible = columns * scrollPos;
    return true;
}

bool DecoStyleGrid::ScrollTo(int position) {
    position = std::clamp(position, scrollMin, std::max(scrollMin, scrollMax));
    if (position == scrollPos) {
        return false;
    }
    scrollPos = position;
    firstVisible = columns * scrollPos;
    return true;
}

int DecoStyleGrid::HitTest(CPoint point) const {
    // Division rounds toward zero, so without the origin tests a point just left of the cells
    // would count as column 0.
    if (columns <= 0 || !frame.PtInRect(point) || point.x < origin.x || point.y < origin.y) {
        return -1;
    }
    const int column = (point.x - origin.x) / kPitchX;
    if (column >= columns) {
        return -1;
    }
    const int row = (point.y - origin.y) / kPitchY;
    const int index = columns * row + firstVisible + column;
    if (index >= count || !CellRect(row, column).PtInRect(point)) {
        return -1;
    }
    return index;
}

CRect DecoStyleGrid::CellRect(int row, int column) const {
    const int left = origin.x + kPitchX * column;
    const int top = origin.y + kPitchY * row;
    return CRect(left, top, left + kPitchX, top + kPitchY);
}
