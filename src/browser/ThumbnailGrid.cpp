/*
 * Works out where thumbnails lie, which one a point hits, how pictures and labels fit, and which
 * items are selected. Cell and HitTest rely on the column count Layout sets. Cell counts from the
 * first visible cell, while HitTest returns an index into all items.
 */
#include "browser/ThumbnailGrid.h"

#include "platform/base/CodePage.h"

#include <algorithm>

void ThumbnailGrid::Layout(int areaWidth, int areaHeight, int count) {
    const int px = PitchX();
    const int py = PitchY();
    columns = std::max(1, areaWidth / px);
    // A cut-off row counts once about half its pitch shows: with a pitch of 100, a height of 250
    // gives 3 rows, 2 of them whole.
    rows = std::max(1, (areaHeight + py / 2) / py);
    const int full = areaHeight / py;
    const int shown = columns * rows;
    // scrollMax is in rows, rounded up: with 4 columns and 2 whole rows, 11 items need (11 - 8 +
    // 3) / 4 = 1 step.
    if (full == rows) {
        scrollMax = count < shown ? 0 : (count - shown + columns - 1) / columns;
    } else {
        // The last row is cut off: one more step shows it whole.
        scrollMax = count < full * columns ? 0 : (count - shown + columns - 1) / columns + 1;
    }
    scrollMax = std::max(0, scrollMax);
}

CRect ThumbnailGrid::Cell(CPoint origin, int visibleIndex) const {
    const int r = visibleIndex / columns;
    const int c = visibleIndex % columns;
    const int x = origin.x + c * PitchX();
    const int y = origin.y + r * PitchY();
    return CRect(x, y, x + thumbWidth + 12, y + thumbHeight + 12);
}

int ThumbnailGrid::HitTest(CPoint origin, CPoint point, int firstVisible, int count) const {
    // Tested before dividing, because integer division rounds towards zero and would put a point
    // just outside the origin in column or row 0.
    if (point.x < origin.x || point.y < origin.y) {
        return -1;
    }
    const int column = (point.x - origin.x) / PitchX();
    const int row = (point.y - origin.y) / PitchY();
    if (column >= columns) {
        return -1;
    }
    const int index = firstVisible + row * columns + column;
    if (index >= count) {
        return -1;
    }
    return Cell(origin, row * columns + column).PtInRect(point) ? index : -1;
}

CRect FitThumbnail(const CRect& box, int width, int height) {
    if (width <= 0 || height <= 0) {
        return CRect(box.left, box.top, box.left, box.top);
    }
    // The products are 64-bit so they cannot overflow. A 200 by 100 picture in a 100 by 80 box
    // gives wide = 160, too much, so it is drawn 100 by 50.
    const long long wide = 1LL * box.Height() * width / height;
    const long long tall = 1LL * box.Width() * height / width;
    int w = box.Width();
    int h = box.Height();
    if (wide > box.Width()) {
        h = static_cast<int>(tall);
    } else {
        w = static_cast<int>(wide);
    }
    const int x = box.left + (box.Width() - w) / 2;
    const int y = box.top + (box.Height() - h) / 2;
    return CRect(x, y, x + w, y + h);
}

namespace {

CString CutLabel(const CString& name, int labelWidth) {
    const int fits = labelWidth / 6;
    if (name.GetLength() <= fits) {
        return name;
    }
    // A label 60 wide fits 10 bytes, so a longer name keeps at most 7 plus the dots; a double-byte
    // character starting at offset 6 is left out whole.
    const int keep = std::max(0, fits - 3);
    // Step over whole characters so that a double-byte one is never halved.
    int end = 0;
    while (end < keep) {
        const int step = cp932::IsLeadByte(static_cast<unsigned char>(name[end])) ? 2 : 1;
        if (end + step > keep) {
            break;
        }
        end += step;
    }
    return name.Left(end) + "...";
}

} // namespace

CString ThumbnailLabel(const CString& path, int labelWidth) {
    const int slash = path.ReverseFind('/');
    CString name = slash >= 0 ? path.Mid(slash + 1) : path;
    // The last four characters are dropped as the ending, so "oak.jpg" gives "oak"; a name shorter
    // than that gives an empty label.
    return CutLabel(name.Left(std::max(0, name.GetLength() - 4)), labelWidth);
}

CString PictureLabel(const CString& path, int labelWidth) {
    const int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return CutLabel(path.Mid(cut + 1), labelWidth);
}

bool ThumbnailSelection::Contains(int index) const {
    return std::find(selected.begin(), selected.end(), index) != selected.end();
}

void ThumbnailSelection::Clear() {
    current = -1;
    selected.clear();
}

void ThumbnailSelection::SelectAll(int count) {
    current = count > 0 ? 0 : -1;
    selected.clear();
    for (int i = 0; i < count; ++i) {
        selected.push_back(i);
    }
}

void ThumbnailSelection::Click(int index, bool multi) {
    if (!multi) {
        current = index;
        selected = {index};
        return;
    }
    const auto found = std::find(selected.begin(), selected.end(), index);
    if (found != selected.end()) {
        selected.erase(found);
        // The list keeps the order in which items were added, so the latest one left becomes
        // current: taking 5 out of 2, 5, 7 leaves 7.
        current = selected.empty() ? -1 : selected.back();
    } else {
        selected.push_back(index);
        current = index;
    }
}
