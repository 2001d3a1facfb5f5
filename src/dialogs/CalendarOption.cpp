/*
 * Edits how seven day-cell items look in the working calendar, and lets the user drag their boxes
 * about in a preview cell. OnInitDialog copies the calendar's values into members and controls;
 * after that the handlers write each change straight into Working() and ask for a repaint. Preview
 * mouse messages arrive through PaneMouse and run a press, move, release cycle that keeps its
 * state in m_target, m_targetRect, m_drag and m_handle. The selection outline is drawn by
 * inversion, so it has to be erased while its old position is still known. Dragging needs the grid
 * layout with automatic layout off, which Manual tests.
 */
#include "dialogs/CalendarOption.h"

#include "calendar/CalendarCellPreview.h"
#include "calendar/VxCalendarParts.h"
#include "controls/PageFunctions.h"
#include "dialogs/CalendarSheet.h"
#include "platform/base/CodePage.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CPen.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/UiDefs.h"
#include "resources/CalendarSheetTemplates.h"
#include "resources/SheetViewResources.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

// The map below also routes the alignment buttons and vertical switches to OnShow, which sorts
// them by id and passes them on. A new button inside those id ranges therefore arrives there too.
IMPLEMENT_DYNAMIC(CCalendarOption, CCalendarPage)

BEGIN_MESSAGE_MAP(CCalendarOption, CCalendarPage)
ON_BN_CLICKED(IDC_OPTION_AUTO_LAYOUT, OnAutoLayout)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION_ITEM_FIRST, IDC_OPTION_ITEM_LAST, OnItem)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION_ALIGN_LEFT, IDC_OPTION_ALIGN_JUSTIFY, OnShow)
ON_BN_CLICKED(IDC_OPTION_AUTO_SIZE, OnAlign)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTION_FACE_FIRST, IDC_OPTION_FACE_LAST, OnFace)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION_COLOUR_FIRST, IDC_OPTION_COLOUR_FIRST + 5, OnColour)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION_MOON_COLOUR, IDC_OPTION_MOON_COLOUR, OnColour)
ON_CONTROL_RANGE(BN_CLICKED, 1011, 1032, OnShow)
ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION_VERTICAL_HOLIDAY, IDC_OPTION_VERTICAL_HOLIDAY, OnShow)
END_MESSAGE_MAP()

