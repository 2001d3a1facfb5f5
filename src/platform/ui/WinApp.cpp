/*
 * Carries a program from start to exit on top of Qt's event loop. AfxWinMain makes the Qt
 * application if there is none, hooks up the application object that registered itself in g_pApp,
 * stores the arguments and calls InitInstance, then Run. While the loop runs, an event filter arms
 * a timer that leads to RunIdle, which refreshes the command items. Document commands go through
 * the templates, of which the first is the default, and the exit code collects in m_nExitCode
 * until ExitInstance returns it.
 */
#include "platform/ui/WinApp.h"

#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/Profile.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WndBridge.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

namespace {
CWinApp* g_pApp = nullptr;
}

// Runs the idle pass once the events that were waiting have been handled: any event that the
// user or the system's messages caused arms a zero timer, which Qt fires after pending events.
class AppIdleHook : public QObject {
public:
    // Needs an existing Qt application, because the filter is installed on it and so sees the
    // events of the objects in its thread, not those of a single window.
    explicit AppIdleHook(CWinApp* app) : m_app(app) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this]() {
            // A later event arms it again.
            if (!AfxWindowMessagesHeld()) {
                m_app->RunIdle();
            }
        });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AppIdleHook() override {
        // An application object with static storage outlives the Qt application that AfxWinMain
        // holds in a local, so the instance can be gone by now.
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }

protected:
    // Watches without consuming: the result is false for every event, so delivery goes on as
    // usual. The hook's own timer event passes through here too, but the timer still counts as
    // active at that moment, so it does not arm itself again.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Timer:
        case QEvent::Show:
        // A window the window manager sized or maximised after the program's first idle pass
        // (a design opened at start-up) updates its rulers and bars for the new size.
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::FocusIn:
        case QEvent::ShortcutOverride:
            Arm();
            break;
        default:
            if (event->type() == PostedMessageEvent::EventType()) {
                Arm();
            }
            break;
        }
        return false;
    }

private:
    void Arm() {
        // A burst of events shares one pending pass. Events delivered while the pass itself runs
        // do not arm the timer, otherwise updating the command items could trigger pass after
        // pass.
        if (!m_timer.isActive() && !m_running) {
            m_timer.start();
        }
    }

    friend class CWinApp;
    CWinApp* m_app;
    QTimer m_timer;
    bool m_running = false;
};

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName) : m_strAppName(lpszAppName) {
    // The object constructed last becomes the one AfxGetApp returns. It must exist before
    // AfxWinMain runs.
    g_pApp = this;
    // Without a Qt application there is nothing to install the filter on yet; AfxWinMain then
    // makes the connection later.
    if (QCoreApplication::instance()) {
        ConnectToQt();
    }
}

CWinApp::~CWinApp() {
    // The hook goes first, since its timer and filter call back into this object.
    m_idleHook.reset();
    for (CDocTemplate* t : m_templates) {
        delete t;
    }
    delete m_pRecentFileList;
    // A newer application object may have taken the pointer over, and it must keep it.
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

void CWinApp::ConnectToQt() {
    if (!m_idleHook) {
        m_idleHook = std::make_unique<AppIdleHook>(this);
    }
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName() {
    return g_pApp ? g_pApp->m_strAppName.c_str() : "";
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
    if (g_pApp) {
        return g_pApp->PreTranslateMessage(pMsg);
    }
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// The request is queued, so the code that asks for the end finishes its own event first. If it is
// made before the loop starts, it waits in the queue and ends the loop soon after the start.
void AfxPostQuitMessage(int nExitCode) {
    // Only a running loop is ended: Qt would otherwise refuse every later loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [nExitCode]() {
            if (QThread::currentThread()->loopLevel() > 0) {
                QCoreApplication::exit(nExitCode);
            }
        },
        Qt::QueuedConnection);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // Saves the list here because both ways out of AfxWinMain with an application object, a
    // refused InitInstance and the end of Run, pass through this method. An override that skips
    // the base loses the changes to the list.
    if (m_pRecentFileList) {
        m_pRecentFileList->WriteList();
    }
    return m_nExitCode;
}

int CWinApp::Run() {
    m_nExitCode = QApplication::exec();
    return ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return CWnd::WalkPreTranslateTree(m_pMainWnd, pMsg);
}

// Pass 0 does the work and asks for another; pass 1 returns FALSE and ends the loop in RunIdle. An
// override can add its own work at higher counts.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame && frame->GetWidget()) {
            frame->OnIdleUpdateCmdUI();
        }
        return TRUE;
    }
    return FALSE;
}

void CWinApp::RunIdle() {
    if (m_idleHook) {
        m_idleHook->m_running = true;
    }
    // No events are handled between passes here, so an OnIdle that keeps returning TRUE would
    // freeze the program.
    for (LONG n = 0; OnIdle(n); ++n) {
    }
    if (m_idleHook) {
        m_idleHook->m_running = false;
    }
}

