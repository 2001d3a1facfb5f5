/*
 * Draws a sample day cell from back to front: frame, background, edge lines, picture placeholders,
 * the date and then the item texts. DrawCellPreview drives this and works out the date height
 * once, for both the font and the automatic layout. Boxes are kept in per mille of the cell;
 * ScaleBox turns them into pixels and StoreBox turns pixels back. The manual layout reads the
 * calendar's own boxes through TargetBox, while the automatic one stacks rows around the date.
 * Item texts go through DrawFittedSample, which clips them. No state is kept between calls except
 * what lives in the device context, which DrawCellPreview saves first and restores last.
 */
#include "calendar/CalendarCellPreview.h"

#include "calendar/InstalledFaces.h"
#include "calendar/VxCalendarParts.h"
#include "images/CellImageItem.h"
#include "platform/base/CodePage.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CPen.h"

#include <algorithm>

namespace cell_preview {

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
// A font height of 0 would make GDI choose a default size, so tiny cells must not round down that
// far.
constexpr int kMinDateHeight = 2;

// Indexed by Target, so the order must follow that enum. Values are per mille of the cell: in a
// cell 200 pixels wide and 1000 high, the first box covers 20..100 across and 560..630 down.
const ItemBox kDefaultBoxes[kTargetCount] = {
    {100, 560, 500, 630}, {100, 640, 500, 710}, {500, 640, 900, 710},
    {100, 720, 500, 790}, {500, 720, 900, 790}, {100, 800, 900, 870},
    {650, 650, 950, 950}, {100, 880, 900, 960}, {330, 650, 630, 950}};

// The rectangle with both diagonals, the placeholder of a picture.
void DrawPlaceholder(CDC& dc, const RECT& r) {
    CPen pen(PS_DOT, 1, kGrey);
    CPen* oldPen = dc.SelectObject(&pen);
    // The null brush keeps Rectangle from painting over the background that is already there.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&r);
    dc.MoveTo(r.left, r.top);
    // Rectangle leaves out the right and bottom edges of r, so its last drawn pixels are at right
    // - 1 and bottom - 1, where the diagonals aim.
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectObject(oldBrush);
    // The pen is a local object and must be out of the context before it is destroyed.
    dc.SelectObject(oldPen);
}

// Uses whatever pen the caller has selected. The right and bottom lines lie on r.right and
// r.bottom, one pixel beyond what a fill of r covers.
void DrawEdges(CDC& dc, const RECT& r, bool left, bool top, bool right, bool bottom) {
    if (top) {
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right, r.top);
    }
    if (bottom) {
        dc.MoveTo(r.left, r.bottom);
        dc.LineTo(r.right, r.bottom);
    }
    if (left) {
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.left, r.bottom);
    }
    if (right) {
        dc.MoveTo(r.right, r.top);
        dc.LineTo(r.right, r.bottom);
    }
}

// Indexed by item number, so the order must match the kItem constants.
const char* const kSampleTexts[7] = {"祝祭日名", "[旧 暦]", "[六曜]", "二十四節気",
                                     "[雑節]",   "予定",    "月齢"};

// The switches are spread over several style blocks. Any number without a case of its own is
// answered with the moon age switch, so callers must pass valid items.
bool ItemShown(const CVxCalendarParts& c, int item) {
    switch (item) {
    case kItemHolidayName:
        return c.style2.showHolidayName != 0;
    case kItemOldCalendar:
        return c.style.showOldCalendar != 0;
    case kItemRokuyo:
        return c.style.showRokuyo != 0;
    case kItemSolarTerm:
        return c.style.showSolarTerm != 0;
    case kItemZassetsu:
        return c.style3.showZassetsu != 0;
    case kItemSchedule:
        return c.style.showSchedule != 0;
    default:
        return c.style6.showMoonAge != 0;
    }
}

// The moon age keeps its settings in style6, while the other items index the style3 arrays;
// ItemColour and ItemVertical split the same way.
const char* ItemFace(const CVxCalendarParts& c, int item) {
    return item == kItemMoonAge ? c.style6.moonAgeFace : c.style3.itemFaces[item];
}

