// The " 塗り色 " page of the figure sheet: a colour, a picture, none, a gradient (the shared
// gradient chooser) or a hatch pattern, and the transparency of the edited part. A picture
// comes from the material picker; a palette part's picture is adjusted in the image
// adjustment sheet. Both are installed by the application; without them their buttons stay
// disabled.
#pragma once

#include "controls/ColorButton.h"
#include "controls/DecoGridWnd.h"
#include "controls/FillModeComboBox.h"
#include "controls/GradientChooser.h"
#include "dialogs/FigSheetPage.h"
#include "engine/AttributeRecords.h"

class CVxImageItem;
class CVxParts;
struct FigPropFlags;
struct FigPropValues;
struct ImageAdjustSettings;

class CFigPaintPage : public CFigSheetPage {
    DECLARE_DYNAMIC(CFigPaintPage)

public:
    // The radio index of the kinds, in the order of the buttons.
    enum Kind : int { kColour = 0, kPicture = 1, kNone = 2, kGradient = 3, kPattern = 4 };
    static constexpr int kTransparencyStep = 11;
    static constexpr int kMaxTransparencyPosition = 10;
    static constexpr int kPreviewResolution = 42;

    CFigPaintPage();
    ~CFigPaintPage() override;

    // The page's state from the sheet's values and flags.
    void Load(const FigPropFlags& flags, const FigPropValues& values);
    // Entries 9..19 and the fill; FALSE when the picture kind has no picture (quiet: never).
    BOOL Collect(FigPropFlags& flags, FillAttr& fill, bool quiet);
    // The line and fill of the page's own preview: the line page's values with the width in
    // whole millimetres, the fill by kind.
    void GetPreviewAttrs(LineAttr& line, FillAttr& fill);
    // The picture this page loaded, handed to the caller (nobody else holds it then); null when
    // it loaded none.
    CVxImageItem* TakeLoadedPicture();
    // Deletes a picture this page loaded.
    void DropLoadedPicture();

    int kind = -1;
    int hatch = -1;
    int kindsMet = 0;
    int transparency = 0;
    COLORREF colour = static_cast<COLORREF>(-1);
    COLORREF patternColour = static_cast<COLORREF>(-1);
    // The line page's values, for the page's own preview.
    int lineStyle = -1;
    CString lineWidthText;
    COLORREF lineColour = static_cast<COLORREF>(-1);
    // The picture of a picture fill: the sheet's, or one this page loaded.
    CVxImageItem* picture = nullptr;
    ImageAdjustSettings* adjust = nullptr;
    CVxParts* polygonSample = nullptr;
    CVxParts* curveSample = nullptr;
    int figurePart = 0;
    // Counts the pictures loaded here, so that a preview knows when it shows an old one.
    int pictureGeneration = 0;
    CGradientChooser chooser;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void DrawOwnPreview(CDC& dc, const RECT& area) override;

    afx_msg void OnKind();
    afx_msg void OnHatch();
    afx_msg void OnColour();
    afx_msg void OnPatternColour();
    afx_msg void OnSample(UINT id);
    afx_msg void OnDetails();
    afx_msg void OnRepeatChange();
    afx_msg void OnPicture();
    afx_msg void OnAdjust();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void ApplyVisibility();
    void Show(std::initializer_list<int> ids, bool show);
    void SyncChooserColours();
    void TakeChooserColours();
    bool GradientComplete() const;
    bool GradientInPlay() const;
    bool PatternInPlay() const;

    CColorButton m_colourButton;
    CColorButton m_patternButton;
    CFillModeComboBox m_hatchCombo;
    // The palette's own window over the frame control: a page paints under its controls.
    CDecoGridWnd m_gridWnd;
    bool m_loadedHere = false;

    DECLARE_MESSAGE_MAP()
};
