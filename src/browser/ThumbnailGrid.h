// The arithmetic of the browsers' thumbnail grids: cells of the thumbnail size plus a frame and
// a label, as many columns as fit, rows to the nearest whole one, the scroll range that shows
// every item, which cell a point hits, the label cut to its width, and which items are chosen.
#pragma once

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

#include <vector>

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

// The file name shown under a design's thumbnail: the name without its folder and extension,
// cut to the bytes a label of the width holds (6 pixels a byte), then "..." — never inside a
// character.
CString ThumbnailLabel(const CString& path, int labelWidth);
// The same for a picture of the materials: the name after the last '/' or '\', with its
// extension.
CString PictureLabel(const CString& path, int labelWidth);

// The current item and the items chosen, in the order they were picked.
struct ThumbnailSelection {
    int current = -1;
    std::vector<int> selected;

    bool Contains(int index) const;
    int Count() const { return static_cast<int>(selected.size()); }
    void Clear();
    void SelectAll(int count);
    // A click on an item. Alone, it is the one chosen; with multi-selection a chosen item is
    // let go (the last one still chosen becomes current) and another one is added.
    void Click(int index, bool multi);
};
