/*
 * Moves data between a working schedule in memory and the controls that edit one date of it.
 * ShowCurrent fills the editors, list selection and mark grid from the current date's entry, and
 * StoreCurrent writes the editors back, so a change of date must store first and show afterwards.
 * List lines and schedule entries share one index, which loading, storing and list clicks rely on.
 * Writing a control can raise the same notices as a user's edit; m_updating tells the two apart.
 * Loading replaces the working schedule, so whatever is to be kept must be saved before it.
 */
#include "calendar/ScheduleDlg.h"

#include "browser/ThumbnailGrid.h"
#include "calendar/ScheduleFileDlg.h"
#include "calendar/ScheduleMonthGrid.h"
#include "engine/ProgramFolders.h"
#include "images/WMF.h"
#include "platform/base/CException.h"
#include "platform/base/CRuntime.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ScheduleDialogTemplates.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CScheduleDlg, CDialog)

BEGIN_MESSAGE_MAP(CScheduleDlg, CDialog)
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_SCHEDULE_PREVIOUS, OnPreviousMonth)
ON_BN_CLICKED(IDC_SCHEDULE_NEXT, OnNextMonth)
ON_BN_CLICKED(IDC_SCHEDULE_TODAY, OnToday)
ON_EN_CHANGE(IDC_SCHEDULE_YEAR, OnYearChange)
ON_EN_CHANGE(IDC_SCHEDULE_MONTH, OnMonthChange)
ON_EN_CHANGE(IDC_SCHEDULE_DAY, OnDayChange)
ON_LBN_SELCHANGE(IDC_SCHEDULE_LIST, OnListChange)
ON_EN_CHANGE(IDC_SCHEDULE_MEMO, OnMemoChange)
ON_CBN_SELCHANGE(IDC_SCHEDULE_DAY_OFF, OnDayOffChange)
ON_BN_CLICKED(IDC_SCHEDULE_DELETE, OnDelete)
ON_BN_CLICKED(IDC_SCHEDULE_MANAGE, OnManage)
END_MESSAGE_MAP()

namespace {

// The position in this table is the value kept in an entry's dayOff: 0 sets nothing, 1 is that day
// alone, and 2 to 8 are weekly from Monday to Sunday. Reordering the lines would change the
// meaning of stored entries.
const char* const kDayOffChoices[] = {
    "設定しない",   "この日だけ休み", "毎週月曜休み", "毎週火曜休み", "毎週水曜休み",
    "毎週木曜休み", "毎週金曜休み",   "毎週土曜休み", "毎週日曜休み",
};

CString Text(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}

// A date text that holds something other than nothing or one blank.
bool HasEntry(const CString& text) {
    return !text.IsEmpty() && text != " ";
}

} // namespace

// The comma expression registers the template before the base class receives its ID.
CScheduleDlg::CScheduleDlg(CWnd* pParent)
    : CDialog((RegisterScheduleDialogTemplate(), IDD_SCHEDULE), pParent),
      m_schedule(GetSettingsFolder()) {
    m_schedule.RemoveAll();
}

CScheduleDlg::~CScheduleDlg() = default;

// Each flag takes two columns whether set or not, which keeps the dates at the same character
// position. A day off without a mark on 7 March 2005 with the memo "Trip" gives "H   2005/ 3/ 7
// Trip".
CString CScheduleDlg::ListLine(const CScheduleData& entry) {
    CString prefix = entry.dayOff != 0 ? "H " : "  ";
    prefix += entry.mark != nullptr ? "M " : "  ";
    CString line;
    line.Format("%s%4d/%2d/%2d %s", prefix.c_str(), entry.year, entry.month, entry.day,
                entry.memo.c_str());
    return line;
}

CListBox* CScheduleDlg::List() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_SCHEDULE_LIST));
}

// The corner of the first visible mark cell: one pixel for the border that PaintMarks also leaves
// out, then four of margin. Painting and hit testing both start here, so a click meets the cell
// that was drawn.
CPoint CScheduleDlg::MarkOrigin() const {
    const CRect area = GetDlgItemRect(IDC_SCHEDULE_MARKS);
    return CPoint(area.left + 1 + 4, area.top + 1 + 4);
}

