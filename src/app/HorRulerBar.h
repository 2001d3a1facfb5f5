// The ruler along the top of the editing area (bar 127), 20 pixels high, its scale starting
// where the view starts, right of the corner above the bars at the view's left.
#pragma once

#include "app/RulerBar.h"

class CHorRulerBar : public CRulerBar {
public:
    CHorRulerBar();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Docked, the ruler runs the whole length of its edge.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void DrawCursorMark(int position) override;

protected:
    void DrawFrame(CDC& dc, const CRect& client) override;
    void DrawTick(CDC& dc, int at, int length) override;
    void DrawLabel(CDC& dc, int at, const CString& text) override;
    int LabelEscapement() const override { return 0; }
};
