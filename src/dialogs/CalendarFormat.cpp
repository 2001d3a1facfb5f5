/*
 * Runs the calendar sheet's format page: date, layout, placement of weekdays and dates, and the
 * options for five-week months. Opening copies the working calendar into the page's members and
 * controls. After that each handler reads all controls back through ReadControls, writes its own
 * fields to the working calendar, calls Notify for a change and refreshes the preview. Layout kind
 * 0, the grid, differs from the other two in its placement lists, in the fields behind them and in
 * which controls are enabled. Leaving the page checks the typed numbers once more.
 */
#include "dialogs/CalendarFormat.h"

#include "calendar/CalendarDates.h"
#include "calendar/VxCalendarParts.h"
#include "dialogs/CalendarSheet.h"
#include "dialogs/Position5WeekDlg.h"
#include "dialogs/PositionDlg.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiDefs.h"
#include "resources/CalendarSheetTemplates.h"

#include <initializer_list>
#include <span>

IMPLEMENT_DYNAMIC(CCalendarFormat, CCalendarPage)

BEGIN_MESSAGE_MAP(CCalendarFormat, CCalendarPage)
ON_EN_CHANGE(IDC_FORMAT_YEAR, OnYearChange)
ON_EN_CHANGE(IDC_FORMAT_MONTH, OnMonthChange)
ON_EN_CHANGE(IDC_FORMAT_DAY, OnDayChange)
ON_CBN_SELCHANGE(IDC_FORMAT_STYLE, OnStyleChange)
ON_CBN_SELCHANGE(IDC_FORMAT_UNIT, OnUnitChange)
ON_CBN_SELCHANGE(IDC_FORMAT_WEEKDAY_PLACEMENT, OnWeekdayPlacementChange)
ON_CBN_SELCHANGE(IDC_FORMAT_DATE_PLACEMENT, OnDatePlacementChange)
ON_CBN_SELCHANGE(IDC_FORMAT_LABEL_FORMAT, OnLabelFormatChange)
ON_BN_CLICKED(IDC_FORMAT_FIVE_WEEKS, OnFiveWeeks)
ON_BN_CLICKED(IDC_FORMAT_ADJACENT, OnAdjacent)
ON_BN_CLICKED(IDC_FORMAT_MONDAY_FIRST, OnSwitch)
ON_BN_CLICKED(IDC_FORMAT_WEEKDAY_FIRST, OnSwitch)
ON_BN_CLICKED(IDC_FORMAT_ADJACENT_SMALL, OnSwitch)
ON_BN_CLICKED(IDC_FORMAT_ADJACENT_PALE, OnSwitch)
ON_BN_CLICKED(IDC_FORMAT_TWO_DIGITS, OnSwitch)
ON_BN_CLICKED(IDC_FORMAT_HOLIDAYS_BOLD, OnSwitch)
ON_BN_CLICKED(IDC_FORMAT_SPLIT_HORIZONTAL, OnSplitKind)
ON_BN_CLICKED(IDC_FORMAT_SPLIT_DIAGONAL, OnSplitKind)
ON_BN_CLICKED(IDC_FORMAT_SIZE_SMALL, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_SIZE_MEDIUM, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_SIZE_LARGE, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_CENTRE_NONE, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_CENTRE_DRAWN, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_LENGTH_SHORT, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_LENGTH_MEDIUM, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_LENGTH_LONG, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_WIDTH_THIN, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_WIDTH_MEDIUM, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_WIDTH_THICK, OnSplitOption)
ON_BN_CLICKED(IDC_FORMAT_ANCHOR, OnAnchor)
ON_BN_CLICKED(IDC_FORMAT_LINE_COLOUR, OnLineColour)
END_MESSAGE_MAP()