// The marks are loaded and their grid laid out before LoadSchedule, because showing the first date
// already looks up its mark and divides by the grid's column count. m_updating stays set until the
// end, so filling the controls stores nothing.
BOOL CScheduleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_updating = true;
    m_monthArea.SubclassFrame(this, IDC_SCHEDULE_MONTH_GRID, [this](CDC& dc) { PaintMonth(dc); });
    m_markArea.SubclassFrame(this, IDC_SCHEDULE_MARKS, [this](CDC& dc) { PaintMarks(dc); });
    const std::pair<int, int> limits[] = {
        {IDC_SCHEDULE_YEAR, 4}, {IDC_SCHEDULE_MONTH, 2}, {IDC_SCHEDULE_DAY, 2}};
    for (const auto& [id, limit] : limits) {
        if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id))) {
            edit->LimitText(limit);
        }
    }
    if (auto* choices = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCHEDULE_DAY_OFF))) {
        for (const char* choice : kDayOffChoices) {
            choices->AddString(SJ(choice));
        }
    }
    {
        CWaitCursor wait;
        m_marks.Load(ScheduleMarkFolder(GetProgramFolder()));
        const CRect area = GetDlgItemRect(IDC_SCHEDULE_MARKS);
        m_markGrid.Layout(area.Width(), area.Height(), m_marks.Count());
    }
    LoadSchedule();
    m_updating = false;
    return TRUE;
}

// Releases the entries and marks with the window, so after closing the caller can rely on
// scheduleName but not on the working schedule.
void CScheduleDlg::OnDestroy() {
    m_schedule.RemoveAll();
    m_marks.Clear();
    CDialog::OnDestroy();
}

void CScheduleDlg::LoadSchedule() {
    // The former value is put back at the end instead of false, since this also runs inside
    // OnInitDialog, where the flag has to stay set.
    const bool updating = m_updating;
    m_updating = true;
    if (CListBox* list = List()) {
        list->ResetContent();
    }
    // The files may have changed since the schedule was made: the name is looked up afresh.
    m_schedule.ScanFiles();
    bool missing = false;
    try {
        missing = m_schedule.Load(scheduleName) == 0;
    } catch (const CException&) {
        // A schedule file that cannot be read opens as an empty schedule; the file is not
        // replaced before the user saves.
        m_schedule.RemoveAll();
    }
    // Only a file that could not be opened leads to the first write. One that raised an exception
    // leaves missing false and is not overwritten here.
    CProfile& profile = GetUserProfile();
    if (missing && profile.GetProfileInt(kScheduleSection, kScheduleDoSavedKey, 1) != 0 &&
        scheduleName == DefaultScheduleName()) {
        // The default schedule's file is made the first time the editor opens.
        if (SaveSchedule()) {
            // Cleared only after a successful write, so a failed one is tried again at a later
            // load.
            profile.WriteProfileInt(kScheduleSection, kScheduleDoSavedKey, 0);
            m_schedule.ScanFiles();
        }
    }
    if (CListBox* list = List()) {
        // The lines go in entry order because OnListChange and StoreCurrent use a line number as
        // an index into entries.
        for (const auto& entry : m_schedule.entries) {
            list->AddString(ListLine(*entry));
        }
    }
    if (!m_schedule.entries.empty()) {
        // This is the first entry in stored order, not the earliest date: StoreCurrent appends new
        // entries at the end.
        const CScheduleData& first = *m_schedule.entries.front();
        m_date = {first.year, first.month, first.day};
    } else {
        m_date = CurrentLocalMonth();
    }
    // The day is clamped last, as its limit depends on the clamped year and month: 2040/2/30
    // becomes 2037/2/28.
    m_date.year = std::clamp(m_date.year, kFirstYear, kLastYear);
    m_date.month = std::clamp(m_date.month, 1, 12);
    m_date.day = std::clamp(m_date.day, 1, DaysInMonth(m_date.year, m_date.month));
    ShowCurrent();
    m_updating = updating;
}

