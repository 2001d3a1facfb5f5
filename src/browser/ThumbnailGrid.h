// The arithmetic of the document page's thumbnail grid: cells of the thumbnail size plus a
// frame and a label, as many columns as fit, rows to the nearest whole one, the scroll range
// that shows every item, which cell a point hits, and the label cut to its width.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

struct ThumbnailGrid {
    int thumbWidth = 120;
    int thumbHeight = 120;
    int columns = 1;
    int rows = 1;
    int scrollMax = 0;

    int PitchX() const { return thumbWidth + 12; }
    int PitchY() const { return thumbHeight + 28; }
    // Columns, rows and the scroll range for an area of the size holding count items.
    void Layout(int areaWidth, int areaHeight, int count);
    // The cell of item `index` counted from the first visible one, its origin at origin.
    CRect Cell(CPoint origin, int visibleIndex) const;
    // The item at the point, or -1: outside every cell or past the last item.
    int HitTest(CPoint origin, CPoint point, int firstVisible, int count) const;
};

// The thumbnail fitted into the rectangle keeping its proportions, centred.
CRect FitThumbnail(const CRect& box, int width, int height);

// The file name shown under a thumbnail: the name without its folder and extension, cut to the
// bytes a label of the width holds (6 pixels a byte), then "..." — never inside a character.
CString ThumbnailLabel(const CString& path, int labelWidth);
