// The dialog shown once at start-up when no file was named: a new design (through the paper
// choice), a saved design (through the open dialog), or the end of the run. It always ends with
// IDOK; the command tells what to do next: 0 after a design was made or opened, ID_APP_EXIT
// after the exit button, Escape or closing it.
#pragma once

#include "platform/ui/BitmapButton.h"
#include "platform/ui/Dialog.h"

class CVexaroApp;

class COpeningDlg : public CDialog {
public:
    COpeningDlg(CVexaroApp& app, CWnd* pParent);

    UINT m_nCommand = 0;

protected:
    BOOL OnInitDialog() override;
    // Enter: the focused button's command.
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnNewDesign();
    afx_msg void OnOpenFile();
    afx_msg void OnExit();

private:
    CVexaroApp& m_app;
    // The backdrop in its frame.
    CBitmapButton m_frame;
    CBitmapButton m_newButton;
    CBitmapButton m_fileButton;
    CBitmapButton m_exitButton;

    DECLARE_MESSAGE_MAP()
};
