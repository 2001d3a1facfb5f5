// The quick-command bar under the menu: a row of picture buttons for the commands used most.
// Each button sends its command to the frame; the frame's idle update disables the ones
// nothing handles.
#pragma once

#include "platform/ui/BitmapButton.h"
#include "platform/ui/DialogBar.h"
#include "resources/HotBarResources.h"

#include <array>

class CHotBar : public CDialogBar {
    DECLARE_DYNAMIC(CHotBar)

public:
    // Button geometry in pixels: each button at x = kLeft + kPitch × position, y = kTop, in
    // a window wide enough for the row.
    static constexpr int kLeft = 1;
    static constexpr int kPitch = 73;
    static constexpr int kTop = 3;
    static constexpr int kButtonWidth = 72;
    static constexpr int kButtonHeight = 38;
    static constexpr int kHeight = 42;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Docked along an edge too short for one row, the buttons wrap onto further rows of the
    // same height, so that none is cut off.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // The dialog bar, then each button takes the pictures named by its caption and its place.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;

    CBitmapButton& Button(int position) { return m_buttons[static_cast<size_t>(position)]; }

protected:
    // The bar's background is the default one, not the bar face fill.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

private:
    std::array<CBitmapButton, kHotBarButtonCount> m_buttons;

    DECLARE_MESSAGE_MAP()
};
