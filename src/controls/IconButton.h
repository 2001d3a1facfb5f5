// A push button showing an icon, centred, in every state. In toggle mode its owner sets the
// pressed and disabled looks (SetToggleState) instead of the button's own state.
#pragma once

#include "platform/ui/Button.h"

class CIconButton : public CButton {
public:
    // Loads the icon (MAKEINTRESOURCE of its id) and sets the mode; called once, after the
    // button is attached to its control.
    void SetIcon(LPCSTR lpszIcon, BOOL bToggle);
    // In toggle mode the looks the owner wants; outside it both stay clear. Does not repaint.
    void SetToggleState(BOOL bPressed, BOOL bDisabled);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    HICON GetIcon() const { return m_hIcon; }
    BOOL IsToggle() const { return m_bToggle; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsDisabled() const { return m_bDisabled; }

private:
    HICON m_hIcon = nullptr;
    BOOL m_bToggle = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bDisabled = FALSE;
};
