/*
 * Hands a button release to the view, then to the control's default handling.
 */
#include "app/SheetTabCtrl.h"

#include "app/TabCtrlView.h"

BEGIN_MESSAGE_MAP(CSheetTabCtrl, CTabCtrl)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CSheetTabCtrl::OnLButtonUp(UINT, CPoint point) {
    m_view.OnTabsButtonUp(point);
    Default();
}
