/*
 * Gives the paper-form code its paths, wait display and status text by asking the application
 * object and the main window at each call. Without them the paths come back empty and status text
 * is dropped. BeginWait and EndWait belong in pairs, as the wait cursor is counted up and down.
 */
#include "app/AppPaperFormHost.h"

#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "app/WaitDlg.h"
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

AppPaperFormHost::AppPaperFormHost() = default;
AppPaperFormHost::~AppPaperFormHost() = default;

void AppPaperFormHost::BeginWait(const CString& text) {
    AfxDoWaitCursor(1);
    m_wait = std::make_unique<CWaitDlg>(AfxGetMainWnd());
    m_wait->ShowMessage(text);
}

void AppPaperFormHost::SetWaitText(const CString& text) {
    if (m_wait) {
        // Text sent outside a BeginWait and EndWait pair is ignored.
        m_wait->ShowMessage(text);
    }
}

void AppPaperFormHost::EndWait() {
    m_wait.reset();
    AfxDoWaitCursor(-1);
}

void AppPaperFormHost::SetStatusText(const CString& text) {
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        frame->SetPaneText(1, text);
    }
}
