// What the owner-drawn drop-downs share: every item one height, its back filled in the colours of
// its state (the highlight when selected), and its content drawn by the drop-down's kind inside
// the item less a pixel, with transparent text in the state's text colour.
#pragma once

#include "platform/ui/ComboBox.h"

class CDC;

class COwnerDrawnComboBox : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) final;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) final;

protected:
    // The content of the item with data; data the kind does not know draws nothing.
    virtual void DrawItemContent(CDC& dc, DWORD_PTR data, const CRect& rect, COLORREF text,
                                 COLORREF back) = 0;

private:
    int m_nItemHeight = 16;
};