namespace {

// The position in the list is the value stored in layoutKind, so the order must not change. The
// code tests for 0, the grid.
constexpr const char* kStyles[] = {"格子型", "縦型", "横型"};
// The position is stored in rangeKind. UpdateFormatControls relies on it: 1 and 2 are the half
// months and 3 is the week.
constexpr const char* kUnits[] = {"一ヶ月", "月前半", "月後半", "一週間"};
// The grid and the line layouts number their placements differently: index 3 is a vertical divider
// here and an underline below the dates in the next list. This is why an index cannot be carried
// over when the layout changes.
constexpr const char* kGridPlacements[] = {
    "文字のみ", "文字のみ（小さめ）", "下線付き", "縦仕切り線付き",     "上下仕切り線付き",
    "格子付き", "枠付き１",           "枠付き２", "下線付き(隙間あり)", "格子付き(外枠無し)"};
constexpr const char* kLinePlacements[] = {
    "文字のみ",   "文字のみ（小さめ）", "下線付き",     "日付下線付き", "曜日下線付き",
    "格子付き",   "日付格子付き",       "曜日格子付き", "枠付き",       "日付枠付き",
    "曜日枠付き", "枠付き２",           "日付枠付き２", "曜日枠付き２"};
constexpr const char* kLabelFormats[] = {"なし",
                                         "日,月,火,...",
                                         "日曜日,月曜日,...",
                                         "S,M,T,...",
                                         "s,m,t,...",
                                         "SU,MO,TU,...",
                                         "su,mo,tu,...",
                                         "SUN,MON,TUE,...",
                                         "sun,mon,tue,...",
                                         "Sun,Mon,Tue,...",
                                         "SUNDAY,MONDAY,TUESDAY,...",
                                         "sunday,monday,tuesday,...",
                                         "Sunday,Monday,Tuesday,...",
                                         "日 SUN,月 MON,火 TUE,...",
                                         "日･SUN,月･MON,火･TUE,...",
                                         "SUN 日,MON 月,TUE 火,...",
                                         "SUN･日,MON･月,TUE･火,..."};

// The five-week options, enabled with their switch.
constexpr int kFiveWeekControls[] = {
    IDC_FORMAT_SPLIT_HORIZONTAL, IDC_FORMAT_SPLIT_DIAGONAL,  IDC_FORMAT_SPLIT_PICTURE1,
    IDC_FORMAT_SPLIT_PICTURE2,   IDC_FORMAT_FIVE_WEEK_GROUP, IDC_FORMAT_SIZE_LABEL,
    IDC_FORMAT_SIZE_SMALL,       IDC_FORMAT_SIZE_MEDIUM,     IDC_FORMAT_SIZE_LARGE,
    IDC_FORMAT_ANCHOR,           IDC_FORMAT_CENTRE_LABEL,    IDC_FORMAT_CENTRE_NONE,
    IDC_FORMAT_CENTRE_DRAWN,     IDC_FORMAT_LENGTH_LABEL,    IDC_FORMAT_LENGTH_SHORT,
    IDC_FORMAT_LENGTH_MEDIUM,    IDC_FORMAT_LENGTH_LONG,     IDC_FORMAT_LINE_COLOUR,
    IDC_FORMAT_WIDTH_LABEL,      IDC_FORMAT_WIDTH_THIN,      IDC_FORMAT_WIDTH_MEDIUM,
    IDC_FORMAT_WIDTH_THICK};

// Replaces the whole content of a combo box, which also clears its selection. The caller has to
// restore the selection afterwards with UpdateData(FALSE).
void FillList(CWnd& page, int id, std::span<const char* const> texts) {
    auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
    if (combo == nullptr) {
        return;
    }
    combo->ResetContent();
    for (const char* text : texts) {
        combo->AddString(SJ(text));
    }
}

void Enable(CWnd& page, int id, bool enable) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->EnableWindow(enable ? TRUE : FALSE);
    }
}

