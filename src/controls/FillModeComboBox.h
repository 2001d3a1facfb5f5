// The fill drop-down of the fill pages: texts for no fill, one colour and a gradient, and the
// six hatch patterns drawn as swatches. The owner fills it; an item's data is its class in the
// high word and, for a hatch, the pattern number in the low word.
#pragma once

#include "controls/OwnerDrawnComboBox.h"

class CFillModeComboBox : public COwnerDrawnComboBox {
public:
    // Item classes, the item data's high word.
    enum ItemClass : int {
        kNone = 0,     // "透明"
        kColour = 1,   // "色"
        kHatch = 2,    // a swatch of the pattern in the low word
        kGradient = 3, // "グラデーション"
    };
    static constexpr int kHatchCount = 6;

    static constexpr DWORD_PTR HatchItem(int pattern) {
        return (static_cast<DWORD_PTR>(kHatch) << 16) | static_cast<DWORD_PTR>(pattern);
    }

    CFillModeComboBox() = default;

    // The six hatch items, patterns 0..5 in order.
    void AddHatchItems();

protected:
    void DrawItemContent(CDC& dc, DWORD_PTR data, const CRect& rect, COLORREF text,
                         COLORREF back) override;
};