bool CScheduleDlg::SaveSchedule() {
    try {
        m_schedule.Save(scheduleName);
    } catch (const CException&) {
        AfxMessageBox(SJ("予定表の保存に失敗しました。"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Finds the current date's entry and then updates, removes or creates it, making the same change
// to the list box so that both keep one index. Without markChanged, newMark is ignored for an
// existing entry and its mark stays.
void CScheduleDlg::StoreCurrent(bool markChanged, std::unique_ptr<CObject> newMark) {
    CListBox* list = List();
    auto& entries = m_schedule.entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry->year == m_date.year && entry->month == m_date.month &&
               entry->day == m_date.day;
    });
    // The editors hold no mark themselves, so unless a new one is handed in the answer comes from
    // the entry already stored.
    const bool hasMark =
        markChanged ? newMark != nullptr : found != entries.end() && (*found)->mark != nullptr;
    // A mark name alone does not keep an entry alive; only a memo, a day-off setting or a loaded
    // mark does.
    const bool empty = m_memo.IsEmpty() && m_dayOff == 0 && !hasMark;
    if (found != entries.end()) {
        const int line = static_cast<int>(found - entries.begin());
        // The line is deleted and inserted again at the same index to renew its text. For an
        // emptied entry the deletion is all that is needed.
        if (list != nullptr) {
            list->DeleteString(static_cast<UINT>(line));
        }
        if (empty) {
            // Erasing invalidates found, so nothing may use it after this.
            entries.erase(found);
            return;
        }
        CScheduleData& entry = **found;
        entry.memo = m_memo;
        entry.dayOff = m_dayOff;
        entry.markName = m_markName;
        if (markChanged) {
            entry.mark = std::move(newMark);
        }
        if (list != nullptr) {
            list->InsertString(line, ListLine(entry));
            list->SetCurSel(line);
        }
        return;
    }
    if (empty) {
        return;
    }
    auto entry = std::make_unique<CScheduleData>();
    entry->year = m_date.year;
    entry->month = m_date.month;
    entry->day = m_date.day;
    entry->memo = m_memo;
    entry->dayOff = m_dayOff;
    entry->markName = m_markName;
    entry->mark = std::move(newMark);
    if (list != nullptr) {
        // The new line is added at the end, matching push_back below. It is built first because
        // the move leaves entry null.
        list->SetCurSel(list->AddString(ListLine(*entry)));
    }
    entries.push_back(std::move(entry));
}

// The date is passed by value: StoreCurrent may erase the very entry the caller read it from. It
// has to run while m_date still names the old date, or the old editors' contents would land on the
// new one.
void CScheduleDlg::ChangeDate(int year, int month, int day) {
    StoreCurrent();
    m_date = {year, month, day};
    ShowCurrent();
}

void CScheduleDlg::ShowCurrent() {
    // Without the flag, filling the memo would come back through OnMemoChange as an edit while the
    // other editors still hold the previous date's values.
    const bool updating = m_updating;
    m_updating = true;
    const CScheduleData* entry = m_schedule.FindEntry(m_date.year, m_date.month, m_date.day);
    m_memo = entry != nullptr ? entry->memo : CString();
    m_dayOff = entry != nullptr ? entry->dayOff : 0;
    m_markName = entry != nullptr ? entry->markName : CString();
    SetDlgItemText(IDC_SCHEDULE_MEMO, m_memo);
    if (auto* choices = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCHEDULE_DAY_OFF))) {
        choices->SetCurSel(m_dayOff);
    }
    WriteDateTexts();
    if (CListBox* list = List()) {
        // A date without an entry leaves -1, which clears the selection.
        int line = -1;
        for (size_t i = 0; i < m_schedule.entries.size(); ++i) {
            if (m_schedule.entries[i].get() == entry) {
                line = static_cast<int>(i);
            }
        }
        list->SetCurSel(line);
    }
    // Has to follow the selection above, because the button's state is read from it.
    EnableDelete();
    SelectEntryMark();
    RedrawGrids();
    m_updating = updating;
}

// Also runs while the user is typing in one of these texts, since a typed date comes here through
// ChangeDate and ShowCurrent. The day's range follows the month, for example 1 to 30 in April.
void CScheduleDlg::WriteDateTexts() {
    const bool updating = m_updating;
    m_updating = true;
    const int values[] = {m_date.year, m_date.month, m_date.day};
    const int texts[] = {IDC_SCHEDULE_YEAR, IDC_SCHEDULE_MONTH, IDC_SCHEDULE_DAY};
    const int spins[] = {IDC_SCHEDULE_YEAR_SPIN, IDC_SCHEDULE_MONTH_SPIN, IDC_SCHEDULE_DAY_SPIN};
    const std::pair<int, int> ranges[] = {
        {kFirstYear, kLastYear}, {1, 12}, {1, DaysInMonth(m_date.year, m_date.month)}};
    for (int i = 0; i < 3; ++i) {
        CString text;
        text.Format("%d", values[i]);
        SetTextKeepingCaret(texts[i], text);
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(spins[i]))) {
            // The range is set before the position, so a 31 is not measured against the range of a
            // shorter month shown before.
            spin->SetRange32(ranges[i].first, ranges[i].second);
            spin->SetPos(values[i]);
        }
    }
    m_updating = updating;
}

