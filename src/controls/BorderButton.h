// A button of the outline preset list: a sample text drawn with the preset's outlines, framed
// black while it is the chosen one.
#pragma once

#include "platform/ui/Button.h"

class IOutlineSampleDrawer;
struct BorderPreset;

class CBorderButton : public CButton {
public:
    // Not owned; nothing is drawn without it.
    const BorderPreset* m_pPreset = nullptr;
    BOOL m_bSelected = FALSE;
    int m_nBorder = 4;
    // What draws the samples (the text settings sheet); the dialog holding the button sets it.
    IOutlineSampleDrawer* m_pHost = nullptr;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