namespace {

using namespace cell_preview;

// This table and the ones after it share one item order, so an index found in one is valid in the
// others and in m_show, m_vertical and m_faces. A new item needs an entry at the same position in
// each.
constexpr int kShowIds[CCalendarOption::kItems] = {
    IDC_OPTION_SHOW_HOLIDAY, IDC_OPTION_SHOW_OLD,      IDC_OPTION_SHOW_ROKUYO,
    IDC_OPTION_SHOW_SOLAR,   IDC_OPTION_SHOW_ZASSETSU, IDC_OPTION_SHOW_SCHEDULE,
    IDC_OPTION_SHOW_MOON};
constexpr int kVerticalIds[CCalendarOption::kItems] = {
    IDC_OPTION_VERTICAL_HOLIDAY, IDC_OPTION_VERTICAL_OLD,      IDC_OPTION_VERTICAL_ROKUYO,
    IDC_OPTION_VERTICAL_SOLAR,   IDC_OPTION_VERTICAL_ZASSETSU, IDC_OPTION_VERTICAL_SCHEDULE,
    IDC_OPTION_VERTICAL_MOON};
// The moon colour button lies outside the consecutive run of the first six, so OnColour looks the
// id up here instead of subtracting the first id.
constexpr int kColourIds[CCalendarOption::kItems] = {
    IDC_OPTION_COLOUR_FIRST,     IDC_OPTION_COLOUR_FIRST + 1, IDC_OPTION_COLOUR_FIRST + 2,
    IDC_OPTION_COLOUR_FIRST + 3, IDC_OPTION_COLOUR_FIRST + 4, IDC_OPTION_COLOUR_FIRST + 5,
    IDC_OPTION_MOON_COLOUR};
constexpr const char* kAlignTitles[CCalendarOption::kItems] = {
    "祝祭日名の配置", "旧暦の配置", "六曜の配置", "二十四節気の配置",
    "雑節の配置",     "予定の配置", "月齢の配置"};
// The box of each item's text, the target its vertical switch turns.
constexpr int kTextTargets[CCalendarOption::kItems] = {
    kHolidayName, kOldCalendar, kRokuyo, kSolarTerm, kZassetsu, kScheduleText, kMoonAge};
constexpr int kFaceDropWidth = 260;
constexpr int kFaceItemHeight = 24;

// Turns a control id into an item number. The -1 for an id not in the table is also how OnShow
// tells the groups of controls apart.
int IndexOf(const int (&ids)[CCalendarOption::kItems], int id) {
    for (int i = 0; i < CCalendarOption::kItems; ++i) {
        if (ids[i] == id) {
            return i;
        }
    }
    return -1;
}

// The flags are spread over several style records; returning a reference lets OnInitDialog read
// and OnShow write through the same switch. A number without a case of its own lands on the moon
// age flag.
std::int32_t& ShowField(CVxCalendarParts& c, int item) {
    switch (item) {
    case kItemHolidayName:
        return c.style2.showHolidayName;
    case kItemOldCalendar:
        return c.style.showOldCalendar;
    case kItemRokuyo:
        return c.style.showRokuyo;
    case kItemSolarTerm:
        return c.style.showSolarTerm;
    case kItemZassetsu:
        return c.style3.showZassetsu;
    case kItemSchedule:
        return c.style.showSchedule;
    default:
        return c.style6.showMoonAge;
    }
}

// Moon age keeps its settings in style6, while the other items use their item number as an index
// into the style3 arrays. The face and colour helpers below split the same way.
std::int32_t& VerticalField(CVxCalendarParts& c, int item) {
    return item == kItemMoonAge ? c.style6.moonAgeVertical : c.style3.itemVertical[item];
}

char* FaceField(CVxCalendarParts& c, int item) {
    return item == kItemMoonAge ? c.style6.moonAgeFace : c.style3.itemFaces[item];
}

COLORREF& ColourField(CVxCalendarParts& c, int item) {
    return item == kItemMoonAge ? c.style6.moonAgeColour : c.style3.itemColours[item];
}

// Whether switching the item off drops a selected target.
bool TargetOfShownItem(int item, int target) {
    // Schedule and moon age each own two targets, a text and a mark or image. The default case
    // relies on the other items having the same number as their target.
    switch (item) {
    case kItemSchedule:
        return target == kScheduleText || target == kScheduleMark;
    case kItemMoonAge:
        return target == kMoonAge || target == kMoonImage;
    default:
        return target == item;
    }
}

// An id with no control on the page is skipped, so callers can loop over ids without checking.
void Show(CWnd& page, int id, bool show) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void Enable(CWnd& page, int id, bool enable) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->EnableWindow(enable ? TRUE : FALSE);
    }
}

} // namespace

// The comma expression registers the templates before the base constructor receives the dialog id.
// The constructor body would be too late, since the base is built first.
CCalendarOption::CCalendarOption()
    : CCalendarPage((RegisterCalendarSheetTemplates(), IDD_CALENDAR_OPTION)) {}

// Handles run clockwise from the top left: even numbers are corners, odd numbers are edge middles.
// For a rectangle 10,20 to 110,60, handle 3 is centred on (110,40). DraggedRect, SquareOffset and
// the cursor choice depend on this numbering.
CRect CCalendarOption::GetTargetHandleRect(const CRect& r, int handle) {
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    const CPoint centres[8] = {{r.left, r.top},    {midX, r.top},       {r.right, r.top},
                               {r.right, midY},    {r.right, r.bottom}, {midX, r.bottom},
                               {r.left, r.bottom}, {r.left, midY}};
    CRect square;
    MakeHandleRect(square, centres[std::clamp(handle, 0, 7)]);
    return square;
}

