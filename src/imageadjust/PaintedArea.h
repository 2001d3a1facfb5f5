// A control of a page that the page draws: it takes over the dialog item and hands every paint
// to the page's painter, in its own client coordinates. Clicks pass on to the page.
#pragma once

#include "platform/ui/Wnd.h"

#include <functional>

class CPaintedArea : public CWnd {
public:
    using Painter = std::function<void(CDC& dc, const CRect& client)>;

    BOOL Attach(CWnd& page, int id, Painter painter);

protected:
    afx_msg void OnPaint();

private:
    Painter m_painter;

    DECLARE_MESSAGE_MAP()
};
