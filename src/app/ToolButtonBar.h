// The base of the edit and text bars: a dialog bar that places its controls from a table,
// sizes itself to them with equal margins, and turns the buttons of a second table into
// five-picture tool buttons whose checked and enabled looks the frame sets by command id.
#pragma once

#include "app/ToolButton.h"
#include "platform/ui/DialogBar.h"
#include "resources/ToolBarTables.h"

#include <memory>
#include <span>
#include <vector>

class CToolButtonBar : public CDialogBar {
    DECLARE_DYNAMIC(CToolButtonBar)

public:
    ~CToolButtonBar() override;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

    virtual BOOL HasButton(UINT nID) const;
    // The button's window in screen coordinates; FALSE when it is empty or there is no button.
    virtual BOOL GetButtonRect(UINT nID, RECT* rect) const;
    virtual BOOL IsButtonChecked(UINT nID) const;
    virtual void SetButtonCheck(UINT nID, BOOL bCheck);
    virtual BOOL IsButtonEnabled(UINT nID) const;
    virtual void EnableButton(UINT nID, BOOL bEnable);
    // Runs once at the end of the bar's dialog initialisation; a derived bar creates its
    // buttons here.
    virtual void SetupButtons();

    // The first button of the id, or null.
    CToolButton* FindButton(UINT nID) const;

    std::vector<std::unique_ptr<CToolButton>> m_buttons;

protected:
    // Places the controls, sizes the bar to them and makes the records' buttons tool buttons.
    void CreateButtons(std::span<const ControlPlacement> placements,
                       std::span<const ToolButtonImages> buttons, int imageWidth, int imageHeight);
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

private:
    DECLARE_MESSAGE_MAP()
};
