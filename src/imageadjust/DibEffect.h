// The effect page of the image adjustment sheet: the whole picture's transparency and edge
// blur and its drop shadow, written into the sheet's copies of the part's values at every
// change and previewed by a small photo part that draws them as the part will.
#pragma once

#include "controls/ColorButton.h"
#include "imageadjust/PaintedArea.h"
#include "images/VexaPhotoParts.h"
#include "platform/base/CSize.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;

class CDibEffect : public CPropertyPage {
    DECLARE_DYNAMIC(CDibEffect)

public:
    static constexpr int kTransparencyStep = 11;
    static constexpr int kBlurStep = 4;
    static constexpr int kOffsetLimit = 50;

    explicit CDibEffect(CDibSheet& sheet);
    ~CDibEffect() override;

    // The preview part takes the sheet's transparency, blur and shadow.
    void CopyToPreviewPart();
    // The preview frame as the page paints it, in the frame's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);
    const CVexaPhotoParts& PreviewPart() const { return m_previewPart; }

    int shadowCheck = 0;
    CString offsetXText;
    CString offsetYText;
    int blurPosition = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override { return TRUE; }

    afx_msg void OnShadowOn();
    afx_msg void OnShadowColour();
    afx_msg void OnOffsetXText();
    afx_msg void OnOffsetYText();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void ShowShadowControls();
    // A typed offset in range moves its slider and is taken; one outside is not stored.
    void OffsetTyped(int edit, int slider, CString& text, int& offset);
    // A slid offset written into its edit and taken.
    void OffsetSlid(int slider, int edit, CString& text, int& offset);
    void PreviewChanged();

    CDibSheet& m_sheet;
    CColorButton m_colourButton;
    CPaintedArea m_preview;
    CVexaPhotoParts m_previewPart;
    CSize m_copySize;

    DECLARE_MESSAGE_MAP()
};