COLORREF ItemColour(const CVxCalendarParts& c, int item) {
    return item == kItemMoonAge ? c.style6.moonAgeColour : c.style3.itemColours[item];
}

bool ItemVertical(const CVxCalendarParts& c, int item) {
    return (item == kItemMoonAge ? c.style6.moonAgeVertical : c.style3.itemVertical[item]) != 0;
}

// Alignment comes from style6 for every item, the moon age included. The direction is a parameter
// because the automatic layout draws horizontally whatever the item's own setting says.
void DrawItem(CDC& dc, const CVxCalendarParts& c, int item, const RECT& box, bool vertical) {
    const ItemAlign& align = c.style6.itemAlign[item];
    DrawFittedSample(dc, box, ItemFace(c, item), ItemColour(c, item), vertical, align.align,
                     align.autoSize != 0, SJ(kSampleTexts[item]));
}

// The target of an item's text box.
int TargetOfItem(int item) {
    // The schedule mark takes target 6, which pushes the moon age to 7; the other items share
    // their number with their target.
    return item == kItemMoonAge ? kMoonAge : item;
}

// Stacks the shown items in rows below the date, or above it when the date is anchored at the
// bottom. A row normally takes 80 per mille of the cell height. With a cell height of 1000, a top
// date 840 high and four rows, 160 pixels are free but 320 are wanted, so the pitch drops to 40
// and the boxes to 35.
void DrawAutomaticItems(CDC& dc, const CVxCalendarParts& c, const RECT& cell, int dH) {
    const int L = cell.left;
    const int T = cell.top;
    const int B = cell.bottom;
    const int W = cell.right - cell.left;
    const int H = cell.bottom - cell.top;
    const bool holiday = ItemShown(c, kItemHolidayName);
    const bool oldOrRokuyo = ItemShown(c, kItemOldCalendar) || ItemShown(c, kItemRokuyo);
    const bool termOrZassetsu = ItemShown(c, kItemSolarTerm) || ItemShown(c, kItemZassetsu);
    const bool schedule = ItemShown(c, kItemSchedule);
    // Counts rows rather than items: the old calendar and rokuyo share one, as do the solar term
    // and zassetsu.
    const int n = int{holiday} + int{oldOrRokuyo} + int{termOrZassetsu} + int{schedule};
    int pitch = MulDiv(H, 80, 1000);
    int y = 0;
    int free = 0;
    // dateAnchor / 3 is the vertical position of the date: 0 top, 1 middle, otherwise bottom.
    switch (c.style.dateAnchor / 3) {
    case 0:
        // Rows under a top date start at 56 percent of the height, or lower if the date reaches
        // further down.
        y = std::max(T + dH, T + MulDiv(H, 560, 1000));
        free = B - y;
        break;
    case 1:
        y = (T + B) / 2 + dH / 2;
        free = B - y;
        break;
    default:
        free = B - dH - T;
        break;
    }
    if (n > 0 && n * pitch > free) {
        pitch = free / n;
    }
    if (c.style.dateAnchor / 3 >= 2) {
        // Must follow the shrinking above, since the start depends on the final pitch. The last
        // counted row then ends at the top of the date: with B = 1000, dH = 100 and three rows of
        // 80, y is 660.
        y = B - dH - n * pitch;
    }
    // Leaves an eighth of the pitch as a gap between rows.
    const int boxHeight = MulDiv(pitch, 70, 80);
    const int left = L + MulDiv(W, 100, 1000);
    const RECT shortBox{left, 0, L + MulDiv(W, 500, 1000), 0};
    const RECT longBox{left, 0, L + MulDiv(W, 900, 1000), 0};
    // Captures y by reference, so each box takes the current row; y may only be advanced once the
    // row is drawn.
    const auto at = [&](const RECT& base, int shift) {
        return RECT{base.left + shift, y, base.right + shift, y + boxHeight};
    };
    if (holiday) {
        DrawItem(dc, c, kItemHolidayName, at(shortBox, 0), false);
        y += pitch;
    }
    if (oldOrRokuyo) {
        // The second item moves right only if the first is shown; alone, it takes the left place.
        // With W = 200 the left box covers 20..100 and the shifted one 100..180.
        int shift = 0;
        if (ItemShown(c, kItemOldCalendar)) {
            DrawItem(dc, c, kItemOldCalendar, at(shortBox, 0), false);
            shift = MulDiv(W, 400, 1000);
        }
        if (ItemShown(c, kItemRokuyo)) {
            DrawItem(dc, c, kItemRokuyo, at(shortBox, shift), false);
        }
        y += pitch;
    }
    if (termOrZassetsu) {
        int shift = 0;
        if (ItemShown(c, kItemSolarTerm)) {
            DrawItem(dc, c, kItemSolarTerm, at(shortBox, 0), false);
            shift = MulDiv(W, 40, 100);
        }
        if (ItemShown(c, kItemZassetsu)) {
            DrawItem(dc, c, kItemZassetsu, at(shortBox, shift), false);
        }
        y += pitch;
    }
    if (schedule) {
        DrawItem(dc, c, kItemSchedule, at(longBox, 0), false);
        y += pitch;
    }
    if (ItemShown(c, kItemMoonAge)) {
        DrawItem(dc, c, kItemMoonAge, at(longBox, 0), false);
    }
}