// Works out the rectangle without touching any state; a mode other than move or resize returns it
// unchanged. A side may be dragged past its opposite: left 10, right 50, handle 3 and an x offset
// of -60 give right -10, so callers normalize the result before using it as an area.
CRect CCalendarOption::DraggedRect(const CRect& rect, int mode, int handle, CPoint offset) {
    CRect r = rect;
    if (mode == kMove) {
        r.OffsetRect(offset);
        return r;
    }
    if (mode != kResize) {
        return r;
    }
    // A corner handle appears in two of these tests and moves two sides; an edge handle appears in
    // one, so the other axis of the offset is ignored.
    const bool left = handle == 0 || handle == 6 || handle == 7;
    const bool top = handle == 0 || handle == 1 || handle == 2;
    const bool right = handle == 2 || handle == 3 || handle == 4;
    const bool bottom = handle == 4 || handle == 5 || handle == 6;
    if (left) {
        r.left += offset.x;
    }
    if (right) {
        r.right += offset.x;
    }
    if (top) {
        r.top += offset.y;
    }
    if (bottom) {
        r.bottom += offset.y;
    }
    return r;
}

// Makes a corner drag change width and height by the same amount, so a square stays square. At
// handle 4, (12,7) becomes (7,7). Edge handles return false and leave the offset alone.
bool CCalendarOption::SquareOffset(int handle, CPoint& offset) {
    if (handle == 0 || handle == 4) {
        const int k = std::min(offset.x, offset.y);
        offset = CPoint(k, k);
        return true;
    }
    if (handle == 2 || handle == 6) {
        // At these two corners x and y grow in opposite directions, so y is negated for the
        // comparison and again in the result: (12,-7) becomes (7,-7), which adds 7 to both sides.
        const int k = std::min(offset.x, -offset.y);
        offset = CPoint(k, -k);
        return true;
    }
    return false;
}

// Turns the box about its fixed top left corner. Left 10, top 20, right 110, bottom 50 becomes
// right 40, bottom 120. Applying it twice gives the first box back.
void CCalendarOption::SwapBoxSides(ItemBox& box) {
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    box.right = box.left + height;
    box.bottom = box.top + width;
}

// Fonts and colours are not exchanged here; OnFace and OnColour carry those. Because
// UpdateData(FALSE) writes all these members back, they must be current before it is called.
void CCalendarOption::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < kItems; ++i) {
        DDX_Check(pDX, kShowIds[i], m_show[i]);
        DDX_Check(pDX, kVerticalIds[i], m_vertical[i]);
    }
    DDX_Check(pDX, IDC_OPTION_MOON_IMAGE, m_moonImage);
    DDX_Check(pDX, IDC_OPTION_AUTO_LAYOUT, m_autoLayout);
    DDX_Check(pDX, IDC_OPTION_KANJI, m_kanji);
    DDX_Radio(pDX, IDC_OPTION_ITEM_FIRST, m_item);
    DDX_Radio(pDX, IDC_OPTION_ALIGN_LEFT, m_align);
    DDX_Check(pDX, IDC_OPTION_AUTO_SIZE, m_autoSize);
}

// The members are filled first, then the enabled states that depend on them are set, and
// UpdateData(FALSE) comes after both to show the values.
BOOL CCalendarOption::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    RegisterSheetViewResources();
    CVxCalendarParts& w = *Working();
    for (int i = 0; i < kItems; ++i) {
        CFontComboBox& combo = m_faces[i];
        combo.SubclassDlgItem(IDC_OPTION_FACE_FIRST + i, this);
        combo.SetDroppedWidth(kFaceDropWidth);
        combo.m_nItemHeight = kFaceItemHeight;
        {
            // The inner block releases the device context as soon as the fonts have been loaded.
            CClientDC dc(this);
            combo.ReloadFonts(&dc);
        }
        const char* face = FaceField(w, i);
        // The stored face is a fixed-size buffer, so the length is bounded in case it has no
        // terminating zero.
        const CString current(face, static_cast<int>(strnlen(face, sizeof(CalendarFace))));
        combo.FillFontList(&current, CFontComboBox::kJapaneseFirst, nullptr);
        combo.SetCurSel(combo.FindFont(current));
        m_colours[i].SubclassDlgItem(kColourIds[i], this);
        m_colours[i].m_color = ColourField(w, i);
        m_show[i] = ShowField(w, i);
        m_vertical[i] = VerticalField(w, i);
    }
    m_autoLayout = w.style2.autoLayout;
    m_moonImage = w.style6.showMoonImage;
    m_kanji = w.style6.kanjiDigitsVertical;
    m_item = 0;
    m_align = w.style6.itemAlign[0].align;
    m_autoSize = w.style6.itemAlign[0].autoSize;
    SetDlgItemText(IDC_OPTION_ALIGN_GROUP, SJ(kAlignTitles[0]));
    UpdateOptionControls();
    UpdateMoonControls();
    UpdateKanjiControl();
    UpdateData(FALSE);
    AttachPreview();
    m_area = PreviewArea();
    return TRUE;
}

