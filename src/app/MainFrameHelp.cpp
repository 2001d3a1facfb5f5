// The frame's help. The manual is one HTML file beside the program that the desktop opens;
// it has no topics or index of its own, so every kind of help shows it whole.
#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "engine/UserFolders.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ShellIds.h"

namespace {

// The kinds of help the frame answers; others do nothing.
constexpr UINT kHelpContext = 1;
constexpr UINT kHelpIndex = 3;
constexpr UINT kHelpOnHelp = 4;
constexpr UINT kHelpFinder = 11;

} // namespace

void CMainFrame::WinHelp(DWORD_PTR /*data*/, UINT command) {
    CWaitCursor wait;
    auto* app = dynamic_cast<CVexaroApp*>(AfxGetApp());
    if (app == nullptr) {
        return;
    }
    const CString path = app->ManualPath();
    if (!FileExists(path)) {
        CString text;
        text.Format("Not Exist Html Help File\n\n   File Path [ %s ]", path.c_str());
        AfxMessageBox(text);
        return;
    }
    if (command != kHelpContext && command != kHelpIndex && command != kHelpOnHelp &&
        command != kHelpFinder) {
        return;
    }
    if (!app->OpenManual()) {
        AfxMessageBox(IDS_MANUAL_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CMainFrame::OnHelpFinder() {
    WinHelp(0, kHelpFinder);
}

// F1: no window of this program has a topic of its own, so it goes to the contents.
void CMainFrame::OnHelp() {
    WinHelp(0, kHelpContext);
}

void CMainFrame::OnHelpIndex() {
    WinHelp(0, kHelpIndex);
}
