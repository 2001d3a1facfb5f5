// The text box background tab of the text settings sheet: the box behind the text filled with a
// colour, a picture, nothing (透明), a gradient chosen in the gradient chooser or a hatch pattern,
// and how transparent that background is. The sheet moves the box's fill into the page before it
// opens and reads it back at every preview.
#pragma once

#include "dialogs/FontFillPage.h"
#include "engine/AttributeRecords.h"

class CVxImageItem;

class CFontPaintPage : public CFontFillPage {
    DECLARE_DYNAMIC(CFontPaintPage)

public:
    enum Kind : int { kSolid = 0, kImage = 1, kTransparent = 2, kGradient = 3, kPattern = 4 };
    // The slider's steps of transparency.
    static constexpr int kLevelStep = 11;
    static constexpr int kMaxPosition = 10;

    CFontPaintPage();
    ~CFontPaintPage() override;

    // The radio of a fill type (1 colour, 4 picture, 0 none, 3 gradient, 2 pattern) and back.
    static int KindOfFill(int type);
    static int FillOfKind(int kind);

    // The box's fill and picture into the page.
    void LoadFill(const FillAttr& fill, CVxImageItem* picture);
    // The page's values over the box's fill: what the page does not set stays.
    void StoreFill(FillAttr& fill) const;
    CVxImageItem* Image() const { return m_image; }
    // The check made when the page is left and at OK while it is shown: a picture fill needs a
    // picture.
    BOOL ValidatePicture();
    int Kind() const { return m_kind; }

    // 0..110: the slider position times 11. The caller sets it before the sheet opens and reads
    // it afterwards.
    int transparency = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void TakeFillControls() override;
    bool GradientShown() const override;
    void AfterStyleChosen() override;
    void OnSliderScroll(UINT code, UINT pos, CScrollBar* bar) override;

    afx_msg void OnKind(UINT id);
    afx_msg void OnPicture();

private:
    void ShowKindControls();

    CVxImageItem* m_image = nullptr;
    int m_kind = -1;
    int m_pattern = -1;

    DECLARE_MESSAGE_MAP()
};