BOOL CCalendarOption::OnSetActive() {
    // The layout may have changed on the format page.
    UpdateOptionControls();
    return CPropertyPage::OnSetActive();
}

// Gates dragging and the handle cursors: boxes count only in the grid layout, and only when they
// are not placed automatically.
bool CCalendarOption::Manual() const {
    const CVxCalendarParts* w = Working();
    return w != nullptr && w->style.layoutKind == 0 && w->style2.autoLayout == 0;
}

RECT CCalendarOption::Cell() const {
    return SampleCell(m_area);
}

// Reads the working calendar and not the members, so a handler must store its change before
// calling this. The display switches stay visible in every layout; position, alignment and
// vertical controls belong to the grid.
void CCalendarOption::UpdateOptionControls() {
    const CVxCalendarParts& w = *Working();
    const bool grid = w.style.layoutKind == 0;
    for (const int id : {IDC_OPTION_POSITION_GROUP, IDC_OPTION_AUTO_LAYOUT, IDC_OPTION_ALIGN_GROUP,
                         IDC_OPTION_ALIGN_LEFT, IDC_OPTION_ALIGN_CENTRE, IDC_OPTION_ALIGN_RIGHT,
                         IDC_OPTION_ALIGN_JUSTIFY, IDC_OPTION_AUTO_SIZE}) {
        Show(*this, id, grid);
    }
    for (int i = 0; i < kItems; ++i) {
        Show(*this, kVerticalIds[i], grid);
        Enable(*this, kVerticalIds[i], w.style2.autoLayout == 0);
        Show(*this, IDC_OPTION_ITEM_FIRST + i, grid);
    }
    // The kanji-digit switch is never offered; the calendar keeps its stored value.
    Show(*this, IDC_OPTION_KANJI, false);
}

void CCalendarOption::UpdateMoonControls() {
    Enable(*this, IDC_OPTION_MOON_IMAGE, m_show[kItemMoonAge] != 0);
}

// Uses the members, so they must already match the check boxes.
void CCalendarOption::UpdateKanjiControl() {
    Enable(*this, IDC_OPTION_KANJI, m_autoLayout == 0 && m_vertical[kItemMoonAge] != 0);
}

// The outline goes first: DrawFeedback returns at once when m_target is negative, so clearing the
// target earlier would leave the outline on the screen.
void CCalendarOption::DropSelection() {
    if (m_feedbackShown) {
        DrawFeedback(nullptr);
    }
    m_mouse.End();
    m_target = -1;
    m_drag = kNoDrag;
    m_handle = -1;
}

void CCalendarOption::OnShow(UINT id) {
    if (Hidden()) {
        return;
    }
    const int nId = static_cast<int>(id);
    // Vertical and alignment ids are handed on before UpdateData, since their handlers read the
    // controls themselves.
    const int vertical = IndexOf(kVerticalIds, nId);
    if (vertical >= 0) {
        OnVertical(id);
        return;
    }
    if (nId >= IDC_OPTION_ALIGN_LEFT && nId <= IDC_OPTION_ALIGN_JUSTIFY) {
        OnAlign();
        return;
    }
    CVxCalendarParts& w = *Working();
    UpdateData(TRUE);
    if (nId == IDC_OPTION_MOON_IMAGE) {
        // The moon image depends on moon age being shown, so its switch has no effect on the
        // calendar while that is off.
        if (m_show[kItemMoonAge] == 0) {
            return;
        }
        w.style6.showMoonImage = m_moonImage;
        if (m_moonImage == 0 && m_target == kMoonImage) {
            DropSelection();
        }
        InvalidatePreview();
        Notify();
        return;
    }
    const int item = IndexOf(kShowIds, nId);
    if (item < 0) {
        return;
    }
    ShowField(w, item) = m_show[item];
    // An item that is no longer shown must not stay selected, or its outline would remain over an
    // empty place.
    if (m_show[item] == 0 && m_target >= 0 && TargetOfShownItem(item, m_target)) {
        DropSelection();
    }
    if (item == kItemMoonAge) {
        UpdateMoonControls();
    }
    InvalidatePreview();
    Notify();
}

