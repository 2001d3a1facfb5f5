// The illustrations a schedule date can be marked with: the thumbnails of the schedule package
// ("Schedule.hv3" in the program's "Schedule" folder) with the paths of their metafiles, and
// the arithmetic of the grid that shows them. Mark 0 stands for "no mark".
#pragma once

#include "browser/AlbumObj.h"
#include "platform/base/CRect.h"
#include "platform/base/CString.h"

#include <memory>
#include <vector>

class ScheduleMarks {
public:
    // Reads the package of the folder (which ends in a separator). Without a package, or with
    // one of another kind, there are no marks.
    void Load(const CString& folder);
    void Clear() { m_items.clear(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    const CAlbumObj& At(int index) const { return *m_items[static_cast<size_t>(index)]; }
    // The mark whose metafile has that file name, else 0.
    int IndexOfFile(const CString& fileName) const;

private:
    std::vector<std::unique_ptr<CAlbumObj>> m_items;
};

// The folder of the schedule package below the program folder, ending in a separator.
CString ScheduleMarkFolder(const CString& programFolder);
// The part of a path after its last '/'.
CString FileNameOfPath(const CString& path);

// Marks of 40 x 38 pixels in cells of 52 x 50, as many columns as the area is wide and rows to
// the nearest half cell; the scroll range reaches the row of the last mark.
struct ScheduleMarkGrid {
    static constexpr int kPitchX = 52;
    static constexpr int kPitchY = 50;

    int columns = 1;
    int rows = 1;
    int scrollMax = 0;

    void Layout(int areaWidth, int areaHeight, int count);
    bool NeedsScrolling(int count) const { return count > columns * rows; }
    // The cell of the visible mark counted from the first one shown.
    CRect Cell(CPoint origin, int visibleIndex) const;
    // The visible cell under the point (counted from the first shown), or -1.
    int HitTest(CPoint origin, CPoint point) const;
};
