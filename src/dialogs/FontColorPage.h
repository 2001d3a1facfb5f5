// The letter colour tab of the text settings sheet: the letters filled with one colour, a
// picture, a gradient chosen in the gradient chooser, or a two-colour hatch pattern. The page
// edits the letter fill record of the decoration and holds its own copy of the fill picture.
#pragma once

#include "dialogs/FontRecordFillPage.h"
#include "engine/TextAttributeBlocks.h"

class CVxImageItem;

class CFontColorPage : public CFontRecordFillPage {
    DECLARE_DYNAMIC(CFontColorPage)

public:
    enum Kind : int { kSolid = 0, kImage = 1, kGradient = 2, kPattern = 3 };
    // Kind() is the kind chosen, one of these.
    using CFontRecordFillPage::Kind;

    CFontColorPage();

    // The radio of a stored fill type (1 solid, 4 image, 3 gradient, 2 pattern; others solid),
    // and the fill type of a radio.
    static int KindOfFill(int type);
    static int FillOfKind(int kind);

    // Reads the controls; with the picture kind and no picture it says so and refuses.
    BOOL ValidateImage();
    // Every control and the chooser from the record again.
    void ReloadFromRecord();

    TextFillRecord fill;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void TakeFillControls() override;
    bool GradientShown() const override { return m_kind == kGradient; }
    void AfterStyleChosen() override;
    void PaintPicture(CDC& dc) override;
    TextFillRecord& Record() override { return fill; }

    afx_msg void OnKind(UINT id);

private:
    static GradientChooserSettings ChooserSettings(CFontColorPage* page);
    // The radio, the combo and the buttons into the record, as the kind takes them.
    void Collect();
    // The buttons from the record as the kind shows them.
    void LoadButtons(int kind);
    void ShowKindControls();
    void TakeGradient(const GradientAttr& gradient, BOOL takeRepeat);

    DECLARE_MESSAGE_MAP()
};