void CCalendarOption::OnVertical(UINT id) {
    const int item = IndexOf(kVerticalIds, static_cast<int>(id));
    if (item < 0 || Hidden()) {
        return;
    }
    UpdateData(TRUE);
    CVxCalendarParts& w = *Working();
    // A repeated notice without a change must stop here, because the swap below would turn the box
    // back while the switch stays as it was.
    if (VerticalField(w, item) == m_vertical[item]) {
        return;
    }
    VerticalField(w, item) = m_vertical[item];
    SwapBoxSides(*TargetBox(w, kTextTargets[item]));
    Notify();
    if (item == kItemMoonAge) {
        UpdateKanjiControl();
    }
    // The box has just changed shape, so the cached rectangle is read again to keep outline and
    // handles on it, whichever item is selected.
    if (m_target >= 0) {
        m_targetRect = GetTargetRect(w, Cell(), m_target);
    }
    InvalidatePreview();
}

void CCalendarOption::OnFace(UINT id) {
    const int item = static_cast<int>(id) - IDC_OPTION_FACE_FIRST;
    if (Hidden() || item < 0 || item >= kItems) {
        return;
    }
    const char* name = m_faces[item].GetFontName(m_faces[item].GetCurSel());
    if (name == nullptr) {
        return;
    }
    char* face = FaceField(*Working(), item);
    // Clearing the whole buffer and copying one byte less than its size keeps the name terminated,
    // even when it is cut short.
    std::memset(face, 0, sizeof(CalendarFace));
    std::strncpy(face, name, sizeof(CalendarFace) - 1);
    InvalidatePreview();
    Notify();
}

void CCalendarOption::OnColour(UINT id) {
    const int item = IndexOf(kColourIds, static_cast<int>(id));
    if (item < 0) {
        return;
    }
    COLORREF& field = ColourField(*Working(), item);
    // The picker works on a copy, so the calendar keeps its colour unless PickColour reports a
    // choice.
    COLORREF colour = field;
    if (PickColour(m_colours[item], colour)) {
        field = colour;
        InvalidatePreview();
    }
}

void CCalendarOption::ShowItemAlignment() {
    const ItemAlign& align = Working()->style6.itemAlign[m_item];
    m_align = align.align;
    m_autoSize = align.autoSize;
    SetDlgItemText(IDC_OPTION_ALIGN_GROUP,
                   SJ(m_item >= 0 && m_item < kItems ? kAlignTitles[m_item] : "配置"));
    UpdateData(FALSE);
}

// Selecting an item changes nothing in the calendar; it only decides which item's alignment the
// controls show and OnAlign will write.
void CCalendarOption::OnItem(UINT id) {
    if (Hidden()) {
        return;
    }
    m_item = std::clamp(static_cast<int>(id) - IDC_OPTION_ITEM_FIRST, 0, kItems - 1);
    ShowItemAlignment();
}

void CCalendarOption::OnAlign() {
    if (Hidden()) {
        return;
    }
    UpdateData(TRUE);
    // DDX_Radio gives -1 when no button in the group is checked; the clamp turns that into item 0.
    ItemAlign& align = Working()->style6.itemAlign[std::clamp(m_item, 0, kItems - 1)];
    // Compared before the values are stored, so that Notify runs only for a real change while the
    // preview is repainted either way.
    const bool changed = align.align != m_align || align.autoSize != m_autoSize;
    align.align = m_align;
    align.autoSize = m_autoSize;
    InvalidatePreview();
    if (changed) {
        Notify();
    }
}

