// A bar made from a dialog template: its controls are the template's, its size the template's
// (CalcFixedLayout). Commands and notifications of its controls that the bar's own table does
// not handle go on to the frame, and the frame's update handlers enable, check and relabel the
// controls when idle. Each control with a string of its id shows the string's tip part as a
// tooltip and, with CBRS_FLYBY, its prompt part in the status bar while pointed at.
#pragma once

#include "platform/ui/ControlBar.h"

#include <memory>
#include <vector>

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)

public:
    CDialogBar();
    ~CDialogBar() override;

    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

    // The template's size in pixels.
    CSize m_sizeDefault;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // WM_INITDIALOG: the first data exchange into the controls.
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

private:
    std::vector<std::unique_ptr<CWnd>> m_controls;

    DECLARE_MESSAGE_MAP()
};
