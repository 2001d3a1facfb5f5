// The row of sheet tabs inside the sheet tab view: a button release over a tab goes to the view
// first, which toggles the sheet's print mark when the release is over the mark's box. Made
// with new, it deletes itself with its window, which goes with the view's.
#pragma once

#include "platform/ui/TabCtrl.h"

class CTabCtrlView;

class CSheetTabCtrl : public CTabCtrl {
public:
    explicit CSheetTabCtrl(CTabCtrlView& view) : m_view(view) {}

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    void PostNcDestroy() override { delete this; }

private:
    CTabCtrlView& m_view;

    DECLARE_MESSAGE_MAP()
};
