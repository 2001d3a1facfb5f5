// The calendar part: a frame that shows a month, or part of one, as a grid, a row or a column,
// with its weekday labels, holidays, old-calendar names, moon ages and schedule entries. It keeps
// its settings in five fixed blocks, a background fill and the background picture.
#pragma once

#include "calendar/CalendarBlocks.h"
#include "engine/AttributeRecords.h"
#include "engine/VxRectParts.h"
#include "platform/base/CString.h"

class CVxImageItem;

// The old-calendar names of one date.
struct DayNames {
    int oldYear = 0;
    int oldMonth = 0;
    int oldDay = 0;
    CString rokuyo;
    CString solarTerm;
    CString zassetsu;
};

class CVxCalendarParts : public CVxRectParts {
    DECLARE_SERIAL(CVxCalendarParts)

public:
    // Shows the current local month.
    CVxCalendarParts();
    // Copies the frame, the blocks, the fill and the fitting, but none of the pictures.
    CVxCalendarParts(const CVxCalendarParts& other);
    ~CVxCalendarParts() override;
    CVxCalendarParts& operator=(const CVxCalendarParts&) = delete;

    // A copy with its own background picture.
    CVxParts* Clone() const override;
    // With share set the copy holds the same background picture, counted once more; without it
    // the copy gets a picture of its own. Null when memory runs out.
    CVxCalendarParts* Clone(bool share) const;

    // Gives this part the look of source: transparency, edge blur, the style, style2 and style3
    // blocks, the fill, its picture and the fitting. The five-week options, the moon-age settings
    // and the frame stay.
    void CopyAttributes(const CVxCalendarParts& source);

    void ReleaseImageItem();
    void ReleaseImages();
    // Takes item, which nobody else may hold (its use count becomes 1); the item already held
    // changes nothing; null releases the current one.
    void SetImageItem(CVxImageItem* item);
    CVxImageItem* GetImageItem() const { return m_fillImage; }

    void Serialize(CArchive& ar) override;
    bool IsCalendarElement() override { return true; }

    // Always 1; names stay empty and numbers 0 outside the years the tables cover.
    static int GetDayNames(int year, int month, int day, DayNames& names);
    // The paler colour in which the adjacent months' dates are drawn.
    static COLORREF PaleColor(COLORREF colour);

    CalendarStyleBlock style;
    FillAttr fill;
    // 0 fit to height, 1 fit to width, 2 stretch to the frame, 3 fit both ways.
    std::int32_t fillFit = 3;
    CalendarStyle2Block style2;
    CalendarStyle3Block style3;
    CalendarStyle5Block style5;
    CalendarStyle6Block style6;

private:
    // Reads a cell picture's presence flag. Cell pictures need the cell image holder, which this
    // build does not have: a stored one is refused as damage, never skipped.
    static void ReadCellImageFlag(CArchive& ar);

    CVxImageItem* m_fillImage = nullptr;
};
