// An owner-drawn button previewing one soft-edge (vignette) pattern of the image adjustment
// sheet: the pattern's mask drawn as grey levels, framed blue while it is the chosen one, faded
// while the button is disabled.
#pragma once

#include "platform/ui/Button.h"

class CBokashiButton : public CButton {
public:
    // The soft-edge row the page hands over: shape, variant, anchor, start, transparency
    // position, flags (bit 0 inverts). Not owned; nothing is drawn without it.
    const int* m_pPattern = nullptr;
    BOOL m_bSelected = FALSE;
    int m_nBorder = 1;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    void DrawPattern(CDC& dc, const CRect& rect, bool faded) const;
};
