// A button of the outline preset list: a sample text drawn with the preset's outlines, framed
// black while it is the chosen one.
#pragma once

#include "platform/ui/Button.h"

class CFontSheet;
struct BorderPreset;

class CBorderButton : public CButton {
public:
    // Not owned; nothing is drawn without it.
    const BorderPreset* m_pPreset = nullptr;
    BOOL m_bSelected = FALSE;
    int m_nBorder = 4;
    // The text settings sheet that draws the samples; the dialog holding the button sets it.
    CFontSheet* m_pHost = nullptr;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
