// The preview box of the align dialog (control 1075): three coloured rectangles placed as the
// two choices would place parts, drawn inside a black frame.
#pragma once

#include "platform/ui/Wnd.h"

class CArrangePreview : public CWnd {
public:
    // Takes over the dialog's control 1075.
    BOOL Attach(CWnd* dialog);
    void SetChoices(int horizontal, int vertical);

protected:
    afx_msg void OnPaint();

private:
    int m_horizontal = 3;
    int m_vertical = 3;

    DECLARE_MESSAGE_MAP()
};

// The preview's three rectangles (cyan, yellow, magenta) inside the area p for the two choices
// (0 left or top, 1 centre, 2 right or bottom, 3 leave).
void ArrangePreviewRects(const RECT& p, int horizontal, int vertical, RECT out[3]);
