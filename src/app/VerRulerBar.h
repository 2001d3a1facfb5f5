// The ruler along the left of the editing area (bar 128), 19 pixels wide, its labels turned a
// quarter to read upwards.
#pragma once

#include "app/RulerBar.h"

class CVerRulerBar : public CRulerBar {
public:
    CVerRulerBar();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Docked, the ruler runs the whole length of its edge.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void DrawCursorMark(int position) override;

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    void DrawFrame(CDC& dc, const CRect& client) override;
    void DrawTick(CDC& dc, int at, int length) override;
    void DrawLabel(CDC& dc, int at, const CString& text) override;
    int LabelEscapement() const override { return 900; }

    DECLARE_MESSAGE_MAP()
};
