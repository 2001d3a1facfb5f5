// The palette editor: the colour table as a 16 × 16 grid of 16-pixel cells with one selected
// entry, changed through the colour dialog, saved to and loaded from palette files, or put back
// to the shipped "Default.pal". It edits the live table in place; a caller that wants Cancel to
// undo the edits keeps its own copy.
#pragma once

#include "controls/PaletteGrid.h"
#include "controls/PaletteGridWnd.h"
#include "platform/ui/Dialog.h"

class CPaletteConfigDlg : public CDialog {
public:
    explicit CPaletteConfigDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    int GetSelectedIndex() const { return m_nSelected; }
    const PaletteGridLayout& Layout() const { return m_layout; }
    // Repaints one cell, or the whole grid for an index outside the table.
    void InvalidateCell(int index);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnEditColor();
    afx_msg void OnLoadPalette();
    afx_msg void OnSavePalette();
    afx_msg void OnDefaultPalette();

private:
    void FitGridFrame();

    int m_nCount = 256;
    int m_nSelected = 0;
    PaletteGridLayout m_layout;
    CPaletteGridWnd m_gridWnd;

    DECLARE_MESSAGE_MAP()
};