// The profile path is built from this key and the application name, so both must be set before the
// profile is read or written.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    GetUserProfile().SetPath(CProfile::UserProfilePath(m_strRegistryKey, m_strAppName));
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // May be called again: the old list is dropped without being written. A count of 0 leaves the
    // pointer null, which the users of the list test for.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU > 0) {
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    // A negative number wraps in the cast: -1 comes back as 4294967295.
    return static_cast<UINT>(GetUserProfile().GetProfileInt(lpszSection, lpszEntry, nDefault));
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    return GetUserProfile().WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    return GetUserProfile().GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    return GetUserProfile().WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes) {
    return GetUserProfile().GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData,
                                 UINT nBytes) {
    return GetUserProfile().WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // Takes ownership, as the destructor deletes each entry; a template must therefore come from
    // new and be added once. The first one added serves new and opened documents.
    m_templates.push_back(pTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const {
    return nIndex >= 0 && nIndex < GetDocTemplateCount() ? m_templates[static_cast<size_t>(nIndex)]
                                                         : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (m_templates.empty()) {
        return nullptr;
    }
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(lpszPathName);
    }
}

BOOL CWinApp::SaveAllModified() {
    for (CDocTemplate* t : m_templates) {
        // The first refusal stops the round, and the remaining templates are not asked.
        if (!t->SaveAllModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* t : m_templates) {
        t->CloseAllDocuments(bEndSession);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        const CString& arg = m_args[i];
        // Only '-' starts a flag: on this system '/' starts an absolute path.
        const BOOL flag = arg.GetLength() > 1 && arg[0] == '-';
        // The dash is cut off before the call: "-pt" arrives as "pt" with the flag set, while a
        // lone "-" has length 1 and arrives unchanged as a plain parameter. The last argument is
        // marked as such.
        rCmdInfo.ParseParam(flag ? arg.Mid(1).c_str() : arg.c_str(), flag, i + 1 == m_args.size());
    }
    // The document, its title and the recent-file list hold the full path.
    rCmdInfo.m_strFileName = AbsolutePath(rCmdInfo.m_strFileName, m_strStartFolder);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so the presence of a main window stands for success.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The run ends once the design has printed.
        PrintFromShell(rCmdInfo);
        return FALSE;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

void CWinApp::PrintFromShell(CCommandLineInfo& rCmdInfo) {
    // No window shows: the design opens, prints without the print dialog and closes.
    m_nCmdShow = SW_HIDE;
    m_nShellJobsPrinted = 0;
    m_bShellJobFailed = FALSE;
    if (!rCmdInfo.m_strFileName.IsEmpty() && OpenDocumentFile(rCmdInfo.m_strFileName) &&
        m_pMainWnd) {
        // SendMessage returns after the handler has run, so the pointer to the caller's object is
        // set just for that time. Jobs report through NoteShellPrintJob, which feeds the two
        // values reset above.
        m_pCmdInfo = &rCmdInfo;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        m_pCmdInfo = nullptr;
    }
    CloseAllDocuments(FALSE);
    // Two jobs printed and none failed gives 0; two printed and one failed gives 1. A file that
    // did not open leaves the count at 0 and also gives 1.
    m_nExitCode = m_nShellJobsPrinted > 0 && !m_bShellJobFailed ? 0 : 1;
}

void CWinApp::NoteShellPrintJob(BOOL bPrinted) {
    if (bPrinted) {
        ++m_nShellJobsPrinted;
    } else {
        m_bShellJobFailed = TRUE;
    }
}

void CWinApp::DoWaitCursor(int nCode) {
    AfxDoWaitCursor(nCode);
}

void CWinApp::OnFileNew() {
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(nullptr);
    }
}

void CWinApp::OnFileOpen() {
    CString name;
    if (DoPromptFileName(name, 0, 0, TRUE, nullptr)) {
        OpenDocumentFile(name);
    }
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd) {
        // Closing goes through the main window's own WM_CLOSE handling instead of stopping the
        // loop directly.
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList) {
        return FALSE;
    }
    // The menu ids run in step with the list: ID_FILE_MRU_FILE1 + 2 gives index 2. The path is
    // copied out, so it stays valid if opening the file changes the list.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty()) {
        return FALSE;
    }
    // Only a file that could not be opened leaves the list, not one the user kept the open
    // document over at the save question.
    if (!OpenDocumentFile(path) &&
        (m_templates.empty() || !m_templates.front()->WasOpenDeclined())) {
        m_pRecentFileList->Remove(index);
    }
    return TRUE;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    // A given template takes precedence over the first registered one; with neither, the result is
    // FALSE and no dialog opens.
    CDocTemplate* t = pTemplate ? pTemplate : GetDocTemplate(0);
    return t && t->PromptFileName(fileName, bOpenFileDialog);
}

int AfxWinMain(int argc, char** argv) {
    // Declared before the translator and so destroyed after it, which lets the translator detach
    // from a living Qt application.
    std::unique_ptr<QApplication> qtApp;
    // The program speaks Japanese whatever the desktop's language, and so do the desktop's own
    // dialogs it opens (file and folder choosers, their buttons).
    QTranslator desktopTexts;
    if (!QCoreApplication::instance()) {
        qtApp = std::make_unique<QApplication>(argc, argv);
        if (desktopTexts.load(QStringLiteral("qtbase_ja"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(&desktopTexts);
        }
    }
    CWinApp* app = AfxGetApp();
    if (!app) {
        return 1;
    }
    app->ConnectToQt();
    app->m_strStartFolder = CurrentFolder();
    const QStringList args = QCoreApplication::arguments();
    // Index 0 is the program name. Joining with spaces loses the boundaries: "-p" and "a b.txt"
    // become "-p a b.txt". ParseCommandLine therefore reads m_args, not the joined text.
    for (qsizetype i = 1; i < args.size(); ++i) {
        app->m_args.push_back(FromQString(args[i]));
        if (!app->m_strCmdLine.IsEmpty()) {
            app->m_strCmdLine += ' ';
        }
        app->m_strCmdLine += app->m_args.back();
    }
    if (!app->InitInstance()) {
        // The loop is not entered, yet the exit code still counts: when InitInstance passes on the
        // FALSE of ProcessShellCommand after a command-line print, the status set by
        // PrintFromShell leaves the process here.
        return app->ExitInstance();
    }
    // The first message of the loop: what the application waits to do "at the next message"
    // happens now rather than at the first user input.
    if (app->m_pMainWnd) {
        app->m_pMainWnd->PostMessage(WM_NULL);
    }
    return app->Run();
}
