// One scrolling grid of style previews in the quick-style picker: where its cells lie inside
// its frame, how far it scrolls (in rows) and which style a point hits.
#pragma once

#include "platform/base/CRect.h"

struct DecoStyleGrid {
    static constexpr int kCellWidth = 120;
    static constexpr int kCellHeight = 60;
    static constexpr int kPitchX = 132; // the cell and a 6-pixel border each side
    static constexpr int kPitchY = 72;

    int count = 0;
    int columns = -1;
    int rows = -1;
    int fullRows = 0;
    int scrollMin = 0;
    int scrollMax = 0;
    int scrollPos = 0;
    int firstVisible = 0;
    CRect frame;
    CRect inner;
    CPoint origin;

    // Takes the frame (in the dialog's client coordinates) and works out the cells and the
    // scroll range, scrolled to show the selected style (-1 none); unless forced, only when
    // the columns or rows change. True when recomputed.
    bool Layout(const CRect& frameRect, int selected, bool force);
    // Moves to a row, clamped to the range; true when the position changed.
    bool ScrollTo(int position);
    // The style under a point of the dialog, -1 for none.
    int HitTest(CPoint point) const;
    // The cell of the visible slot at that row and column, border included.
    CRect CellRect(int row, int column) const;
    bool NeedsScrollBar() const { return columns * rows < count; }
};