void Show(CWnd& page, int id, bool show) {
    if (CWnd* control = page.GetDlgItem(id)) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

CSpinButtonCtrl* Spin(CWnd& page, int id) {
    return static_cast<CSpinButtonCtrl*>(page.GetDlgItem(id));
}

CString Number(const char* format, int value) {
    CString text;
    text.Format(format, value);
    return text;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

// The comma expression registers the templates before the base class constructor receives the
// dialog id.
CCalendarFormat::CCalendarFormat()
    : CCalendarPage((RegisterCalendarSheetTemplates(), IDD_CALENDAR_FORMAT)) {}

// Text without a number gives 0, which OnKillActive rejects as out of range.
int CCalendarFormat::GetCount() const {
    return crt::atoi(countText);
}

// Lists are exchanged as the selected index and each radio group as the position of its chosen
// button, counted from the button named here. These numbers go into the calendar unchanged, so the
// order of the buttons matters as well.
void CCalendarFormat::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FORMAT_YEAR, yearText);
    DDX_Text(pDX, IDC_FORMAT_MONTH, monthText);
    DDX_Text(pDX, IDC_FORMAT_DAY, dayText);
    DDX_Text(pDX, IDC_FORMAT_COUNT, countText);
    DDX_CBIndex(pDX, IDC_FORMAT_STYLE, m_style);
    DDX_CBIndex(pDX, IDC_FORMAT_UNIT, m_unit);
    DDX_CBIndex(pDX, IDC_FORMAT_WEEKDAY_PLACEMENT, m_weekdayPlacement);
    DDX_CBIndex(pDX, IDC_FORMAT_LABEL_FORMAT, m_labelFormat);
    DDX_CBIndex(pDX, IDC_FORMAT_DATE_PLACEMENT, m_datePlacement);
    DDX_Check(pDX, IDC_FORMAT_FIVE_WEEKS, m_fiveWeeks);
    DDX_Check(pDX, IDC_FORMAT_MONDAY_FIRST, m_mondayFirst);
    DDX_Check(pDX, IDC_FORMAT_WEEKDAY_FIRST, m_weekdayFirst);
    DDX_Check(pDX, IDC_FORMAT_ADJACENT, m_adjacent);
    DDX_Check(pDX, IDC_FORMAT_ADJACENT_SMALL, m_adjacentSmall);
    DDX_Check(pDX, IDC_FORMAT_ADJACENT_PALE, m_adjacentPale);
    DDX_Check(pDX, IDC_FORMAT_TWO_DIGITS, m_twoDigits);
    DDX_Check(pDX, IDC_FORMAT_HOLIDAYS_BOLD, m_holidaysBold);
    DDX_Radio(pDX, IDC_FORMAT_SPLIT_HORIZONTAL, m_splitKind);
    DDX_Radio(pDX, IDC_FORMAT_SIZE_SMALL, m_splitSize);
    DDX_Radio(pDX, IDC_FORMAT_CENTRE_NONE, m_centreLine);
    DDX_Radio(pDX, IDC_FORMAT_LENGTH_SHORT, m_lineLength);
    DDX_Radio(pDX, IDC_FORMAT_WIDTH_THIN, m_lineWidth);
}

