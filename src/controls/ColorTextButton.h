// A push button whose caption is drawn in a colour, as the calendar dialogs show the colour of
// a day name.
#pragma once

#include "platform/ui/Button.h"

class CColorTextButton : public CButton {
public:
    // The caption colour, or -1 for no caption; set by the owner.
    COLORREF m_color = static_cast<COLORREF>(-1);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
