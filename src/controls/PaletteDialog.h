// The colour picker: a small popup of the 256 colours of the colour table, opened below the
// window it is anchored to (above it when there is no room below). A click on a colour takes
// it; a click anywhere else, or a right click, cancels. Its palette button opens the palette
// editor and keeps the picker open.
#pragma once

#include "controls/PaletteGrid.h"
#include "controls/PaletteGridWnd.h"
#include "platform/ui/BitmapButton.h"
#include "platform/ui/Dialog.h"

class CPaletteDialog : public CDialog {
public:
    // pAnchor must not be null; its screen rectangle is taken now.
    explicit CPaletteDialog(CWnd* pAnchor, CWnd* pParent = nullptr);
    ~CPaletteDialog() override;

    // The colour shown as current when opening; the colour chosen after IDOK.
    COLORREF m_color = 0;

    BOOL OnInitDialog() override;

    const PaletteGridLayout& Layout() const { return m_layout; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    afx_msg void OnPaletteEdit();

private:
    void TakeCapture();
    // Lets go of the mouse if the picker holds it, and of no other window's.
    void DropCapture();

    CRect m_anchor;
    int m_nMargin = 4;
    BYTE* m_pTable = nullptr;
    PaletteGridLayout m_layout;
    CPaletteGridWnd m_gridWnd;
    CBitmapButton m_button;
    CRect m_buttonRect;

    DECLARE_MESSAGE_MAP()
};
