// The main frame's text bar: the font name and size lists, the text, line and fill colour
// buttons and the buttons for text style, alignment, arch, arrangement, grouping, locking,
// zoom and the hand tool. It only builds its controls; the frame drives them.
#pragma once

#include "app/ColorToolButton.h"
#include "app/ToolButtonBar.h"
#include "controls/FontComboBox.h"
#include "platform/ui/ComboBox.h"

class CDecoBar : public CToolButtonBar {
    DECLARE_DYNAMIC(CDecoBar)

public:
    void SetupButtons() override;
    // Enter in the size box's edit field reaches the frame as command IDOK (1), as a dialog
    // bar passes on its default button.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CFontComboBox m_wndFontName;
    CComboBox m_wndFontSize;
    CColorToolButton m_btnTextColor;
    CColorToolButton m_btnLineColor;
    CColorToolButton m_btnFillColor;
};
