// The schedule editor ("予定表"): a month of 2001..2037 to move through, the entries of one
// named schedule as a list, and the memo, day-off setting and illustration of the current
// date. Every change goes into the working schedule at once; the file is written on OK and
// before the schedule list opens, so Cancel keeps the later changes out of it.
#pragma once

#include "calendar/CalendarDates.h"
#include "calendar/ScheduleDataArray.h"
#include "calendar/ScheduleMarks.h"
#include "controls/DecoGridWnd.h"
#include "platform/ui/Dialog.h"

#include <memory>

class CListBox;

class CScheduleDlg : public CDialog {
    DECLARE_DYNAMIC(CScheduleDlg)

public:
    static constexpr int kFirstYear = 2001;
    static constexpr int kLastYear = 2037;

    explicit CScheduleDlg(CWnd* pParent = nullptr);
    ~CScheduleDlg() override;

    // The schedule edited: set by the caller before the dialog is shown, read after OK.
    CString scheduleName;

    const CScheduleDataArray& Schedule() const { return m_schedule; }
    CivilDate CurrentDate() const { return m_date; }
    const ScheduleMarks& Marks() const { return m_marks; }
    int SelectedMark() const { return m_selectedMark; }
    int FirstVisibleMark() const { return m_firstMark; }
    const ScheduleMarkGrid& MarkGrid() const { return m_markGrid; }
    // The list line of an entry: "H " when it keeps the day off, "M " when it has a mark.
    static CString ListLine(const CScheduleData& entry);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnDestroy();
    afx_msg void OnPreviousMonth();
    afx_msg void OnNextMonth();
    afx_msg void OnToday();
    afx_msg void OnYearChange();
    afx_msg void OnMonthChange();
    afx_msg void OnDayChange();
    afx_msg void OnListChange();
    afx_msg void OnMemoChange();
    afx_msg void OnDayOffChange();
    afx_msg void OnDelete();
    afx_msg void OnManage();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    CListBox* List() const;
    CPoint MarkOrigin() const;

    // The file of the schedule named scheduleName into the working schedule, the first entry
    // (or today) as the current date.
    void LoadSchedule();
    // Writes the working schedule; false, after telling the user, when it cannot be written.
    bool SaveSchedule();
    // The editors' values stored under the current date: the entry is made, changed or
    // (when nothing is left in it) removed, with its list line. A changed mark is handed in.
    void StoreCurrent(bool markChanged = false, std::unique_ptr<CObject> newMark = nullptr);
    void ChangeDate(int year, int month, int day);
    // Editors, date texts, list selection and mark from the current date's entry.
    void ShowCurrent();
    void WriteDateTexts();
    void SetTextKeepingCaret(int id, const CString& text);
    void EnableDelete();
    void SelectEntryMark();
    void SetUpMarkScroll();
    void PickMark(int index);
    void RedrawGrids();
    void PaintMonth(CDC& dc);
    void PaintMarks(CDC& dc);

    CScheduleDataArray m_schedule;
    ScheduleMarks m_marks;
    ScheduleMarkGrid m_markGrid;
    CDecoGridWnd m_monthArea;
    CDecoGridWnd m_markArea;
    CivilDate m_date;
    // The editors of the current date; its mark stays with its entry.
    CString m_memo;
    int m_dayOff = 0;
    CString m_markName;
    int m_selectedMark = -1;
    int m_firstMark = 0;
    // Set while the dialog writes its own controls, whose change notices are then not edits.
    bool m_updating = true;

    DECLARE_MESSAGE_MAP()
};
