// The "影" page of the figure sheet: shadow on, its offsets in percent of the part (-50..50,
// optionally linked), its blur and its colour. A hatch or gradient shadow fill is carried
// through untouched until the colour button makes it a solid colour.
#pragma once

#include "controls/ColorButton.h"
#include "dialogs/FigSheetPage.h"
#include "engine/AttributeRecords.h"

struct FigPropFlags;
struct FigPropValues;

class CFigShadowPage : public CFigSheetPage {
    DECLARE_DYNAMIC(CFigShadowPage)

public:
    static constexpr int kMaxOffset = 50;
    static constexpr int kBlurStep = 4;
    static constexpr int kMaxBlurPosition = 10;

    // What the shadow fill becomes: unchanged, a colour, none, or the gradient or hatch it was.
    enum FillState : int { kUnchanged = -1, kColour = 0, kNone = 1, kGradient = 2, kHatch = 3 };

    CFigShadowPage();

    // The page's state from the sheet's values and flags.
    void Load(const FigPropFlags& flags, const FigPropValues& values);
    // Entries 28..39, 41, 43, 44 and the shadow values; never refuses.
    void Collect(FigPropFlags& flags, FigPropValues& values) const;

    // 0 off, 1 on, 2 undecided.
    int shadowOn = 2;
    CString offsetText[2];
    // The parts' offsets agreed, or the user set them; otherwise the 10 shown is not written.
    bool offsetsDecided = true;
    int fillState = kUnchanged;
    // The shadow fill as the sheet handed it over, for the gradient and hatch it carries.
    FillAttr fill;
    // 0 or 1; -1 while undecided and untouched.
    int link = -1;
    // 0..40 in steps of 4, -1 undecided.
    int blur = -1;
    COLORREF colour = static_cast<COLORREF>(-1);
    // The flags of the fill handed over: which of its values were decided.
    int fillFlags[11] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnShadowOn();
    afx_msg void OnOffsetChange(UINT id);
    afx_msg void OnLink();
    afx_msg void OnColour();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void EnableShadowControls();
    void SetOffset(int axis, int value, bool text);

    CColorButton m_colourButton;

    DECLARE_MESSAGE_MAP()
};
