// The image quality page of the image adjustment sheet: brightness, contrast and gamma, a soft
// focus, a one-colour toning and a mosaic, edited in the sheet's settings at every change, with
// a preview of them together. Out-of-range typing is ignored while typing; leaving the page
// names the first bad value and keeps the user on it.
#pragma once

#include "controls/ColorButton.h"
#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;

class CDibBright : public CPropertyPage {
    DECLARE_DYNAMIC(CDibBright)

public:
    static constexpr int kMosaicChoices = 6;

    explicit CDibBright(CDibSheet& sheet);
    ~CDibBright() override;

    // The mosaic choice (0 none, 1 to 5 for 4 to 32 pixels) of a stored block size, and back.
    static int MosaicIndexOf(int size);
    static int MosaicSizeOf(int index);
    // The soft focus choice (なし, 弱, 中, 強) of a stored softness, and back.
    static int SoftChoiceOf(int softness);
    static int SoftnessOf(int choice);
    // A typed gamma cut to the digits the edit keeps: 2.345 becomes 2.34, 0.015 stays.
    static double CutGamma(double value);

    // The preview frame as the page paints it, in the frame's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);
    // The adjusted copy the preview shows; empty until the next paint after a change.
    const CDIB& AdjustedCopy() const { return m_adjusted; }

    CString contrastText;
    CString brightnessText;
    int softRadio = 0;
    int toningRadio = 0;
    int mosaicIndex = 0;
    int mosaicCheck = 0;
    int mosaicRadio = -1;
    double gammaValue = 1.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnReset() override;

    afx_msg void OnBrightnessText();
    afx_msg void OnContrastText();
    afx_msg void OnGammaText();
    afx_msg void OnBrightnessSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnContrastSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGammaSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSoft(UINT id);
    afx_msg void OnToning(UINT id);
    afx_msg void OnToningColour();
    afx_msg void OnMosaicOn();
    afx_msg void OnMosaicRadio(UINT id);
    afx_msg void OnMosaicList();
    afx_msg void OnResetButton();

private:
    // The settings' values into the members and the controls.
    void ShowSettings();
    // A brightness or contrast text typed into edit: taken when it is in range and new.
    void TakeValueText(int edit, int slider, int& field);
    // A brightness or contrast spin step: the edit, the spin and the slider at the new value.
    void StepValue(int edit, int spin, int slider, int& field, int delta);
    void MoveGammaControls(double value);
    void ShowToningColour();
    void EnableMosaicRadios();
    void PreviewChanged();

    CDibSheet& m_sheet;
    CDIB m_adjusted;
    CColorButton m_toningButton;
    CPaintedArea m_preview;

    DECLARE_MESSAGE_MAP()
};