void CCalendarOption::OnAutoLayout() {
    if (Hidden()) {
        return;
    }
    UpdateData(TRUE);
    CVxCalendarParts& w = *Working();
    // Any real change of this switch sets every item back to horizontal. Turning automatic layout
    // off also gives every target its default box, so positions dragged earlier do not survive
    // switching it on and off again.
    if (m_autoLayout != w.style2.autoLayout) {
        w.style2.autoLayout = m_autoLayout;
        for (int i = 0; i < kItems; ++i) {
            VerticalField(w, i) = 0;
            m_vertical[i] = 0;
        }
        if (m_autoLayout == 0) {
            // The selection is dropped before the boxes are replaced, while the outline's old
            // rectangle still matches what is on the screen.
            DropSelection();
            for (int target = 0; target < kTargetCount; ++target) {
                *TargetBox(w, target) = DefaultTargetBox(target);
            }
        }
        UpdateData(FALSE);
        InvalidatePreview();
        UpdateOptionControls();
        Notify();
    }
    UpdateKanjiControl();
}

// m_targetRect stays as it was at the press, and the offset is the whole distance since then, so
// small moves cannot add up to an error. From (100,80) to (112,75) the offset is (12,-5).
CRect CCalendarOption::FeedbackRect() const {
    const CPoint offset(m_current.x - m_start.x, m_current.y - m_start.y);
    return DraggedRect(m_targetRect, m_drag, m_handle, offset);
}

// Toggles the outline: drawing it a second time at the same place restores the pixels, and
// m_feedbackShown records which state holds. A null argument draws straight on the preview;
// PaintPreview passes its own context.
void CCalendarOption::DrawFeedback(CDC* paintDC) {
    if (m_target < 0) {
        return;
    }
    CClientDC client(&m_preview);
    if (paintDC == nullptr) {
        m_preview.PrepareDC(client);
    }
    CDC& dc = paintDC != nullptr ? *paintDC : client;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&m_area);
    // XOR with a white pen inverts what lies beneath, as InvertRect does for the handles, which is
    // what makes erasing by redrawing work.
    dc.SetROP2(R2_XORPEN);
    CPen pen(PS_DOT, 1, RGB(255, 255, 255));
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    CRect r = FeedbackRect();
    // A resize may have crossed the sides over, so they are put in order before the outline and
    // handles are placed.
    r.NormalizeRect();
    dc.Rectangle(&r);
    for (int handle = 0; handle < 8; ++handle) {
        const CRect square = GetTargetHandleRect(r, handle);
        dc.InvertRect(&square);
    }
    // Restoring the context also deselects the pen before its destructor deletes it.
    dc.RestoreDC(saved);
    m_feedbackShown = !m_feedbackShown;
}

void CCalendarOption::PaneMouse(int /*id*/, UINT message, CPoint point) {
    if (message == WM_LBUTTONDOWN) {
        MouseDown(point);
    } else if (message == WM_MOUSEMOVE) {
        MouseMove(point);
    } else if (message == WM_LBUTTONUP) {
        MouseUp();
    }
}

void CCalendarOption::PaneLostMouse(int /*id*/) {
    if (m_mouse.Taken()) {
        GiveUpDrag();
    }
}

// The calendar is written only on release, so cancelling needs no undo there: the outline is
// erased at the dragged place and drawn again at m_targetRect.
void CCalendarOption::GiveUpDrag() {
    // A pane already gone has nothing left to draw on.
    const bool drawn = m_preview.GetSafeHwnd() != nullptr;
    if (drawn && m_feedbackShown) {
        DrawFeedback(nullptr);
    }
    m_drag = kNoDrag;
    m_handle = -1;
    m_current = m_start;
    m_cursor = nullptr;
    if (drawn) {
        DrawFeedback(nullptr);
    }
}

HCURSOR CCalendarOption::PaneCursor(int /*id*/) {
    return m_cursor;
}

