// The カレンダー背景 page of the calendar sheet: the calendar's background as a colour, a picture,
// nothing, a gradient (the shared gradient chooser with the calendar's settings) or a hatch
// pattern, and the calendar's transparency. The page keeps the fill in its own controls and
// writes it into the working calendar whenever its preview is painted; the transparency goes
// in at once.
#pragma once

#include "controls/ColorButton.h"
#include "controls/FillModeComboBox.h"
#include "controls/GradientChooser.h"
#include "dialogs/CalendarPage.h"
#include "engine/AttributeRecords.h"

class CVxCalendarParts;

class CCalendarPaintPage : public CCalendarPage {
    DECLARE_DYNAMIC(CCalendarPaintPage)

public:
    // The page's kinds, in the order of its radio buttons.
    enum Kind : int { kColour = 0, kPicture = 1, kTransparent = 2, kGradient = 3, kPattern = 4 };

    CCalendarPaintPage();

    static int KindOfFillType(int type);
    static int FillTypeOfKind(int kind);
    // The page's settings from a calendar's fill, fitting and transparency; the controls follow
    // when the page is up.
    void LoadFrom(const CVxCalendarParts& calendar);
    // The page's settings into a fill record.
    void GetFillSettings(FillAttr& fill) const;
    // The picture kind is chosen and the working calendar has no picture.
    bool LacksPicture() const;

    CGradientChooser& Chooser() { return m_chooser; }
    void PaintPreview(CDC& dc) override;
    void PaintPane(CDC& dc, int id) override;
    void PaneMouse(int id, UINT message, CPoint point) override;
    int kind = kTransparent;
    int pattern = 0;
    int fit = 3;
    int transparencyStep = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override {}

    afx_msg void OnKind();
    afx_msg void OnColour1();
    afx_msg void OnColour2();
    afx_msg void OnHatch();
    afx_msg void OnFit();
    afx_msg void OnRepeatChange();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSample(UINT id);
    afx_msg void OnDetails();
    afx_msg void OnChoosePicture();

private:
    void UpdatePaintControls();
    // The style grid and the preview drawn again.
    void Refresh();
    void PickColour(CColorButton& button, COLORREF& colour);

    CGradientChooser m_chooser;
    CColorButton m_colour1;
    CColorButton m_colour2;
    CFillModeComboBox m_hatch;
    CCalendarPane m_grid;
    // Set while the page writes its own controls.
    int m_filling = 0;

    DECLARE_MESSAGE_MAP()
};