BOOL CCalendarFormat::OnInitDialog() {
    // The base call already passes the members to the controls, before they hold the calendar's
    // values. The transfer at the end of this method is the one that counts.
    CPropertyPage::OnInitDialog();
    AttachPreview();
    m_lineColour.SubclassDlgItem(IDC_FORMAT_LINE_COLOUR, this);
    CVxCalendarParts& w = *Working();
    const CalendarStyleBlock& s = w.style;
    yearText = Number("%4d", s.year);
    monthText = Number("%2d", s.month);
    dayText = Number("%2d", s.startDay);
    countText = Number("%d", 1);
    m_style = s.layoutKind;
    m_unit = s.rangeKind;
    m_labelFormat = s.weekdayFormat;
    // In the grid, weekdays and dates have a placement each. The line layouts have only one, kept
    // in datePlacement but shown in the weekday box.
    if (s.layoutKind == 0) {
        m_weekdayPlacement = w.style3.weekdayPlacement;
        m_datePlacement = s.datePlacement;
    } else {
        m_weekdayPlacement = s.datePlacement;
    }
    m_fiveWeeks = w.style3.fiveWeeks;
    m_mondayFirst = s.mondayFirst;
    m_weekdayFirst = s.weekdayFirst;
    m_adjacent = s.showAdjacentMonths;
    m_adjacentSmall = s.adjacentMonthsSmall;
    m_adjacentPale = w.style2.adjacentMonthsPale;
    m_twoDigits = s.twoDigitDates;
    m_holidaysBold = s.holidaysBold;
    const CalendarStyle5Block& five = w.style5;
    m_splitKind = five.splitKind;
    m_splitSize = five.splitTextSize;
    m_centreLine = five.splitCentreLine;
    m_lineLength = five.splitLineLength;
    m_lineWidth = five.splitLineWidth;
    m_lineColour.m_color = five.splitLineColour;

    Spin(*this, IDC_FORMAT_YEAR_SPIN)->SetRange32(kMinYear, kMaxYear);
    Spin(*this, IDC_FORMAT_YEAR_SPIN)->SetPos32(s.year);
    Spin(*this, IDC_FORMAT_MONTH_SPIN)->SetRange32(1, 12);
    Spin(*this, IDC_FORMAT_MONTH_SPIN)->SetPos32(s.month);
    // The last selectable day depends on the month, so this range is set again in OnMonthChange.
    Spin(*this, IDC_FORMAT_DAY_SPIN)->SetRange32(1, DaysInMonth(s.year, s.month));
    Spin(*this, IDC_FORMAT_DAY_SPIN)->SetPos32(s.startDay);
    Spin(*this, IDC_FORMAT_COUNT_SPIN)->SetRange32(1, kMaxCount);
    Spin(*this, IDC_FORMAT_COUNT_SPIN)->SetPos32(1);
    FillList(*this, IDC_FORMAT_STYLE, kStyles);
    FillList(*this, IDC_FORMAT_UNIT, kUnits);
    FillList(*this, IDC_FORMAT_LABEL_FORMAT, kLabelFormats);
    CCalendarSheet* sheet = Sheet();
    // The number of calendars to make applies only to new ones. For an existing calendar the box
    // is hidden but keeps its 1, so the check in OnKillActive still passes.
    if (sheet != nullptr && sheet->newCalendar == 0) {
        for (const int id : {IDC_FORMAT_COUNT, IDC_FORMAT_COUNT_SPIN, IDC_FORMAT_COUNT_LABEL}) {
            Show(*this, id, false);
        }
    }
    // The lists must be filled before the final UpdateData, as an index can only be selected in a
    // list that has entries.
    FillPlacementLists();
    UpdateFormatControls();
    UpdateData(FALSE);
    return TRUE;
}

// Fills both placement lists for the current layout. For the line layouts it also alters the
// working calendar, resetting background kinds that they do not support, and this happens on
// opening the page too.
void CCalendarFormat::FillPlacementLists() {
    if (m_style == 0) {
        FillList(*this, IDC_FORMAT_WEEKDAY_PLACEMENT, kGridPlacements);
        FillList(*this, IDC_FORMAT_DATE_PLACEMENT, kGridPlacements);
        return;
    }
    FillList(*this, IDC_FORMAT_WEEKDAY_PLACEMENT, kLinePlacements);
    FillList(*this, IDC_FORMAT_DATE_PLACEMENT, kLinePlacements);
    // Picture backgrounds exist only in the grid.
    CalendarStyleBlock& s = Working()->style;
    if (s.weekdayBackKind == 3) {
        s.weekdayBackKind = 0;
    }
    if (s.dateBackKind == 5) {
        s.dateBackKind = 0;
    }
}