void CScheduleDlg::SetTextKeepingCaret(int id, const CString& text) {
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id));
    if (edit == nullptr) {
        return;
    }
    CString old;
    edit->GetWindowText(old);
    // Leaving an equal text alone avoids a needless change notice and keeps the selection as it
    // is.
    if (old == text) {
        return;
    }
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    edit->SetWindowText(text);
    // Setting the text loses the caret, so it is restored within the new length: behind "10"
    // replaced by "9" it moves from 2 to 1.
    edit->SetSel(std::min(start, text.GetLength()), std::min(end, text.GetLength()));
}

void CScheduleDlg::EnableDelete() {
    CListBox* list = List();
    if (CWnd* button = GetDlgItem(IDC_SCHEDULE_DELETE)) {
        button->EnableWindow(list != nullptr && list->GetCount() > 0 && list->GetCurSel() >= 0);
    }
}

void CScheduleDlg::SelectEntryMark() {
    // The lookup goes by file name. Index 0 is the cell for no mark, so an empty name selects it
    // whatever the lookup gave.
    m_selectedMark = m_marks.IndexOfFile(m_markName);
    if (m_markName.IsEmpty()) {
        m_selectedMark = 0;
    }
    SetUpMarkScroll();
}

// Scrolls to the row of the selected mark. The position counts rows and m_firstMark counts marks:
// with 5 columns, mark 17 gives row 3 and first mark 15, provided scrollMax is at least 3. A
// negative index is clamped to the top row.
void CScheduleDlg::SetUpMarkScroll() {
    const int position = std::clamp(m_selectedMark / m_markGrid.columns, 0, m_markGrid.scrollMax);
    m_firstMark = position * m_markGrid.columns;
    if (auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(IDC_SCHEDULE_MARK_SCROLL))) {
        bar->SetScrollRange(0, m_markGrid.scrollMax, FALSE);
        bar->SetScrollPos(position, TRUE);
        bar->ShowScrollBar(m_markGrid.NeedsScrolling(m_marks.Count()));
    }
}

void CScheduleDlg::RedrawGrids() {
    m_monthArea.Invalidate(FALSE);
    m_markArea.Invalidate(FALSE);
}

// ---- Date controls ----

void CScheduleDlg::OnPreviousMonth() {
    // January of the first year is the lower end; going back from there does nothing.
    if (m_date.year == kFirstYear && m_date.month == 1) {
        return;
    }
    const int year = m_date.month == 1 ? m_date.year - 1 : m_date.year;
    const int month = m_date.month == 1 ? 12 : m_date.month - 1;
    // The day is cut to the new month's length: 2005/3/31 goes to 2005/2/28, and moving forward
    // again gives 2005/3/28.
    ChangeDate(year, month, std::min(m_date.day, DaysInMonth(year, month)));
}

void CScheduleDlg::OnNextMonth() {
    if (m_date.year == kLastYear && m_date.month == 12) {
        return;
    }
    const int year = m_date.month == 12 ? m_date.year + 1 : m_date.year;
    const int month = m_date.month == 12 ? 1 : m_date.month + 1;
    // December runs into January of the next year, except in the last year, where the check above
    // stops it.
    ChangeDate(year, month, std::min(m_date.day, DaysInMonth(year, month)));
}

void CScheduleDlg::OnToday() {
    const CivilDate today = CurrentLocalMonth();
    // A clock outside the supported years still gives a valid date, in the first or last year.
    const int year = std::clamp(today.year, kFirstYear, kLastYear);
    const int month = std::clamp(today.month, 1, 12);
    ChangeDate(year, month, std::clamp(today.day, 1, DaysInMonth(year, month)));
}

void CScheduleDlg::OnYearChange() {
    // Notices that come before the dialog is visible are start-up writes or changes the user
    // cannot have typed.
    if (m_updating || !IsWindowVisible()) {
        return;
    }
    const CString text = Text(*this, IDC_SCHEDULE_YEAR);
    const int typed = crt::atoi(text.c_str());
    // Short texts are years still being typed.
    if ((typed < kFirstYear || typed > kLastYear) && text.GetLength() <= 3) {
        return;
    }
    // Compared before clamping, so with 2001 current a typed "1999" still goes on and has its text
    // rewritten to 2001. "200" was left alone above as unfinished.
    if (typed == m_date.year) {
        return;
    }
    const int year = std::clamp(typed, kFirstYear, kLastYear);
    // The day may shrink with the year: 2004/2/29 becomes 2005/2/28.
    ChangeDate(year, m_date.month, std::min(m_date.day, DaysInMonth(year, m_date.month)));
}

