// The calendar part: a frame that shows a month, or part of one, as a grid, a row or a column,
// with its weekday labels, holidays, old-calendar names, moon ages and schedule entries. It keeps
// its settings in five fixed blocks, a background fill and the background picture.
#pragma once

#include "calendar/CalendarBlocks.h"
#include "engine/AttributeRecords.h"
#include "engine/VxRectParts.h"
#include "platform/base/CString.h"

#include <memory>

class CCellImageItem;
class CDC;
class CDIB;
class CFont;
class CPen;
class CStockParamCalenderParts;
class CVxImageItem;
namespace calendar_cells {
struct DayFacts;
}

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
    // the copy gets a picture of its own. The cell pictures are always its own copies. Null when
    // memory runs out.
    CVxCalendarParts* Clone(bool share) const;

    // Gives this part the look of source: transparency, edge blur, the style, style2 and style3
    // blocks, the fill, its picture, the fitting and copies of the cell pictures. The five-week
    // options, the moon-age settings and the frame stay.
    void CopyAttributes(const CVxCalendarParts& source);
    // Takes the lock, the no-print flag, the flags word and the value after it, the angle and
    // the flips of source, and rebuilds the draw points.
    void RestoreFrameState(const CVxCalendarParts& source);

    void ReleaseImageItem();
    void ReleaseImages();
    // Takes item, which nobody else may hold (its use count becomes 1); the item already held
    // changes nothing; null releases the current one.
    void SetImageItem(CVxImageItem* item);
    CVxImageItem* GetImageItem() const { return m_fillImage; }

    // The pictures of the weekday label cells and of the date cells, drawn while their
    // background kind selects a picture. A set keeps a copy of item (the caller keeps its own);
    // the item already held changes nothing; null deletes the current one.
    void SetWeekdayCellImage(const CCellImageItem* item);
    void SetDateCellImage(const CCellImageItem* item);
    void ReleaseWeekdayCellImage();
    void ReleaseDateCellImage();
    CCellImageItem* GetWeekdayCellImage() const { return m_weekdayCellImage.get(); }
    CCellImageItem* GetDateCellImage() const { return m_dateCellImage.get(); }

    void Serialize(CArchive& ar) override;
    bool IsCalendarElement() override { return true; }

    // --- frame operations; a locked part ignores every one of them ---
    void ScaleAbout(CVxEventDefine* env, double sx, double sy, double ax, double ay) override;
    void ResizeByHandle(CVxEventDefine* env, int handle, double dx, double dy) override;
    int RotateBy(double degrees, const DPoint* centre) override;
    // Makes the frame square on its shorter side, keeping the top-left of its bounding box.
    void RestoreStandardRatio() override;
    // data: the new width and height as two doubles.
    void SetNaturalSize(const void* data) override;
    void Flip(CVxEventDefine* env, int horizontal) override;
    void DrawHandleDragFeedback(CVxEventDefine* env, int handle, double dx, double dy) override;
    void DrawRotateFeedback(CVxEventDefine* env, double degrees) override;
    // Face names: the weekday and the date face are reported; substitution replaces every face
    // but the moon age's and answers 1 only when all ten were replaced.
    int GetParam(int id, void* value, int extra) override;
    int SetParam(int id, const void* value, int extra) override;

    // Draws the calendar upright in the bounding box of its unturned frame.
    void Draw(CDC* dc, const PartDrawOptions* options) override;
    // A transparent or blurred calendar is rendered offscreen on white and on black, composed
    // over the device and cached; its texts are then drawn straight on top. Others are drawn
    // straight.
    void DrawTransparent(CDC* dc, int left, int top, int right, int bottom);

    // Always 1; names stay empty and numbers 0 outside the years the tables cover.
    static int GetDayNames(int year, int month, int day, DayNames& names);
    // The paler colour in which the adjacent months' dates are drawn.
    static COLORREF PaleColor(COLORREF colour);

    // --- drawing engine ---
    // Draws the calendar upright into the box in the context's own units. Pass bit 0 draws the
    // backgrounds and lines, bit 1 the texts and pictures. A month the calendar cannot show
    // draws nothing.
    void DrawLayout(CDC* dc, int left, int top, int right, int bottom, int passMask);
    void DrawMonthGrid(CDC* dc, int left, int top, int right, int bottom, int passMask);
    void DrawDayRow(CDC* dc, int left, int top, int right, int bottom, int passMask);
    void DrawDayColumn(CDC* dc, int left, int top, int right, int bottom, int passMask);

    // Text kinds: 1 weekday labels, 2 dates, 3 dates in bold. No font is made for a face that
    // is not installed; text of that kind then keeps the context's font. False then.
    bool CreateItemFont(CDC* dc, CFont& font, int height, int kind) const;
    // align: 0 left, 1 centre, 2 right, 3 justified. A text longer than the box is condensed
    // (through the character width, then the height) and justified with autoSize, else drawn
    // from the start and left to overflow.
    static void DrawFittedText(CDC* dc, const RECT& box, const char* face, COLORREF colour,
                               bool vertical, int align, bool autoSize, const CString& text);
    // The text in a box given per mille of the cell.
    static void DrawItemInBox(CDC* dc, const RECT& cell, const ItemBox& box, const char* face,
                              COLORREF colour, bool vertical, int align, bool autoSize,
                              const CString& text);
    static CString FormatMoonAge(double age, bool kanji, bool space);
    // The phase picture of that resource number, fitted into the box.
    static void DrawMoonMark(CDC* dc, const RECT& box, int resourceId);
    // A schedule entry's illustration (its metafile; nothing for another object or none) fitted
    // into the box.
    static void DrawScheduleMark(CDC* dc, const RECT& box, CObject* mark);
    // The box made smaller on two opposite sides so that it has the picture's aspect.
    static RECT FitPictureBox(const RECT& box, int width, int height);
    static void DrawBitmapTransparent(CDIB& picture, CDC* dc, const RECT& box, bool transparent,
                                      COLORREF transparentColour);
    void DrawBackground(CDC* dc, const RECT& r);
    void FillWeekdayCell(CDC* dc, const RECT& cell, COLORREF colour);
    void FillDateCell(CDC* dc, const RECT& cell, COLORREF colour);
    void DrawSplitLine(CDC* dc, CPen* pen, const RECT& cell, bool extraInset);
    // flags[0] Sunday .. flags[6] Saturday: the weekdays the current schedule marks off in
    // every week of that month.
    void GetWeeklyDaysOff(int flags[7], int month) const;

    CalendarStyleBlock style;
    FillAttr fill;
    // 0 fit to height, 1 fit to width, 2 stretch to the frame, 3 fit both ways.
    std::int32_t fillFit = 3;
    CalendarStyle2Block style2;
    CalendarStyle3Block style3;
    CalendarStyle5Block style5;
    CalendarStyle6Block style6;

private:
    std::unique_ptr<CStockParamCalenderParts> MakeRenderKey() const;
    // The display items of a grid cell: each in its own box, or one under the other below the
    // number when the layout is automatic.
    void DrawGridItems(CDC* dc, const RECT& cell, const calendar_cells::DayFacts& day, int rowH,
                       int dH);
    // The row (along x) and the column (along y) share one walk over the days.
    void DrawDayLine(CDC* dc, const RECT& frame, int passMask, bool alongX);
    // The display items of a day of the row or column, in lanes across the part that holds
    // them.
    void DrawLineItems(CDC* dc, const RECT& part, const calendar_cells::DayFacts& day, int textSize,
                       int anchor, bool alongX);

    CVxImageItem* m_fillImage = nullptr;
    std::unique_ptr<CCellImageItem> m_weekdayCellImage;
    std::unique_ptr<CCellImageItem> m_dateCellImage;
};