void CCalendarOption::MouseDown(CPoint point) {
    if (!Manual() || !m_area.PtInRect(point)) {
        return;
    }
    // Handles are tested before boxes because half of each square lies outside the rectangle. The
    // visible outline needs no redraw here, as the offset starts at zero.
    if (m_target >= 0) {
        for (int handle = 0; handle < 8; ++handle) {
            if (GetTargetHandleRect(m_targetRect, handle).PtInRect(point)) {
                m_drag = kResize;
                m_handle = handle;
                m_start = point;
                m_current = point;
                m_mouse.Begin(m_preview);
                m_cursor = LoadHandleCursor(handle + 1);
                SetCursor(m_cursor);
                return;
            }
        }
    }
    if (m_feedbackShown) {
        DrawFeedback(nullptr);
    }
    const CVxCalendarParts& w = *Working();
    const RECT cell = Cell();
    int hit = -1;
    // The selected target wins where boxes overlap, so it can be dragged again even if another one
    // covers it. Otherwise the lowest numbered active target under the pointer is taken.
    if (m_target >= 0 && m_targetRect.PtInRect(point)) {
        hit = m_target;
    }
    for (int target = 0; hit < 0 && target < kTargetCount; ++target) {
        if (IsTargetActive(w, target) && CRect(GetTargetRect(w, cell, target)).PtInRect(point)) {
            hit = target;
        }
    }
    // A press on an empty spot clears the selection; its outline was already erased above.
    if (hit < 0) {
        m_target = -1;
        m_drag = kNoDrag;
        m_handle = -1;
        return;
    }
    m_target = hit;
    m_targetRect = GetTargetRect(w, cell, hit);
    m_drag = kMove;
    m_handle = -1;
    m_start = point;
    m_current = point;
    DrawFeedback(nullptr);
    m_mouse.Begin(m_preview);
    m_cursor = AfxLoadCursor(IDC_VX_LABEL_MOVE);
    SetCursor(m_cursor);
}

void CCalendarOption::MouseMove(CPoint point) {
    // Without a drag the move only picks the cursor: a resize cursor over a handle of the selected
    // target, otherwise the arrow.
    if (m_drag == kNoDrag) {
        m_cursor = nullptr;
        if (m_target >= 0 && Manual()) {
            for (int handle = 0; handle < 8; ++handle) {
                if (GetTargetHandleRect(m_targetRect, handle).PtInRect(point)) {
                    m_cursor = LoadHandleCursor(handle + 1);
                    break;
                }
            }
        }
        SetCursor(m_cursor != nullptr ? m_cursor : LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    // Positions outside the area are ignored, so the outline stays at the last one inside, and a
    // release out there stores that place.
    if (!m_area.PtInRect(point)) {
        return;
    }
    CPoint next = point;
    // The moon image has to stay square. A press at (50,50) on handle 4 followed by a move to
    // (62,57) counts as (57,57); on an edge handle the move is ignored.
    if (m_drag == kResize && m_target == kMoonImage) {
        CPoint offset(point.x - m_start.x, point.y - m_start.y);
        if (!SquareOffset(m_handle, offset)) {
            return;
        }
        next = CPoint(m_start.x + offset.x, m_start.y + offset.y);
    }
    // Erasing must come before m_current changes, because the outline's position is computed from
    // it.
    if (m_feedbackShown) {
        DrawFeedback(nullptr);
    }
    m_current = next;
    DrawFeedback(nullptr);
}

void CCalendarOption::MouseUp() {
    if (m_drag == kNoDrag) {
        return;
    }
    if (m_feedbackShown) {
        DrawFeedback(nullptr);
    }
    // Taken while m_drag and m_handle still describe the drag; after they are reset, FeedbackRect
    // would return the old rectangle.
    m_targetRect = FeedbackRect();
    m_mouse.End();
    if (ItemBox* box = TargetBox(*Working(), m_target)) {
        *box = StoreBox(Cell(), m_targetRect);
    }
    // PtInRect finds nothing in a rectangle whose sides are crossed, so the cached copy is put in
    // order for the next press.
    m_targetRect.NormalizeRect();
    m_drag = kNoDrag;
    m_handle = -1;
    InvalidatePreview();
}

void CCalendarOption::PaintPreview(CDC& dc) {
    dc.FillSolidRect(&m_area, RGB(255, 255, 255));
    const CVxCalendarParts* w = Working();
    if (w == nullptr) {
        return;
    }
    // Other layouts have no sample cell to arrange, so the whole calendar is drawn and no outline
    // is added.
    if (w->style.layoutKind != 0) {
        DrawWholeCalendar(dc);
        return;
    }
    DrawCellPreview(dc, *w, m_area);
    if (m_target >= 0) {
        // The fill above has wiped any outline, so the flag is reset first; DrawFeedback then
        // flips it to shown, in step with the screen.
        m_feedbackShown = false;
        DrawFeedback(&dc);
    }
}
