// A push button of the edit and text bars drawn from five pictures: normal, hot (pointer over
// it), pressed, checked and disabled. Checked comes from the check set on the button, by its bar
// or by a command's update handler; drawing never leaves it.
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
    // Puts the button into the look, repainting it only when the look changes.
    void SetLook(int state);
    // A check puts the button into the checked look, a cleared check takes it out of it.
    void ShowCheck(BOOL bCheck);

    BOOL m_bHot = FALSE;
    int m_nState = kNormal;

protected:
    // While the button holds the mouse, a press that left it shows the normal look.
    virtual bool HoldsMouse() const;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    // The check set on the button's window is the checked look, not the widget's own state.
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kLooks = kDisabled + 1;

    ToolButtonImages m_pictures{};
    CSize m_pictureSize;
    ResourcePicture m_mask;
    std::array<CImageList, kLooks> m_looks;
};
