// The environment settings command: the dialog edits the profile's "Config" values, and the
// layout view takes them up at once (undo steps, grid thinning, polygon prompt).
#include "app/EnvEtcPage.h"
#include "app/MainFrame.h"
#include "platform/base/Profile.h"
#include "view/VexaroView.h"

void CMainFrame::OnEnvironment() {
    CProfile& profile = GetUserProfile();
    CEnvEtcPage dialog(this);
    dialog.Load(profile);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_bPrintCheck = dialog.m_bPrintCheck;
    dialog.Save(profile);
    if (m_pLayoutView != nullptr) {
        m_pLayoutView->LoadSettings();
        m_pLayoutView->Invalidate(TRUE);
    }
}
