// What the fill tabs of the text settings sheet (letter colour, shadow, decorative frame, text box
// background) share: the gradient chooser with the page's own settings, the sheet's preview
// with its scroll bars, and the handlers of the chooser's controls. A tab says when its gradient
// is shown and what follows a chosen style, sample, details result or repeat count.
#pragma once

#include "controls/ColorButton.h"
#include "controls/DecoGridWnd.h"
#include "controls/FillModeComboBox.h"
#include "controls/GradientChooser.h"
#include "dialogs/FontSheetPage.h"
#include "dialogs/TextPreviewFrame.h"

#include <span>

class CVxImageItem;

class CFontFillPage : public CFontSheetPage {
    DECLARE_DYNAMIC(CFontFillPage)

public:
    CFontFillPage(UINT templateId, GradientChooserSettings chooserSettings);

    bool IsCreated() const { return m_created != 0; }
    // Until it is first shown the tab only holds the record's values: the sheet reads the record.
    bool WasShown() const { return m_shown != 0; }
    void InvalidatePreview();
    CGradientChooser& Chooser() { return m_chooser; }
    const CGradientChooser& Chooser() const { return m_chooser; }

    // The six hatch items of a pattern combo, data 0x20000 + i.
    static void FillPatternCombo(CFillModeComboBox& combo);
    // The picture centred in area (page client coordinates) with its aspect kept, on white,
    // inside the area shrunk by 2 and 3 pixels and then by 2 more; without a picture the area
    // takes the button face colour.
    static void DrawPictureArea(CDC& dc, const RECT& area, const CVxImageItem* picture);

protected:
    // The gradient is the chosen kind: the grid is drawn and takes clicks.
    virtual bool GradientShown() const = 0;
    // After a style cell was chosen into the chooser's state.
    virtual void AfterStyleChosen() {}
    // After a sample or the details dialog's result went through the chooser's apply.
    virtual void AfterGradientTaken() {}
    // A valid new repeat count is in the chooser's repeat text.
    virtual void AfterRepeatChanged() {}
    // The kind radios, the colour buttons and the pattern combo into the page's values.
    virtual void TakeFillControls() = 0;
    // Scroll messages that were not the preview's.
    virtual void OnSliderScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {}
    // The picture sample's area (page client coordinates), when the page has one.
    virtual void PaintPicture(CDC& /*dc*/) {}
    // Runs before the sheet draws the preview from the page's values.
    virtual void BeforePreview() {}
    // The repeat edit gets the previous value back when a typed one is refused.
    virtual bool RestoresRefusedRepeat() const { return true; }

    BOOL OnSetActive() override;

    // The frame and background tabs' colours for their kind: the face colour for one colour
    // and a pattern, the pattern colour and type for a pattern, the chooser for a gradient.
    void ShowBoxColourControls(bool solid, bool pattern, bool gradient);
    // The kind radios (ids in the order of the kinds) checked at kind and the pattern combo at
    // pattern, without their notifications changing anything.
    void ShowKindRadios(std::span<const int> radios, int kind, int pattern);
    // The kind whose radio is checked; fallback when none is.
    int CheckedKind(std::span<const int> radios, int fallback) const;
    // Once the controls exist: the checked radio into kind, the combo's hatch (when one is
    // chosen) into pattern, and the chooser's end colours from the colour buttons.
    void TakeKindPatternColours(std::span<const int> radios, int& kind, int& pattern);
    // The two colour buttons and the pattern combo with its six hatches.
    void AttachFillControls(int colour1Id, int colour2Id, int comboId);
    // The chooser takes its sample buttons and the grid; the preview frame its bars.
    void AttachChooserAndPreview();
    // The picture sample over its control, painted by PaintPicture.
    void AttachPictureArea(int id);
    void InvalidateGrid();
    void InvalidatePicture();
    void SetRepeatSpin();
    // The chooser's controls with the details button, shown only for a gradient.
    void ShowChooser(BOOL show);
    // The samples rebuilt from the current settings and the one holding its stops highlighted.
    void MatchSamples();
    void EnableControl(int id, BOOL enable);
    void ShowControl(int id, BOOL show);
    void SetControlText(int id, const CString& text);
    void RedrawChooser();
    // A stored gradient into the chooser's state: kind, the angle and centre as whole numbers
    // (left empty when negative), the parameter words, the stops away from both ends as the
    // inner stops (none without a stop list of 2..8) and the repeat count. The end colours are
    // the page's buttons', set apart.
    void LoadChooserGradient(const GradientAttr& gradient);
    // The chooser's state over a stored gradient: what the state does not hold (no stop list,
    // an empty angle or centre) stays as stored; the repeat count within 1..10.
    void StoreChooserGradient(GradientAttr& gradient) const;
    // A copy of picture (null: none) in slot, replacing what slot held.
    static void HoldCopy(CVxImageItem*& slot, CVxImageItem* picture);
    // The installed picker's fill picture into slot, the area control redrawn (0: none) and the
    // preview drawn anew; false when there is no picker or nothing was chosen.
    bool PickFillPicture(CVxImageItem*& slot, BOOL background, int areaId);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSample(UINT id);
    afx_msg void OnDetails();
    afx_msg void OnRepeatChange();
    afx_msg void OnActualSize();
    afx_msg void OnColour1();
    afx_msg void OnColour2();
    afx_msg void OnPatternChange();

    CGradientChooser m_chooser;
    TextPreviewFrame m_preview;
    // Colour 1 (the face or start colour), colour 2 (the pattern or end colour), the hatch.
    CColorButton m_colour1;
    CColorButton m_colour2;
    CFillModeComboBox m_patternCombo;
    // A page's own client area is not painted: the grid and the picture sample paint in
    // windows over their frames.
    CDecoGridWnd m_gridWnd;
    CDecoGridWnd m_pictureWnd;
    int m_created = 0;
    int m_shown = 0;
    BOOL m_chooserShown = FALSE;
    // Set while the page writes its own controls, so their notifications change nothing.
    int m_filling = 0;
    int m_previewLine = TextPreviewFrame::kLineStep;
    int m_previewPage = TextPreviewFrame::kPageStep;

private:
    // The chooser shows its strip again whenever it refreshes it; a hidden chooser stays hidden.
    void KeepChooserHidden();
    void PickColour(CColorButton& button);
    void PaintPreview(CDC& dc, const RECT& area);
    void PaintGrid(CDC& dc);

    DECLARE_MESSAGE_MAP()
};