// Draws each shown item in its own box and direction, then outlines the boxes in light grey on top
// of the texts.
void DrawManualItems(CDC& dc, const CVxCalendarParts& c, const RECT& cell) {
    for (int item = 0; item < 7; ++item) {
        if (!ItemShown(c, item)) {
            continue;
        }
        const RECT box = GetTargetRect(c, cell, TargetOfItem(item));
        DrawItem(dc, c, item, box, ItemVertical(c, item));
    }
    CPen pen(PS_DOT, 1, kLightGrey);
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    for (int target = 0; target < kTargetCount; ++target) {
        // The two picture targets already have their placeholders from DrawCellPreview.
        if (target == kScheduleMark || target == kMoonImage || !IsTargetActive(c, target)) {
            continue;
        }
        const RECT r = GetTargetRect(c, cell, target);
        dc.Rectangle(&r);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

} // namespace

// The pointer leads into the calendar itself, so writing through it changes the stored box, and it
// is valid only as long as the calendar is.
ItemBox* TargetBox(CVxCalendarParts& c, int target) {
    switch (target) {
    case kHolidayName:
        return &c.style2.holidayNameBox;
    case kOldCalendar:
        return &c.style2.oldCalendarBox;
    case kRokuyo:
        return &c.style2.rokuyoBox;
    case kSolarTerm:
        return &c.style2.solarTermBox;
    case kZassetsu:
        return &c.style3.zassetsuBox;
    case kScheduleText:
        return &c.style2.scheduleTextBox;
    case kScheduleMark:
        return &c.style3.scheduleMarkBox;
    case kMoonAge:
        return &c.style6.moonAgeBox;
    case kMoonImage:
        return &c.style6.moonImageBox;
    default:
        return nullptr;
    }
}

ItemBox DefaultTargetBox(int target) {
    // An unknown target gets the whole cell, the same fallback GetTargetRect uses.
    return target >= 0 && target < kTargetCount ? kDefaultBoxes[target] : ItemBox{0, 0, 1000, 1000};
}

// The first five targets can be passed on as item numbers. The schedule text and mark follow one
// switch, while the moon picture needs both its own switch and that of the moon age.
bool IsTargetActive(const CVxCalendarParts& c, int target) {
    switch (target) {
    case kHolidayName:
    case kOldCalendar:
    case kRokuyo:
    case kSolarTerm:
    case kZassetsu:
        return ItemShown(c, target);
    case kScheduleText:
    case kScheduleMark:
        return ItemShown(c, kItemSchedule);
    case kMoonAge:
        return ItemShown(c, kItemMoonAge);
    case kMoonImage:
        return ItemShown(c, kItemMoonAge) && c.style6.showMoonImage != 0;
    default:
        return false;
    }
}

// Each edge is scaled by itself from the cell's corner, so boxes that share a per-mille edge also
// meet on the same pixel. In a cell from 30 to 230, a box of 100..500 becomes 50..130.
RECT ScaleBox(const RECT& cell, const ItemBox& box) {
    const int w = cell.right - cell.left;
    const int h = cell.bottom - cell.top;
    return RECT{cell.left + MulDiv(w, box.left, 1000), cell.top + MulDiv(h, box.top, 1000),
                cell.left + MulDiv(w, box.right, 1000), cell.top + MulDiv(h, box.bottom, 1000)};
}

RECT GetTargetRect(const CVxCalendarParts& calendar, const RECT& cell, int target) {
    // The cast only lets the const calendar use the same lookup; the box is read and not changed.
    const ItemBox* box = TargetBox(const_cast<CVxCalendarParts&>(calendar), target);
    return ScaleBox(cell, box != nullptr ? *box : ItemBox{0, 0, 1000, 1000});
}

// The inverse of ScaleBox. The corners may come in either order: in a cell from 30 to 230, a
// rectangle drawn from 130 back to 50 is stored as 100..500. Width and height are divisors, so the
// cell must not be empty.
ItemBox StoreBox(const RECT& cell, const RECT& r) {
    const int w = cell.right - cell.left;
    const int h = cell.bottom - cell.top;
    return ItemBox{MulDiv(1000, std::min(r.left, r.right) - cell.left, w),
                   MulDiv(1000, std::min(r.top, r.bottom) - cell.top, h),
                   MulDiv(1000, std::max(r.left, r.right) - cell.left, w),
                   MulDiv(1000, std::max(r.top, r.bottom) - cell.top, h)};
}

// The area needs more than twice the inset, 60 pixels, in each direction for the cell to have any
// size.
RECT SampleCell(const RECT& area) {
    return RECT{area.left + kCellInset, area.top + kCellInset, area.right - kCellInset,
                area.bottom - kCellInset};
}

// Placements 1, 6 and 7 are those whose background DrawCellPreview shrinks by a twelfth on each
// side, which leaves 10/12. For a smaller side of 120 the results are 100 for these, 120 for 8 and
// 9, and 110 for the rest.
int ReferenceSize(int width, int height, int datePlacement) {
    const int m = std::min(width, height);
    switch (datePlacement) {
    case 1:
    case 6:
    case 7:
        return m * 10 / 12;
    case 8:
    case 9:
        return m;
    default:
        return m * 11 / 12;
    }
}

// Two scales meet here: settings below 100 count elevenths from 0, those from 100 up run to 200.
// With a reference of 110, setting 4 gives 5 * 110 / 11 = 50, and so does 140 with 50 * 110 / 110.
// Settings 10 and 200 both give the full reference.
int DateHeight(int dateSize, int reference) {
    const int height =
        dateSize < 100 ? (dateSize + 1) * reference / 11 : (dateSize - 90) * reference / 110;
    return std::max(height, kMinDateHeight);
}

void DrawFittedSample(CDC& dc, const RECT& box, const char* face, COLORREF colour, bool vertical,
                      int align, bool autoSize, const CString& text) {
    if (text.IsEmpty()) {
        return;
    }
    // The clip can only be narrowed by IntersectClipRect, so the saved state is what brings the
    // former clip region back for the next item.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&box);
    CVxCalendarParts::DrawFittedText(&dc, box, face, colour, vertical, align, autoSize, text);
    dc.RestoreDC(saved);
}

void DrawItemSample(CDC& dc, const RECT& cell, const ItemBox& box, const char* face,
                    COLORREF colour, bool vertical, int align, bool autoSize, const CString& text) {
    DrawFittedSample(dc, ScaleBox(cell, box), face, colour, vertical, align, autoSize, text);
}

// Kind 0 leaves the cell unpainted, and so does kind 5 when the calendar has no picture to give.
void FillPreviewDateCell(CDC& dc, const CVxCalendarParts& c, const RECT& rect) {
    switch (c.style.dateBackKind) {
    case 0:
        return;
    case 5:
        if (CCellImageItem* image = c.GetDateCellImage()) {
            image->Draw(&dc, rect);
        }
        return;
    default:
        // The two-colour kinds show their first colour in the sample.
        dc.FillSolidRect(&rect, c.style.dateBackColour1);
        return;
    }
}

void DrawCellPreview(CDC& dc, const CVxCalendarParts& c, const RECT& area) {
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    const RECT cell = SampleCell(area);
    const int L = cell.left;
    const int T = cell.top;
    const int R = cell.right;
    const int B = cell.bottom;
    const int W = R - L;
    const int H = B - T;
    {
        // This pen dies at the end of the block, long before RestoreDC, so it has to be deselected
        // here by hand.
        CPen frame(PS_SOLID, 1, kGrey);
        CPen* old = dc.SelectObject(&frame);
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&cell);
        dc.SelectObject(oldBrush);
        dc.SelectObject(old);
    }
    const int placement = c.style.datePlacement;
    const int m = ReferenceSize(W, H, placement);
    CPen linePen(PS_SOLID, c.style.dateLineWidth, c.style.dateLineColour);
    CPen* oldPen = dc.SelectObject(&linePen);
    // A twelfth is taken off each side, matching the 10/12 in ReferenceSize.
    const RECT shrunk{L + W / 12, T + H / 12, R - W / 12, B - H / 12};
    switch (placement) {
    case 0:
        FillPreviewDateCell(dc, c, cell);
        break;
    case 1:
        FillPreviewDateCell(dc, c, shrunk);
        break;
    case 2:
        FillPreviewDateCell(dc, c, cell);
        DrawEdges(dc, cell, false, true, false, true);
        break;
    case 3:
        FillPreviewDateCell(dc, c, cell);
        DrawEdges(dc, cell, true, false, true, false);
        break;
    case 4:
        FillPreviewDateCell(dc, c, cell);
        DrawEdges(dc, cell, false, true, false, false);
        break;
    case 5:
        FillPreviewDateCell(dc, c, cell);
        DrawEdges(dc, cell, true, true, true, true);
        break;
    case 6:
        FillPreviewDateCell(dc, c, shrunk);
        DrawEdges(dc, shrunk, true, true, true, true);
        break;
    case 7:
        FillPreviewDateCell(dc, c, shrunk);
        DrawEdges(dc, shrunk, false, false, true, true);
        break;
    // Other placements, 8 and 9 among them, get neither a background nor lines.
    default:
        break;
    }
    dc.SelectObject(oldPen);
    const bool automatic = c.style2.autoLayout != 0;
    // Placeholders come before the date and the items so that texts stay readable on top of them.
    // The automatic layout ignores the stored boxes and uses the default ones.
    if (c.style.showSchedule != 0) {
        DrawPlaceholder(dc, ScaleBox(cell, automatic ? DefaultTargetBox(kScheduleMark)
                                                     : c.style3.scheduleMarkBox));
    }
    if (c.style6.showMoonAge != 0 && c.style6.showMoonImage != 0) {
        DrawPlaceholder(
            dc, ScaleBox(cell, automatic ? DefaultTargetBox(kMoonImage) : c.style6.moonImageBox));
    }
    const int dH = DateHeight(c.style.dateSize, m);
    CFont font;
    const InstalledFace installed = FindInstalledFace(dc, c.style.dateFace);
    // The negative height asks GDI for the character height without internal leading, so dH
    // measures the glyphs rather than the line.
    font.CreateFont(-dH, 0, 0, 0, c.style.dateBold ? FW_BOLD : FW_NORMAL,
                    c.style.dateItalic ? 1 : 0, c.style.dateUnderline ? 1 : 0, 0, installed.charSet,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                    installed.pitchAndFamily, c.style.dateFace);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextCharacterExtra(0);
    dc.SetTextColor(c.style.dateColour);
    RECT dateBox{L + W / 10, T + H / 10, R - W / 10, B - H / 10};
    constexpr UINT kVertical[3] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    constexpr UINT kHorizontal[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // The anchor indexes two tables of three, so an out-of-range setting must be limited first.
    // Anchor 5 gives 5 / 3 = 1, centred vertically, and 5 % 3 = 2, right.
    const int anchor = std::clamp(static_cast<int>(c.style.dateAnchor), 0, 8);
    dc.DrawText(CString("15"), &dateBox,
                DT_SINGLELINE | DT_NOCLIP | kVertical[anchor / 3] | kHorizontal[anchor % 3]);
    dc.SelectObject(oldFont);
    if (automatic) {
        DrawAutomaticItems(dc, c, cell, dH);
    } else {
        DrawManualItems(dc, c, cell);
    }
    dc.RestoreDC(saved);
}

} // namespace cell_preview
