// The transparency page of the image adjustment sheet: up to four colours of the picture made
// transparent by clicking them in the preview, and the picture lifted toward white. It edits the
// sheet's settings; the preview shows them with the brightness, contrast and gamma of the other
// pages.
#pragma once

#include "imageadjust/PaintedArea.h"
#include "images/DIB.h"
#include "platform/base/CRect.h"
#include "platform/ui/PropertyPage.h"

class CDibSheet;

class CDibTrans : public CPropertyPage {
    DECLARE_DYNAMIC(CDibTrans)

public:
    static constexpr int kSlots = 4;
    static constexpr int kMaxPale = 100;

    explicit CDibTrans(CDibSheet& sheet);
    ~CDibTrans() override;

    // What a cleared slot holds: white in slot 0, "none" in the others.
    static COLORREF EmptyKeyColour(int slot);
    // The controls into the members, and the pale check and amount into the settings.
    void StorePale();
    // -1: the preview and all four swatches; 0 to 3: that swatch only.
    void InvalidateSwatches(int slot);

    int SelectedSlot() const { return m_selectedSlot; }
    // Where the preview shows the picture, in the page's client area; empty without one.
    CRect ImageRect();
    // The coloured part of a swatch, inside its outline.
    CRect SwatchRect(int slot) const;

    int paleCheck = 0;
    int paleSlider = 0;
    CString paleText;
    // While set, the cursor over the preview is the eyedropper.
    int eyedropper = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    afx_msg void OnKeyOn();
    afx_msg void OnClear();
    afx_msg void OnPaleOn();
    afx_msg void OnPaleText();
    afx_msg void OnPaleSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

private:
    void ShowKeyControls(bool show);
    void EnablePaleControls(bool enable);
    // The slider, edit and spin at value, and the settings after them.
    void TakePale(int value);
    // Both in the area's own coordinates.
    void DrawPreview(CDC& dc, const CRect& client);
    void DrawSwatch(CDC& dc, const CRect& client, int slot);

    CDibSheet& m_sheet;
    CDIB m_work;
    CPaintedArea m_preview;
    CPaintedArea m_swatchAreas[kSlots];
    int m_selectedSlot = 0;

    DECLARE_MESSAGE_MAP()
};
