// The environment settings commands: the dialog edits the profile's "Config" values, and the
// layout view takes them up at once (undo steps, grid thinning, polygon prompt); the scanner
// settings choose the scanner.
#include "app/EnvEtcPage.h"
#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "images/Twain.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/ui/MessageBox.h"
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

void CMainFrame::OnTwainSource() {
    auto* app = dynamic_cast<CVexaroApp*>(AfxGetApp());
    CTwain twain;
    if (app && app->m_bTwainPresent && twain.OpenManager()) {
        twain.SelectSource();
        twain.CloseManager();
        return;
    }
    AfxMessageBox("ＴＷＡＩＮドライバが見つかりません。"_sj, MB_OK);
}
