// The soft-edge pattern page of the image adjustment sheet: the picture fades out toward its
// edges along one of thirty patterns, inverted or not, from a start position to the position
// where it is fully transparent. It edits the sheet's soft-edge record; the type-0 sheet moves
// the chosen pattern with the arrow keys while a pattern button has the focus.
#pragma once

#include "controls/BokashiButton.h"
#include "imageadjust/ImageSheetPageKinds.h"
#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "platform/base/CRect.h"
#include "platform/ui/PropertyPage.h"

#include <array>

class CDibSheet;

class CDibBokashi : public CPropertyPage, public SoftEdgeKeys {
    DECLARE_DYNAMIC(CDibBokashi)

public:
    static constexpr int kPatterns = 30;
    static constexpr int kColumns = 6;
    static constexpr int kMaxAmount = 99;
    // Each row as the soft-edge record holds it: shape, placement, anchor, sample start,
    // sample transparency position, flags. Row n belongs to button "P<n + 1>".
    using PatternRow = std::array<int, 6>;
    static const std::array<PatternRow, kPatterns>& PatternTable();
    // The first row whose shape, placement and anchor are the record's, or -1.
    static int FindPattern(const int* softEdge);

    explicit CDibBokashi(CDibSheet& sheet);
    ~CDibBokashi() override;

    bool PatternHasFocus() override;
    void MoveSelection(int key) override;

    int SelectedPattern() const { return m_selectedPattern; }
    // Pattern n (0 to 29) chosen: the record takes its shape, placement and anchor.
    void SelectPattern(int n);
    // The preview in the area's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);

    int softEdgeCheck = 0;
    int invertCheck = 0;
    CString visibleText;
    CString fadeText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    afx_msg void OnSoftEdgeOn();
    afx_msg void OnInvert();
    afx_msg void OnReset();
    afx_msg void OnPattern(UINT id);
    afx_msg void OnVisibleText();
    afx_msg void OnFadeText();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void SyncPatternButtons();
    void EnablePatternButtons();
    void EnableAmountControls();
    // The two amounts add up to at most 99: the side that did not change gives way.
    void KeepAmountsApart(bool visibleChanged);
    void SetAmountText(int edit, int value);
    void PreviewChanged();
    // The cache resampled to size and laid over white through the record's soft-edge mask;
    // false when the mask cannot be made.
    bool ComposeSoftEdge(CSize size);

    CDibSheet& m_sheet;
    std::array<CBokashiButton, kPatterns> m_buttons;
    CPaintedArea m_preview;
    CDIB m_cache;
    bool m_softEdgeShown = false;
    int m_selectedPattern = -1;
    int m_pageInitialised = 0;

    DECLARE_MESSAGE_MAP()
};