// Brings labels and the enabled and visible state in line with the members. It can push the
// members out to the controls, so a caller must have read the controls first or the user's input
// would be overwritten.
void CCalendarFormat::UpdateFormatControls() {
    const bool grid = m_style == 0;
    if (grid) {
        // The grid shows whole months; the calendar's own unit stays until the unit changes.
        m_unit = 0;
        Enable(*this, IDC_FORMAT_UNIT, false);
        Enable(*this, IDC_FORMAT_MONDAY_FIRST, true);
        Enable(*this, IDC_FORMAT_FIVE_WEEKS, true);
        // The five-week options need both the grid and their switch; in the other layouts they are
        // disabled even when the switch is set.
        for (const int id : kFiveWeekControls) {
            Enable(*this, id, m_fiveWeeks != 0);
        }
        // Shows the unit that was just forced to 0. Only the member and the box change here, not
        // rangeKind.
        UpdateData(FALSE);
    } else {
        Enable(*this, IDC_FORMAT_UNIT, true);
        Enable(*this, IDC_FORMAT_MONDAY_FIRST, false);
        Enable(*this, IDC_FORMAT_FIVE_WEEKS, false);
        for (const int id : kFiveWeekControls) {
            Enable(*this, id, false);
        }
    }
    // A start day has meaning only for a calendar of one week; the other units cover fixed parts
    // of a month.
    Enable(*this, IDC_FORMAT_DAY, m_unit == 3);
    Enable(*this, IDC_FORMAT_DAY_SPIN, m_unit == 3);
    const char* countLabel = "ヶ月分作成する　";
    if (m_unit == 1 || m_unit == 2) {
        countLabel = "個分作成する　　";
    } else if (m_unit == 3) {
        countLabel = "週分作成する　　";
    }
    SetDlgItemText(IDC_FORMAT_COUNT_LABEL, SJ(countLabel));
    Enable(*this, IDC_FORMAT_ADJACENT_SMALL, m_adjacent != 0);
    Enable(*this, IDC_FORMAT_ADJACENT_PALE, m_adjacent != 0);
    SetDlgItemText(IDC_FORMAT_WEEKDAY_PLACEMENT_LABEL, SJ(grid ? "曜日の配置方法" : "配置方法"));
    // The line layouts use a single placement, so the second box disappears and the first one is
    // labelled as the placement in general.
    Show(*this, IDC_FORMAT_DATE_PLACEMENT_LABEL, grid);
    Show(*this, IDC_FORMAT_DATE_PLACEMENT, grid);
}

// Every handler that takes values from the controls starts here. While Hidden() holds, nothing is
// read and the handler must return, which keeps the members and the working calendar as they are.
bool CCalendarFormat::ReadControls() {
    if (Hidden()) {
        return false;
    }
    UpdateData(TRUE);
    return true;
}

void CCalendarFormat::OnYearChange() {
    if (!ReadControls()) {
        return;
    }
    const int year = crt::atoi(yearText);
    CalendarStyleBlock& s = Working()->style;
    // The handler runs on each keystroke, so unfinished input is normal. While "2025" is being
    // typed, "20" is out of range and the calendar keeps its previous year.
    if (!InRange(year, kMinYear, kMaxYear)) {
        return;
    }
    // The comparison must come before the assignment. Text that is set again with the same number
    // then does not count as a change.
    if (year != s.year) {
        Notify();
    }
    s.year = year;
    InvalidatePreview();
}

void CCalendarFormat::OnMonthChange() {
    if (!ReadControls()) {
        return;
    }
    const int month = crt::atoi(monthText);
    CalendarStyleBlock& s = Working()->style;
    if (!InRange(month, 1, 12)) {
        return;
    }
    if (month != s.month) {
        Notify();
    }
    s.month = month;
    // Shortens the start day to fit the new month. Going from January to February 2025 with start
    // day 31 gives 28 days, so the start day, the text and the spin range all become 28.
    const int days = DaysInMonth(s.year, month);
    Spin(*this, IDC_FORMAT_DAY_SPIN)->SetRange32(1, days);
    if (s.startDay > days) {
        s.startDay = days;
        dayText = Number("%2d", days);
        // Only the day box is written. UpdateData(FALSE) would rewrite every box, including the
        // month the user is typing in. Since startDay is already set, the change message from this
        // box finds nothing new to report.
        SetDlgItemText(IDC_FORMAT_DAY, dayText);
    }
    Spin(*this, IDC_FORMAT_DAY_SPIN)->SetPos32(s.startDay);
    InvalidatePreview();
}

