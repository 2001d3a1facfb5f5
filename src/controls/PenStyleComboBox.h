// The line-style drop-down of the figure, text box, background and table settings: each style
// drawn as a sample line ("透明" for no line). The owner fills it; an item's data is its style
// number, as the style field of LineAttr counts them.
#pragma once

#include "controls/OwnerDrawnComboBox.h"

class CPenStyleComboBox : public COwnerDrawnComboBox {
public:
    // 0 none, 1 solid, 2 dot, 3 dash, 4 dash-dot, 5 dash-dot-dot.
    static constexpr int kStyleCount = 6;
    // None, solid, dot and dash: the styles a table draws.
    static constexpr int kBasicStyleCount = 4;

    CPenStyleComboBox() = default;

    // Every style when all is set, else the basic ones; then the first is selected.
    void AddStyleItems(BOOL all);

protected:
    void DrawItemContent(CDC& dc, DWORD_PTR data, const CRect& rect, COLORREF text,
                         COLORREF back) override;
};
