// The deformation tab of the text settings sheet: no deformation, each character bent into one
// of 61 shapes, or the whole block into one of 12; the shapes as pictures in a scrolling grid of
// three columns, the amount from small to large, and the preview.
#pragma once

#include "controls/DecoGridWnd.h"
#include "dialogs/DeformPatternPictures.h"
#include "dialogs/FontSheetPage.h"
#include "dialogs/TextPreviewFrame.h"
#include "engine/TextAttributeBlocks.h"
#include "platform/ui/ScrollBar.h"

class CFontSheet;

class CFontHenkeiPage : public CFontSheetPage {
    DECLARE_DYNAMIC(CFontHenkeiPage)

public:
    // The kind buttons, in the order of their radio group.
    enum Kind : int { kNoDeformation = 0, kPerCharacter = 1, kWholeBlock = 2 };
    static constexpr int kColumns = 3;
    static constexpr int kCharacterPatterns = 61;
    static constexpr int kBlockPatterns = 12;
    // The pattern index of a text without a deformation.
    static constexpr std::uint16_t kNoPattern = 0xFFFF;

    CFontHenkeiPage();

    // Takes the sheet's two flags and the kind and pattern from mode and block again (after a
    // style was applied or the snapshot restored), and shows them.
    void ReloadFromBlock();
    // Reads the controls into the block: the amount with a deformation, else no pattern.
    void Collect();
    bool IsCreated() const { return m_created != 0; }
    // The bytes of a deformation block that this page edits, from the pattern index to the
    // amount.
    static void CopyPageBytes(TextDeformationBlock& to, const TextDeformationBlock& from);
    static int PatternCount(int kind);
    // The highest first row of a grid of count patterns showing visibleRows rows.
    static int HighestFirstRow(int count, int visibleRows);

    // Draws the grid (page coordinates) as its window shows it.
    void DrawGrid(CDC& dc);
    RECT GridRect() const { return m_grid; }
    int VisibleRows() const { return m_visibleRows; }
    CScrollBar& GridScrollBar() { return m_gridBar; }

    // The deformation as the sheet gave it: its mode and the bytes this page edits.
    int mode = 0;
    TextDeformationBlock block;
    int amountSlider = 0;
    int kind = kNoDeformation;
    int selectedPattern = 0;
    int firstRow = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    afx_msg void OnKindClicked(UINT id);
    afx_msg void OnActualSize();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    void BuildGrid();
    // The kind and the selected pattern that mode and the pattern index stand for.
    void KindFromBlock();
    void UpdateEnabling();
    void UpdateScrollRange();
    void ScrollGridTo(int row);
    void InvalidateGrid();
    void InvalidatePreview();
    void PaintPreview(CDC& dc, const RECT& area);

    TextPreviewFrame m_preview;
    CDecoGridWnd m_gridWnd;
    CScrollBar m_gridBar;
    DeformPatternPictures m_pictures;
    RECT m_grid{0, 0, 0, 0};
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_visibleRows = 0;
    int m_patternCount = 0;
    int m_created = 0;

    DECLARE_MESSAGE_MAP()
};
