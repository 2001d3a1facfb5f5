// The calendar sheet: every setting of one calendar on four pages (書式, 文字, カレンダー背景,
// 表示) and, for a calendar already placed, the position page as a fifth. The pages edit one
// working calendar held here; OK or Apply copy it into a real part. A new calendar starts from
// the defaults saved in the profile, which the Default button replaces with the working
// settings.
#pragma once

#include "calendar/VxCalendarParts.h"
#include "dialogs/CalendarFormat.h"
#include "dialogs/CalendarOption.h"
#include "dialogs/CalendarPaintPage.h"
#include "dialogs/CalendarStyle.h"
#include "engine/DPoint.h"
#include "platform/ui/Button.h"
#include "print/PSheet.h"

#include <functional>
#include <memory>

class CPositionPage;
class CVxEventDefine;

class CCalendarSheet : public CPSheet {
    DECLARE_DYNAMIC(CCalendarSheet)

public:
    static constexpr char kSection[] = "CalenderParts";

    explicit CCalendarSheet(LPCSTR caption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CCalendarSheet() override;

    // The profile's defaults over the working calendar; a value missing or shorter than its
    // block leaves the block as it is.
    void LoadDefaults();
    void SaveDefaults();
    // The attributes of part (blocks, fill, pictures, transparency) into the working calendar.
    void LoadFromPart(const CVxCalendarParts& part);
    // The working calendar's attributes into part; a cell picture whose kind is no longer
    // chosen is dropped first.
    void ApplyToPart(CVxCalendarParts& part);
    // The fill page's settings from the working fill, picture and fitting.
    void InitPaintPage();
    void EnableApply(BOOL enable);
    // A page changed something: Apply becomes possible for a calendar already placed.
    void OnPageModified();
    // Apply (revert false) or the sheet's undoing of an Apply (revert true).
    void UpdateEditedPart(bool revert);
    void RestoreEditedPart(CVxCalendarParts& part, CVxCalendarParts& backup);
    // The number of calendars the format page asks for (1..12).
    int GetCount() const;

    CVxCalendarParts& Working() { return *m_working; }
    CCalendarFormat& FormatPage() { return m_format; }
    CCalendarStyle& StylePage() { return m_style; }
    CCalendarPaintPage& PaintPage() { return m_paint; }
    CCalendarOption& OptionPage() { return m_option; }
    int Applied() const { return m_applied; }
    int Accepted() const { return m_accepted; }

    // Set by the caller before the sheet runs.
    int newCalendar = 0;
    CPositionPage* positionPage = nullptr;
    CVxCalendarParts* editedPart = nullptr;
    // The view's editing environment, for invalidating the edited part; may be null.
    CVxEventDefine* env = nullptr;
    // Moves a part to the typed position (millimetre texts) in its label cell.
    std::function<void(CVxParts& part, const CString& left, const CString& top)> placePart;
    // Told once, before the first Apply changes the edited part (the caller's undo step).
    std::function<void()> beforeFirstApply;

    INT_PTR DoModal() override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnDefaultButton();
    // The OK check of the pictures the pages ask for; false when a page was brought up.
    bool CheckPictures();

    CCalendarFormat m_format;
    CCalendarStyle m_style;
    CCalendarPaintPage m_paint;
    CCalendarOption m_option;
    std::unique_ptr<CVxCalendarParts> m_working;
    CButton m_defaultButton;
    std::unique_ptr<CVxCalendarParts> m_backup;
    int m_applied = 0;
    int m_accepted = 0;
    bool m_destroyed = false;
    int m_savedNoPrint = 0;
    double m_savedAngle = 0.0;
    DPoint m_savedCorners[2];
};

// What a page calls when it changed the working calendar.
void NotifySheetModified(CPropertyPage& page);

// The stored angle of an angle typed on the position page, which shows angles turning the
// other way: ((3600 - trunc(10 x typed)) mod 3600) / 10.
double CalendarAngleFromTyped(double typed);
