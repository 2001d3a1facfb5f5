// An owner-drawn button showing one gradient as a swatch: the colour sets of the fill pages'
// sample strip and the gradient presets. The owner sets the gradient and the selection and
// repaints the button.
#pragma once

#include "platform/ui/Button.h"

struct GradientAttr;

class CGradButton : public CButton {
public:
    // The one way the button draws: a gradient swatch.
    static constexpr int kGradientSwatch = 2;

    int m_nDrawMode = kGradientSwatch;
    // Not owned; nothing but the frame is drawn without it.
    const GradientAttr* m_pGradient = nullptr;
    BOOL m_bSelected = FALSE;
    // The frame's width in pixels; the fill pages set 2.
    int m_nBorder = 4;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