void CCalendarFormat::OnDayChange() {
    if (!ReadControls()) {
        return;
    }
    const int day = crt::atoi(dayText);
    CalendarStyleBlock& s = Working()->style;
    if (!InRange(day, 1, 31)) {
        return;
    }
    if (day != s.startDay) {
        Notify();
    }
    s.startDay = day;
    InvalidatePreview();
}

void CCalendarFormat::OnStyleChange() {
    if (!ReadControls()) {
        return;
    }
    CVxCalendarParts& w = *Working();
    // Choosing the same layout again must not go on, because the placements would be lost.
    if (m_style == w.style.layoutKind) {
        return;
    }
    w.style.layoutKind = m_style;
    // Placement indexes belong to the list of the old layout, so the stored fields and the members
    // go back to 0, the first entry in both lists.
    w.style.datePlacement = 0;
    w.style3.weekdayPlacement = 0;
    m_weekdayPlacement = 0;
    m_datePlacement = 0;
    FillPlacementLists();
    UpdateFormatControls();
    // Refilling the lists has cleared their selections; this puts them back.
    UpdateData(FALSE);
    InvalidatePreview();
    Notify();
}

void CCalendarFormat::OnUnitChange() {
    if (!ReadControls()) {
        return;
    }
    CalendarStyleBlock& s = Working()->style;
    if (m_unit != s.rangeKind) {
        Notify();
    }
    s.rangeKind = m_unit;
    // The unit decides whether the start day can be edited and how the count is labelled.
    UpdateFormatControls();
    InvalidatePreview();
}

void CCalendarFormat::OnWeekdayPlacementChange() {
    if (!ReadControls()) {
        return;
    }
    CVxCalendarParts& w = *Working();
    // The box edits weekdayPlacement in the grid and datePlacement in the other layouts, matching
    // the way OnInitDialog filled it. Binding the field once makes the comparison and the
    // assignment use the same one.
    std::int32_t& field =
        w.style.layoutKind == 0 ? w.style3.weekdayPlacement : w.style.datePlacement;
    if (m_weekdayPlacement != field) {
        Notify();
    }
    field = m_weekdayPlacement;
    UpdateFormatControls();
    InvalidatePreview();
}

void CCalendarFormat::OnDatePlacementChange() {
    if (!ReadControls()) {
        return;
    }
    CalendarStyleBlock& s = Working()->style;
    if (m_datePlacement != s.datePlacement) {
        Notify();
    }
    s.datePlacement = m_datePlacement;
    UpdateFormatControls();
    InvalidatePreview();
}

void CCalendarFormat::OnLabelFormatChange() {
    if (!ReadControls()) {
        return;
    }
    CalendarStyleBlock& s = Working()->style;
    if (m_labelFormat != s.weekdayFormat) {
        Notify();
    }
    s.weekdayFormat = m_labelFormat;
    InvalidatePreview();
}

// A click on the check box always changes its value, so Notify needs no comparison here.
void CCalendarFormat::OnFiveWeeks() {
    if (!ReadControls()) {
        return;
    }
    Working()->style3.fiveWeeks = m_fiveWeeks;
    UpdateFormatControls();
    InvalidatePreview();
    Notify();
}

void CCalendarFormat::OnAdjacent() {
    if (!ReadControls()) {
        return;
    }
    CalendarStyleBlock& s = Working()->style;
    if (m_adjacent != s.showAdjacentMonths) {
        Notify();
    }
    s.showAdjacentMonths = m_adjacent;
    UpdateFormatControls();
    InvalidatePreview();
}

