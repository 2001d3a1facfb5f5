// The quick-style picker "クイック飾り文字": two scrolling grids of live previews, the shipped
// presets and the user's own styles. Each click puts the style on the parent text settings
// sheet as a preview; OK hands the choice back (m_nQuickSel or m_nMySel, and m_bUseStyleFont)
// for the caller to apply for good. Cancelling leaves undoing the previews to the caller.
// "削除" deletes a user style from the library; the sheet writes the file when it closes.
#pragma once

#include "controls/DecoGridWnd.h"
#include "controls/DecoStyleGrid.h"
#include "platform/gdi/CBitmap.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <vector>

class CScrollBar;
class FontList;
class TextStyleLibrary;
class TextStyleSheet;

class CDecoSelect : public CDialog {
public:
    static constexpr int kCellWidth = DecoStyleGrid::kCellWidth;
    static constexpr int kCellHeight = DecoStyleGrid::kCellHeight;

    // The parent gets every selection at once when it is a TextStyleSheet.
    explicit CDecoSelect(CWnd* pParent);
    ~CDecoSelect() override;

    // Set by the caller before DoModal; not owned.
    TextStyleLibrary* m_pQuickStyles = nullptr;
    TextStyleLibrary* m_pMyStyles = nullptr;
    // The faces a style's font is looked up in; the application's list unless set before.
    const FontList* m_pFontList = nullptr;

    int m_nQuickSel = -1;
    int m_nMySel = -1;
    BOOL m_bUseStyleFont = FALSE;

    BOOL OnInitDialog() override;
    // The preview of one style drawn into a 120 x 60 bitmap compatible with dc.
    void RenderPreview(const TextStyleLibrary& library, int index, CDC& dc, CBitmap& bitmap);

    const DecoStyleGrid& QuickGrid() const { return m_quick.layout; }
    const DecoStyleGrid& MyGrid() const { return m_my.layout; }

protected:
    void OnOK() override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDelete();

private:
    struct Grid {
        UINT frameId = 0;
        UINT scrollId = 0;
        TextStyleLibrary* library = nullptr;
        DecoStyleGrid layout;
        CDecoGridWnd wnd;
        // Rendered on first sight, one per style.
        std::vector<std::unique_ptr<CBitmap>> previews;
    };

    void SetUpGrid(Grid& grid, TextStyleLibrary* library);
    int Selected(const Grid& grid) const;
    void LayoutGrid(Grid& grid, bool force);
    void PaintGrid(Grid& grid, CDC& dc);
    CBitmap* Preview(Grid& grid, int index, CDC& dc);
    void RepaintGrids();
    void ApplySelection();
    void UpdateButtons();

    TextStyleSheet* m_pSheet = nullptr;
    Grid m_quick;
    Grid m_my;

    DECLARE_MESSAGE_MAP()
};
