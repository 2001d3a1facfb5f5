// A push button of the edit and text bars drawn from five pictures: normal, hot (pointer over
// it), pressed, checked and disabled. Checked is set only by its bar; drawing never leaves it.
// A look's picture is drawn from its resource the first time the look shows.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ResourcePicture.h"
#include "resources/ToolBarTables.h"

#include <array>

class CToolButton : public CButton {
    DECLARE_DYNAMIC(CToolButton)

public:
    enum State : int { kNormal = 0, kHot = 1, kPressed = 2, kChecked = 3, kDisabled = 4 };

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
    // Picks the look for a draw from the owner-draw state, the pointer and the mouse.
    virtual void UpdateState(const DRAWITEMSTRUCT* lpDrawItemStruct);

    // The five looks' pictures and their mask, each look drawn at size the first time it shows.
    void SetPictures(const ToolButtonImages& record, CSize size);
    // The look's list of its one picture over the mask; empty when the pictures cannot be drawn.
    CImageList& Look(int state);

    BOOL m_bHot = FALSE;
    int m_nState = kNormal;

protected:
    // While the button holds the mouse, a press that left it shows the normal look.
    virtual bool HoldsMouse() const;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kLooks = kDisabled + 1;

    ToolButtonImages m_pictures{};
    CSize m_pictureSize;
    ResourcePicture m_mask;
    std::array<CImageList, kLooks> m_looks;
};
