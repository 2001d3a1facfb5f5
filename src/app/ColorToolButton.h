// A tool button with a colour swatch over its picture: the text bar's text, line and fill
// colour buttons.
#pragma once

#include "app/ToolButton.h"
#include "platform/base/CRect.h"

class CColorToolButton : public CToolButton {
    DECLARE_DYNAMIC(CColorToolButton)

public:
    // The swatch of a disabled button: a light grey whatever the colour.
    static constexpr COLORREF kDisabledSwatch = RGB(246, 246, 249);

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

    CRect m_rcSwatch;
    COLORREF m_color = 0;
};
