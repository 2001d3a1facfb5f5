// A push button whose face shows a colour swatch. Its owner opens the colour picker anchored
// below it on a click, stores the chosen colour in m_color and repaints it.
#pragma once

#include "platform/ui/Button.h"

class CColorButton : public CButton {
public:
    // The swatch colour, or -1 for none; the owner sets it before the button is first drawn.
    COLORREF m_color = static_cast<COLORREF>(-1);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
