/*
 * Loads the pictures that can mark a date from a thumbnail package and works out the grid that
 * shows them. Load fills the list that IndexOfFile searches by file name. Layout stores the column
 * and row counts that Cell and HitTest rely on, so it has to run again whenever the area or the
 * number of marks changes.
 */
#include "calendar/ScheduleMarks.h"

#include "browser/ThumbnailPackage.h"

#include <algorithm>

namespace {

// Only pictures of metafiles can mark a date: the name must end in ".WMF" or ".EMF".
bool IsMetafileName(const CString& name) {
    if (name.GetLength() < 4) {
        return false;
    }
    CString extension = name.Right(4);
    extension.MakeUpper();
    return extension == ".WMF" || extension == ".EMF";
}

} // namespace

CString ScheduleMarkFolder(const CString& programFolder) {
    // A root folder keeps its own separator; a longer one gets one before the name.
    auto withSeparator = [](const CString& folder) {
        if (folder.GetLength() > 3 && folder[folder.GetLength() - 1] != '/') {
            return folder + "/";
        }
        return folder;
    };
    return withSeparator(withSeparator(programFolder) + "Schedule");
}

CString FileNameOfPath(const CString& path) {
    // Without a '/', ReverseFind gives -1, so Mid starts at 0 and returns the whole path.
    return path.Mid(path.ReverseFind('/') + 1);
}

void ScheduleMarks::Load(const CString& folder) {
    m_items.clear();
    OpenThumbnailPackage(folder + "Schedule.hv3", [&](const CString& fileName, HGLOBAL dib) {
        if (!IsMetafileName(fileName)) {
            return false;
        }
        auto item = std::make_unique<CAlbumObj>();
        if (!item->SetThumbnailDib(dib)) {
            return false;
        }
        item->m_strPath = folder + fileName;
        item->m_nMetafile = 1;
        m_items.push_back(std::move(item));
        return true;
    });
}

int ScheduleMarks::IndexOfFile(const CString& fileName) const {
    for (int i = 0; i < Count(); ++i) {
        if (FileNameOfPath(At(i).m_strPath) == fileName) {
            return i;
        }
    }
    return 0;
}

void ScheduleMarkGrid::Layout(int areaWidth, int areaHeight, int count) {
    columns = std::max(1, areaWidth / kPitchX);
    // Adding half a pitch rounds to the nearest row: a height of 130 gives (130 + 25) / 50 = 3
    // rows, 120 gives 2.
    rows = std::max(1, (areaHeight + kPitchY / 2) / kPitchY);
    const int hidden = count - columns * rows;
    // Hidden marks are turned into rows, rounded up: 23 marks in 5 columns and 3 rows leave 8
    // hidden, so the range is (8 + 4) / 5 = 2.
    scrollMax = hidden > 0 ? (hidden + columns - 1) / columns : 0;
}

CRect ScheduleMarkGrid::Cell(CPoint origin, int visibleIndex) const {
    const int x = origin.x + visibleIndex % columns * kPitchX;
    const int y = origin.y + visibleIndex / columns * kPitchY;
    return CRect(x, y, x + kPitchX, y + kPitchY);
}

int ScheduleMarkGrid::HitTest(CPoint origin, CPoint point) const {
    // Division rounds toward zero, so a point just left of or above the origin would otherwise
    // land in column or row 0.
    if (point.x < origin.x || point.y < origin.y) {
        return -1;
    }
    const int column = (point.x - origin.x) / kPitchX;
    const int row = (point.y - origin.y) / kPitchY;
    if (column >= columns || row >= rows) {
        return -1;
    }
    return row * columns + column;
}
