// A push button of the edit and text bars drawn from five pictures: normal, hot (pointer over
// it), pressed, checked and disabled. Checked is set only by its bar; drawing never leaves it.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageList.h"

class CToolButton : public CButton {
    DECLARE_DYNAMIC(CToolButton)

public:
    enum State : int { kNormal = 0, kHot = 1, kPressed = 2, kChecked = 3, kDisabled = 4 };

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
    // Picks the look for a draw from the owner-draw state, the pointer and the mouse.
    virtual void UpdateState(const DRAWITEMSTRUCT* lpDrawItemStruct);

    BOOL m_bHot = FALSE;
    int m_nState = kNormal;
    CImageList m_images;

protected:
    // While the button holds the mouse, a press that left it shows the normal look.
    virtual bool HoldsMouse() const;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

    DECLARE_MESSAGE_MAP()
};