void CScheduleDlg::OnMonthChange() {
    if (m_updating || !IsWindowVisible()) {
        return;
    }
    const CString text = Text(*this, IDC_SCHEDULE_MONTH);
    const int typed = crt::atoi(text.c_str());
    // An emptied text waits for more typing, while a number out of range is corrected at once: "0"
    // becomes 1 and "13" becomes 12.
    if ((typed < 1 || typed > 12) && !HasEntry(text)) {
        return;
    }
    if (typed == m_date.month) {
        return;
    }
    const int month = std::clamp(typed, 1, 12);
    ChangeDate(m_date.year, month, std::min(m_date.day, DaysInMonth(m_date.year, month)));
}

void CScheduleDlg::OnDayChange() {
    if (m_updating || !IsWindowVisible()) {
        return;
    }
    const CString text = Text(*this, IDC_SCHEDULE_DAY);
    const int typed = crt::atoi(text.c_str());
    if ((typed < 1 || typed > 31) && !HasEntry(text)) {
        return;
    }
    if (typed == m_date.day) {
        return;
    }
    // The check above admits up to 31 in any month; the real length is applied here, so "31" in
    // April becomes 30.
    ChangeDate(m_date.year, m_date.month,
               std::clamp(typed, 1, DaysInMonth(m_date.year, m_date.month)));
}

void CScheduleDlg::OnListChange() {
    CListBox* list = List();
    const int line = list != nullptr ? list->GetCurSel() : -1;
    if (m_updating || line < 0 || line >= static_cast<int>(m_schedule.entries.size())) {
        return;
    }
    // The reference may dangle once ChangeDate stores the old date, but the three numbers have
    // been copied by then.
    const CScheduleData& entry = *m_schedule.entries[static_cast<size_t>(line)];
    ChangeDate(entry.year, entry.month, entry.day);
}

// ---- Editors ----

void CScheduleDlg::OnMemoChange() {
    if (m_updating) {
        return;
    }
    // Stores on every keystroke without calling ShowCurrent. Deleting the last character removes
    // the entry if it has no day off and no mark, and the Delete button then goes grey.
    m_memo = Text(*this, IDC_SCHEDULE_MEMO);
    StoreCurrent();
    EnableDelete();
    m_monthArea.Invalidate(FALSE);
}

void CScheduleDlg::OnDayOffChange() {
    auto* choices = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCHEDULE_DAY_OFF));
    if (m_updating || choices == nullptr || choices->GetCurSel() < 0) {
        return;
    }
    // The choice's index is the stored value, in the order of kDayOffChoices.
    m_dayOff = choices->GetCurSel();
    StoreCurrent();
    EnableDelete();
    m_monthArea.Invalidate(FALSE);
}

void CScheduleDlg::OnDelete() {
    CString question;
    question.Format("%04d/%02d/%02d ", m_date.year, m_date.month, m_date.day);
    question += SJ("のデータを削除します。\nよろしいですか？");
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    m_memo.Empty();
    m_dayOff = 0;
    m_markName.Empty();
    // With the editors emptied, the explicit null mark makes the entry count as empty, so it is
    // erased. Without markChanged its old mark would keep it.
    StoreCurrent(true, nullptr);
    ShowCurrent();
}

void CScheduleDlg::OnManage() {
    // The edits are written first because LoadSchedule afterwards rereads from file, even when the
    // same name comes back. If writing fails, the list does not open.
    if (!SaveSchedule()) {
        return;
    }
    CScheduleFileDlg files(this);
    files.name = scheduleName;
    files.schedule = &m_schedule;
    if (files.DoModal() != IDOK) {
        return;
    }
    scheduleName = files.name;
    LoadSchedule();
}

void CScheduleDlg::OnOK() {
    // A failed write keeps the dialog open with the edits still in memory.
    if (SaveSchedule()) {
        EndDialog(IDOK);
    }
}

// ---- The two grids ----

