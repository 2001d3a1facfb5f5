// The 文字 page of the calendar sheet: face, size, emphasis, anchor and colours of the weekday
// labels and of the dates, their cell backgrounds (a picture only in the grid), frame height and
// lines. Every change goes into the working calendar at once.
#pragma once

#include "controls/ColorButton.h"
#include "controls/ColorTextButton.h"
#include "controls/FontComboBox.h"
#include "dialogs/CalendarPage.h"

#include <memory>

class CCellImageItem;
class CVxParts;

// The cell picture an illustration becomes: a metafile part's metafile, or any other part's
// bitmap brought within 512 x 512; null when the part holds neither.
std::unique_ptr<CCellImageItem> CellImageFromIllustration(CVxParts& picked);

class CCalendarStyle : public CCalendarPage {
    DECLARE_DYNAMIC(CCalendarStyle)

public:
    CCalendarStyle();

    // Lets the user pick the picture of the weekday or the date cells; true when one was taken.
    bool PickWeekdayCellImage();
    bool PickDateCellImage();

public:
    void PaintPreview(CDC& dc) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override {}

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnWeekdayFace();
    afx_msg void OnDateFace();
    afx_msg void OnCheck();
    afx_msg void OnWeekdayAnchor();
    afx_msg void OnDateAnchor();
    afx_msg void OnColour(UINT id);
    afx_msg void OnWeekdayBackKind();
    afx_msg void OnDateBackKind();
    afx_msg void OnWeekdayImage();
    afx_msg void OnDateImage();

private:
    void FillBackgroundLists();
    void UpdateStyleControls();
    void TakeFace(CFontComboBox& combo, char* face);
    void PickAnchor(int id, std::int32_t& anchor);
    bool PickCellImage(bool weekday);

    CFontComboBox m_weekdayFace;
    CFontComboBox m_dateFace;
    CColorTextButton m_textColours[12];
    CColorButton m_backColours[4];
    int m_weekdaySize = 0;
    int m_dateSize = 0;
    int m_weekdayRow = 100;
    int m_dateRow = 100;
    int m_weekdayLine = 0;
    int m_dateLine = 0;
    int m_weekdayBold = 0;
    int m_weekdayUnderline = 0;
    int m_weekdayItalic = 0;
    int m_dateBold = 0;
    int m_dateUnderline = 0;
    int m_dateItalic = 0;

    DECLARE_MESSAGE_MAP()
};
