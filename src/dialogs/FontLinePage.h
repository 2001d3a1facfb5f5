// The border tab of the text settings sheet: the corner radii of the text box, the style,
// colour and width of its border line, and the margin between border and text, each length in
// millimetres with one decimal. The sheet reads the page's texts at every preview.
#pragma once

#include "controls/ColorButton.h"
#include "dialogs/FontSheetPage.h"
#include "dialogs/TextPreviewFrame.h"
#include "controls/PenStyleComboBox.h"

class CFontSheet;
class CSliderCtrl;
struct TextSettingsRecord;

class CFontLinePage : public CFontSheetPage {
    DECLARE_DYNAMIC(CFontLinePage)

public:
    // Line width and margin, in 0.1 mm.
    static constexpr int kMaxLength = 200;

    CFontLinePage();

    // The texts from the record's box: radii from their percentages of the half sizes, width
    // and margin from 0.1 mm.
    void LoadBox(const TextSettingsRecord& record);
    // The texts into the record's box: radii as percentages of the half sizes (0..100), width
    // and both margins in 0.1 mm within what the controls offer. A text still as LoadBox wrote
    // it leaves its value alone, so the one decimal shown costs no precision.
    void StoreBox(TextSettingsRecord& record) const;
    bool IsCreated() const { return m_created != 0; }
    void InvalidatePreview();

    // Horizontal, then vertical corner radius.
    CString radiusText[2];
    // 0 none .. 5 dash-dot-dot; -1 while unknown.
    int styleIndex = -1;
    CString widthText;
    CString marginText;
    COLORREF colour = static_cast<COLORREF>(-1);
    // Half the text box, in 0.1 mm; 0 leaves that radius unset.
    double halfSize[2] = {0.0, 0.0};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    afx_msg void OnRadiusChange();
    afx_msg void OnRadiusSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLengthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnWidthChange();
    afx_msg void OnMarginChange();
    afx_msg void OnStyleChange();
    afx_msg void OnColour();
    afx_msg void OnActualSize();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    CSliderCtrl* Slider(int id) const;
    void SetUpRadius(int axis);
    void SetUpLength(int spinId, int sliderId, const CString& text, int spinPos);
    void SyncRadiusSliders();
    void ShowLineControls();
    // A typed width or margin: moves spin and slider to it when it is a new value in range.
    bool TakeLength(int editId, int& lastValue);
    void PaintPreview(CDC& dc, const RECT& area);

    CPenStyleComboBox m_styleCombo;
    CColorButton m_colourButton;
    TextPreviewFrame m_preview;
    // The texts as LoadBox wrote them: radii, width, margin.
    CString m_loadedRadius[2];
    CString m_loadedWidth;
    CString m_loadedMargin;
    // The last width and margin taken from their edits, in 0.1 mm.
    int m_widthValue = 0;
    int m_marginValue = 0;
    int m_created = 0;

    DECLARE_MESSAGE_MAP()
};
