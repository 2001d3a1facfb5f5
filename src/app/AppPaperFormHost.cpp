#include "app/AppPaperFormHost.h"

#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "platform/ui/WaitCursor.h"

CString AppPaperFormHost::GetProgramFolder() const {
    CVexaroApp* app = GetVexaroApp();
    return app ? app->m_strExeFolder : CString();
}

CString AppPaperFormHost::GetUserFormFile() const {
    CString path;
    CVexaroApp* app = GetVexaroApp();
    if (app) {
        app->GetUserFilePath(path);
    }
    return path;
}

void AppPaperFormHost::BeginWait(const CString&) {
    AfxDoWaitCursor(1);
}

void AppPaperFormHost::SetWaitText(const CString&) {}

void AppPaperFormHost::EndWait() {
    AfxDoWaitCursor(-1);
}

void AppPaperFormHost::SetStatusText(const CString& text) {
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        frame->SetPaneText(1, text);
    }
}
