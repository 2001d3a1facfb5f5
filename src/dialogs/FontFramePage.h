// The decorative frame tab of the text settings sheet: a frame picture chosen through the
// picture picker or removed, and how the frame picture is recoloured: left as it is, one
// colour, a gradient chosen in the gradient chooser, a picture, transparency or a hatch pattern.
// The page holds the frame part; the sheet hands it in and takes it back.
#pragma once

#include "dialogs/FontFillPage.h"
#include "images/VxImageFrameParts.h"

#include <memory>

class CFontFramePage : public CFontFillPage {
    DECLARE_DYNAMIC(CFontFramePage)

public:
    enum Kind : int {
        kOriginal = 0,
        kSolid = 1,
        kGradient = 2,
        kImage = 3,
        kTransparent = 4,
        kPattern = 5,
    };

    CFontFramePage();

    // The radio of a frame's recolouring (flag bit 0 and fill type), and the fill type of a
    // radio.
    static int KindOfFrame(std::uint16_t flags, int type);
    static int FillOfKind(int kind);

    // The frame's recolouring into the controls; without a frame nothing changes.
    void ReadFromFrame();
    // The controls into the frame's recolouring; without a frame nothing. Never refuses.
    void WriteToFrame();
    void UpdateControls();
    // The page's own copy of frame (null: none).
    void SetFrame(const CVxParts* frame);
    CVxImageFrameParts* Frame() const { return m_frame.get(); }
    int Kind() const { return m_kind; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void TakeFillControls() override;
    bool GradientShown() const override { return m_kind == kGradient; }
    void BeforePreview() override { WriteToFrame(); }

    afx_msg void OnChooseFrame();
    afx_msg void OnNoFrame();
    afx_msg void OnKind();
    afx_msg void OnGradientKind();

private:
    void FrameChanged();

    std::unique_ptr<CVxImageFrameParts> m_frame;
    int m_kind = kOriginal;
    int m_pattern = -1;

    DECLARE_MESSAGE_MAP()
};
