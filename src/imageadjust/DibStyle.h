// The border page of the image adjustment sheet ("枠"): a line border round the picture, and a
// decorative frame part chosen through the material picker. The page owns a frame chosen here
// until it is handed on; the frame the part had at opening stays the part's.
#pragma once

#include "controls/ColorButton.h"
#include "imageadjust/PaintedArea.h"
#include "platform/ui/PropertyPage.h"

#include <memory>

class CDibSheet;
class CVxImageFrameParts;

class CDibStyle : public CPropertyPage {
    DECLARE_DYNAMIC(CDibStyle)

public:
    static constexpr int kMaxWidth = 200;

    explicit CDibStyle(CDibSheet& sheet);
    ~CDibStyle() override;

    // The decorative frame shown now, or null.
    CVxImageFrameParts* CurrentFrame() const { return m_current; }
    // The frame chosen here, for the caller that installs it; null when the current frame is
    // the one the part had (or none). The page no longer owns what it hands out.
    std::unique_ptr<CVxImageFrameParts> TakeChosenFrame();
    // The pen the preview strokes a border of width (0.1 mm) with: a pixel a tenth of a
    // millimetre, as the transparency page's preview leaves half of it aside.
    static int BorderPenWidth(int width) { return width; }

    int borderCheck = 0;
    int decoCheck = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    afx_msg void OnBorderOn();
    afx_msg void OnFrameOn();
    afx_msg void OnColour();
    afx_msg void OnChooseFrame();
    afx_msg void OnFrameDetails();
    afx_msg void OnWidthText();
    afx_msg void OnWidthSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    int TypedWidth() const;
    void ShowControls();
    void SetWidthText(int value);
    void Paint(CDC& dc);

    CDibSheet& m_sheet;
    CColorButton m_colour;
    CPaintedArea m_preview;
    // The part's frame when the sheet opened: never freed here.
    CVxImageFrameParts* m_opening = nullptr;
    CVxImageFrameParts* m_current = nullptr;
    CVxImageFrameParts* m_stashed = nullptr;
    // The one frame the page owns: chosen here, shown as current or kept as the stash.
    std::unique_ptr<CVxImageFrameParts> m_owned;

    DECLARE_MESSAGE_MAP()
};