void CScheduleDlg::OnLButtonDown(UINT nFlags, CPoint point) {
    const CRect month = GetDlgItemRect(IDC_SCHEDULE_MONTH_GRID);
    if (month.PtInRect(point)) {
        const int day = ScheduleMonthLayout(month).DayAt(point, m_date.year, m_date.month);
        // 0 means the click met no day of the month.
        if (day != 0) {
            ChangeDate(m_date.year, m_date.month, day);
        }
        return;
    }
    if (GetDlgItemRect(IDC_SCHEDULE_MARKS).PtInRect(point)) {
        const int cell = m_markGrid.HitTest(MarkOrigin(), point);
        // HitTest counts from the first visible cell: cell 3 with m_firstMark 10 is mark 13. Cells
        // past the last mark are ignored.
        if (cell >= 0 && m_firstMark + cell < m_marks.Count()) {
            PickMark(m_firstMark + cell);
        }
        return;
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// Index 0 takes the mark away. A file that fails to load is treated the same way, so name,
// selection and stored mark stay in agreement.
void CScheduleDlg::PickMark(int index) {
    std::unique_ptr<CWMF> metafile;
    if (index > 0) {
        metafile = std::make_unique<CWMF>();
        if (metafile->LoadFile(m_marks.At(index).m_strPath.c_str()) != kWmfOk) {
            metafile.reset();
        }
    }
    m_selectedMark = metafile != nullptr ? index : 0;
    m_markName = metafile != nullptr ? FileNameOfPath(m_marks.At(index).m_strPath) : CString();
    // Comes last because it copies m_markName into the entry and the move empties metafile, which
    // both lines above test.
    StoreCurrent(true, std::move(metafile));
    EnableDelete();
    RedrawGrids();
}

void CScheduleDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(IDC_SCHEDULE_MARK_SCROLL));
    if (bar == nullptr || reinterpret_cast<CWnd*>(pScrollBar) != bar) {
        return; // the date texts' up-down controls report through their texts
    }
    // Positions are rows and a page is the number of visible rows. Scrolling moves only
    // m_firstMark and leaves the selected mark alone.
    const auto position = ScrolledPosition(nSBCode, nPos, bar->GetScrollPos(), m_markGrid.rows, 0,
                                           m_markGrid.scrollMax);
    if (!position || *position == bar->GetScrollPos()) {
        return;
    }
    bar->SetScrollPos(*position, TRUE);
    m_firstMark = *position * m_markGrid.columns;
    m_markArea.Invalidate(FALSE);
}

void CScheduleDlg::PaintMonth(CDC& dc) {
    // Draws straight from the working schedule, so an edit shows once the area is invalidated. The
    // rectangle is the one OnLButtonDown uses to find the clicked day.
    PaintScheduleMonth(dc, GetDlgItemRect(IDC_SCHEDULE_MONTH_GRID), m_schedule, m_date.year,
                       m_date.month, m_date.day);
}

void CScheduleDlg::PaintMarks(CDC& dc) {
    CRect inner = GetDlgItemRect(IDC_SCHEDULE_MARKS);
    inner.DeflateRect(1, 1);
    // Both ways out restore this state, which also lifts the clipping set below.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&inner);
    if (m_marks.Count() == 0) {
        dc.FillSolidRect(&inner, GetSysColor(COLOR_MENU));
        dc.RestoreDC(saved);
        return;
    }
    dc.FillSolidRect(&inner, RGB(255, 255, 255));
    const CPoint origin = MarkOrigin();
    for (int v = 0; m_firstMark + v < m_marks.Count(); ++v) {
        CRect cell = m_markGrid.Cell(origin, v);
        // The first cell that starts below the area ends the drawing; one that is partly visible
        // is still drawn and clipped.
        if (cell.top >= inner.bottom) {
            break;
        }
        const int index = m_firstMark + v;
        if (index == m_selectedMark) {
            dc.FillSolidRect(&cell, RGB(0, 0, 0));
            CRect inside = cell;
            inside.DeflateRect(2, 2);
            // A COLORREF keeps blue in its high byte, so this is cyan, inside a black frame two
            // pixels wide.
            dc.FillSolidRect(&inside, 0xFFFF00);
        }
        // The picture starts six pixels in, which leaves four pixels of the selection colour
        // visible around it.
        cell.DeflateRect(6, 6);
        const CAlbumObj& mark = m_marks.At(index);
        mark.DrawThumbnail(&dc, FitThumbnail(cell, mark.m_nWidth, mark.m_nHeight), TRUE, TRUE);
    }
    dc.RestoreDC(saved);
}