// Shared by six check boxes. All of them are compared before any is written, so it does not matter
// which one was clicked.
void CCalendarFormat::OnSwitch() {
    if (!ReadControls()) {
        return;
    }
    CVxCalendarParts& w = *Working();
    CalendarStyleBlock& s = w.style;
    const bool changed = m_mondayFirst != s.mondayFirst || m_weekdayFirst != s.weekdayFirst ||
                         m_adjacentSmall != s.adjacentMonthsSmall ||
                         m_adjacentPale != w.style2.adjacentMonthsPale ||
                         m_twoDigits != s.twoDigitDates || m_holidaysBold != s.holidaysBold;
    s.mondayFirst = m_mondayFirst;
    s.weekdayFirst = m_weekdayFirst;
    s.adjacentMonthsSmall = m_adjacentSmall;
    w.style2.adjacentMonthsPale = m_adjacentPale;
    s.twoDigitDates = m_twoDigits;
    s.holidaysBold = m_holidaysBold;
    if (changed) {
        Notify();
    }
    InvalidatePreview();
}

void CCalendarFormat::OnSplitKind() {
    if (!ReadControls()) {
        return;
    }
    CalendarStyle5Block& five = Working()->style5;
    // A click on the radio button that is already chosen must return here, or the text anchor
    // below would be reset for nothing.
    if (m_splitKind == five.splitKind) {
        return;
    }
    five.splitKind = m_splitKind;
    // The anchors of the two splits differ; the text starts at the top left again.
    five.splitTextAnchor = 0;
    InvalidatePreview();
    Notify();
}

// Serves four radio groups at once. The values are not compared, so clicking the chosen button
// again is reported as a change as well.
void CCalendarFormat::OnSplitOption() {
    if (!ReadControls()) {
        return;
    }
    CalendarStyle5Block& five = Working()->style5;
    five.splitTextSize = m_splitSize;
    five.splitCentreLine = m_centreLine;
    five.splitLineLength = m_lineLength;
    five.splitLineWidth = m_lineWidth;
    InvalidatePreview();
    Notify();
}

// Each kind of split has its own picker, and the anchor numbers belong to that picker. Cancelling
// either one returns before anything is stored.
void CCalendarFormat::OnAnchor() {
    CWnd* button = GetDlgItem(IDC_FORMAT_ANCHOR);
    CalendarStyle5Block& five = Working()->style5;
    int anchor = five.splitTextAnchor;
    if (five.splitKind == 1) {
        CPosition5WeekDlg picker(button, this);
        picker.selectedAnchor = anchor;
        if (picker.DoModal() != IDOK) {
            return;
        }
        anchor = picker.selectedAnchor;
    } else {
        CPositionDlg picker(button, this);
        picker.selectedAnchor = anchor;
        if (picker.DoModal() != IDOK) {
            return;
        }
        anchor = picker.selectedAnchor;
    }
    five.splitTextAnchor = anchor;
    InvalidatePreview();
}

void CCalendarFormat::OnLineColour() {
    COLORREF colour = Working()->style5.splitLineColour;
    // PickColour works on a copy of the colour, so the calendar's own value changes only after it
    // returns true.
    if (!PickColour(m_lineColour, colour)) {
        return;
    }
    Working()->style5.splitLineColour = colour;
    InvalidatePreview();
}

// Returning FALSE keeps the user on the page. The change handlers ignore numbers out of range
// without a message, so the boxes can show a value the calendar never took, such as year "20";
// this is where it is reported. The count has no handler in the message map and is checked only
// here.
BOOL CCalendarFormat::OnKillActive() {
    UpdateData(TRUE);
    const int year = crt::atoi(yearText);
    const int month = crt::atoi(monthText);
    if (!InRange(year, kMinYear, kMaxYear) || !InRange(month, 1, 12)) {
        AfxMessageBox(SJ("年は2001～2037,月は1～12で指定してください。"), MB_OK);
        return FALSE;
    }
    if (!InRange(GetCount(), 1, kMaxCount)) {
        AfxMessageBox(SJ("カレンダーの作成月数は1～12で指定して下さい。"), MB_OK);
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CCalendarFormat::PaintPreview(CDC& dc) {
    DrawWholeCalendar(dc);
}
