// The shadow tab of the text settings sheet: the drop shadow on or off, its offsets in percent
// of the size, and its fill: one colour, a picture, a gradient chosen in the gradient chooser or
// a hatch pattern. The page edits the shadow record of the decoration, which the sheet reads for
// every preview, and holds its own copy of the shadow picture.
#pragma once

#include "dialogs/FontRecordFillPage.h"
#include "engine/TextAttributeBlocks.h"

class CVxImageItem;

class CFontShadowPage : public CFontRecordFillPage {
    DECLARE_DYNAMIC(CFontShadowPage)

public:
    enum Kind : int { kSolid = 0, kImage = 1, kGradient = 2, kPattern = 3 };
    // Kind() is the kind chosen, one of these.
    using CFontRecordFillPage::Kind;
    static constexpr int kMaxOffset = 50;
    // The offsets a shadow switched on without any gets.
    static constexpr int kFirstOffset = 7;

    CFontShadowPage();

    // The shadow fields (on flag, offsets, fill) of one block into another; the rest stays.
    static void CopyShadow(const TextDecorationBlock& from, TextDecorationBlock& to);

    // The controls into the record: the on flag, the fill type and pattern, and the colours as
    // the type takes them.
    void ApplyRadioToRecord();
    GradientAttr GetShadowGradient() const;
    void SetShadowGradient(const GradientAttr& gradient, BOOL takeRepeat);
    void UpdateControls();
    // The check made when the page is left: a shadow on without offsets goes off silently; a
    // picture fill without a picture is refused with a message.
    BOOL Validate();
    // Every control from the record again.
    void RefreshFromRecord();

    // Only the shadow fields are the page's.
    TextDecorationBlock shadow;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void TakeFillControls() override;
    bool GradientShown() const override { return m_kind == kGradient && m_on != 0; }
    void AfterStyleChosen() override;
    void OnSliderScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void PaintPicture(CDC& dc) override;
    bool RestoresRefusedRepeat() const override { return false; }
    TextFillRecord& Record() override { return shadow.shadowFill; }

    afx_msg void OnShadowOn();
    afx_msg void OnKind(UINT id);
    afx_msg void OnOffsetXChange();
    afx_msg void OnOffsetYChange();

private:
    static GradientChooserSettings ChooserSettings(CFontShadowPage* page);
    // The offset controls of an axis show the value.
    void ShowOffset(int axis, int value);
    void TakeOffsetText(int axis);
    std::int16_t& Offset(int axis);

    int m_on = 0;

    DECLARE_MESSAGE_MAP()
};
