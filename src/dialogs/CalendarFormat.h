// The 書式 page of the calendar sheet: the date the calendar shows, how many calendars a new
// one makes, the layout style and unit, the weekday labels and date placement, the display
// switches and the five-week options. Every change goes into the working calendar at once.
#pragma once

#include "controls/ColorTextButton.h"
#include "dialogs/CalendarPage.h"
#include "platform/base/CString.h"

class CCalendarFormat : public CCalendarPage {
    DECLARE_DYNAMIC(CCalendarFormat)

public:
    static constexpr int kMinYear = 2001;
    static constexpr int kMaxYear = 2037;
    static constexpr int kMaxCount = 12;

    CCalendarFormat();

    // The count text as a number; 0 when it is not one.
    int GetCount() const;

    CString yearText;
    CString monthText;
    CString dayText;
    CString countText{"1"};

public:
    void PaintPreview(CDC& dc) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override {}

    afx_msg void OnYearChange();
    afx_msg void OnMonthChange();
    afx_msg void OnDayChange();
    afx_msg void OnStyleChange();
    afx_msg void OnUnitChange();
    afx_msg void OnWeekdayPlacementChange();
    afx_msg void OnDatePlacementChange();
    afx_msg void OnLabelFormatChange();
    afx_msg void OnFiveWeeks();
    afx_msg void OnAdjacent();
    afx_msg void OnSwitch();
    afx_msg void OnSplitKind();
    afx_msg void OnSplitOption();
    afx_msg void OnAnchor();
    afx_msg void OnLineColour();

private:
    void FillPlacementLists();
    void UpdateFormatControls();
    // Reads the controls; false on a hidden page, whose notices are ignored.
    bool ReadControls();

    CColorTextButton m_lineColour;
    int m_style = 0;
    int m_unit = 0;
    int m_weekdayPlacement = 0;
    int m_labelFormat = 0;
    int m_datePlacement = 0;
    int m_fiveWeeks = 0;
    int m_mondayFirst = 0;
    int m_weekdayFirst = 0;
    int m_adjacent = 0;
    int m_adjacentSmall = 0;
    int m_adjacentPale = 0;
    int m_twoDigits = 0;
    int m_holidaysBold = 0;
    int m_splitKind = 0;
    int m_splitSize = 0;
    int m_centreLine = 0;
    int m_lineLength = 0;
    int m_lineWidth = 0;

    DECLARE_MESSAGE_MAP()
};
