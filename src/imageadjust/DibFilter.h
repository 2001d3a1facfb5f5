// The special effect page of the image adjustment sheet: one of seventeen effects chosen from a
// list, with its size or level, transparency and colour where the effect has them, and a
// preview of the effect on a reduced copy of the picture. The pixel work is the picture's own.
#pragma once

#include "controls/ColorButton.h"
#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "platform/base/CRect.h"
#include "platform/ui/PropertyPage.h"

#include <array>

class CDibSheet;
struct ImageAdjustSettings;

// What the page offers for one effect.
struct FilterKindInfo {
    const char* name;
    // Null when the effect has no size.
    const char* sizeLabel;
    const char* unit;
    int minimum;
    int maximum;
    bool transparency;
    bool colour;
    // Stored when the effect is chosen; -1 leaves the value as it is.
    int levelOnChoice;
    int transparencyOnChoice;
    int mosaicOnChoice;
    // The level リセット stores; -1 when リセット does nothing.
    int levelOnReset;
};

class CDibFilter : public CPropertyPage {
    DECLARE_DYNAMIC(CDibFilter)

public:
    static constexpr int kKinds = 17;
    static constexpr int kMosaic = 10;
    static const std::array<FilterKindInfo, kKinds>& KindTable();
    // The kind's size value in the settings: the mosaic size or the level.
    static int SizeValue(const ImageAdjustSettings& settings);

    explicit CDibFilter(CDibSheet& sheet);
    ~CDibFilter() override;

    // The preview in the area's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);
    // The picture the last paint drew, after the effect.
    const CDIB& FilteredCopy() const { return m_filtered; }

    int kindIndex = 0;
    CString sizeText;
    CString transparencyText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnReset() override;

    afx_msg void OnKind();
    afx_msg void OnColour();
    afx_msg void OnSizeText();
    afx_msg void OnTransparencyText();
    afx_msg void OnResetButton();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    const FilterKindInfo& Kind() const;
    void ShowValues();
    void LayoutParameters();
    void ShowRangeMessage(int minimum, int maximum);
    void PreviewChanged();

    CDibSheet& m_sheet;
    CColorButton m_colourButton;
    CPaintedArea m_preview;
    CDIB m_reduced;
    CDIB m_filtered;
    // Set once the page shows its values: the edits' changes before are the page's own.
    bool m_ready = false;

    DECLARE_MESSAGE_MAP()
};
