// The large sample day cell of the display page: the date "15" in the date style and every
// display item that is switched on as a sample text, with placeholders for the schedule and moon
// pictures, either in the automatic layout or each in its own box. The boxes are also the
// targets of the page's box editor, numbered as here.
#pragma once

#include "calendar/CalendarBlocks.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDC;
class CVxCalendarParts;

namespace cell_preview {

// The box editor's targets: the five item boxes, the schedule text and mark, the moon age and
// its picture.
enum Target : int {
    kHolidayName = 0,
    kOldCalendar = 1,
    kRokuyo = 2,
    kSolarTerm = 3,
    kZassetsu = 4,
    kScheduleText = 5,
    kScheduleMark = 6,
    kMoonAge = 7,
    kMoonImage = 8,
    kTargetCount = 9,
};
// Pixels between the preview area and the sample cell.
constexpr int kCellInset = 30;

// The target's box in the calendar; null above 8.
ItemBox* TargetBox(CVxCalendarParts& calendar, int target);
// The box a target starts with, and which manual layout returns to.
ItemBox DefaultTargetBox(int target);
bool IsTargetActive(const CVxCalendarParts& calendar, int target);
// The box in pixels of a cell; a box of (0, 0, 1000, 1000) for a target above 8.
RECT GetTargetRect(const CVxCalendarParts& calendar, const RECT& cell, int target);
RECT ScaleBox(const RECT& cell, const ItemBox& box);
// The pixel rectangle back in per mille of the cell, normalised but not limited to the cell.
ItemBox StoreBox(const RECT& cell, const RECT& pixels);
// The preview area shrunk by the inset on every side.
RECT SampleCell(const RECT& area);

// The reference size of the date: the smaller side, made smaller by the frame of the placement.
int ReferenceSize(int width, int height, int datePlacement);
// The date's font height for a date size and reference size; at least 2.
int DateHeight(int dateSize, int reference);

void DrawCellPreview(CDC& dc, const CVxCalendarParts& calendar, const RECT& area);
void DrawItemSample(CDC& dc, const RECT& cell, const ItemBox& box, const char* face,
                    COLORREF colour, bool vertical, int align, bool autoSize, const CString& text);
// The fitted text of the calendar's items, clipped to the box; an empty text draws nothing.
void DrawFittedSample(CDC& dc, const RECT& box, const char* face, COLORREF colour, bool vertical,
                      int align, bool autoSize, const CString& text);
void FillPreviewDateCell(CDC& dc, const CVxCalendarParts& calendar, const RECT& rect);

} // namespace cell_preview
