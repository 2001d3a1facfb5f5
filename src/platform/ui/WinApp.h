// The application object: start and end of the run, the idle pass that updates command items,
// profile access, the recent-file list, the command line and the document templates. There is
// one per process; the Qt application must exist before it runs (AfxWinMain makes it).
#pragma once

#include "platform/base/CString.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Cursors.h"

#include <memory>
#include <vector>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
struct MSG;
class AppIdleHook;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    CString m_strAppName;      // the application name (title of message boxes)
    CString m_strRegistryKey;  // the company key of the profile
    CString m_strHelpFilePath; // the program path with the help file's extension
    CString m_strCmdLine;      // the command line after the program name
    std::vector<CString> m_args;
    // The current folder when the program started, before start-up moved to its own folder:
    // a file named on the command line is relative to it.
    CString m_strStartFolder;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;
    CRecentFileList* m_pRecentFileList = nullptr;
    // The command line while a print it asked for (-p, -pt) runs, else null.
    CCommandLineInfo* m_pCmdInfo = nullptr;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns what ExitInstance returns.
    virtual int Run();
    // More idle work is wanted while it returns TRUE. Pass 0 updates the command items of the
    // main window's bars and menu.
    virtual BOOL OnIdle(LONG lCount);
    // Offered every input and posted message first; TRUE eats it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Profile: the section and key names of the design, stored in the user's profile file.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // The data is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData, UINT nBytes);

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
    CDocTemplate* GetDocTemplate(int nIndex) const;
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // Command line and shell.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // A print job of a print the command line asked for has ended; the run's exit status is
    // 0 only when a job printed and none failed.
    void NoteShellPrintJob(BOOL bPrinted);
    void EnableShellOpen() {}
    void RegisterShellFileTypes(BOOL = FALSE) {}

    // Cursors.
    HCURSOR LoadCursor(UINT nIDResource) const { return AfxLoadCursor(nIDResource); }
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const {
        return ::LoadCursor(nullptr, lpszCursorName);
    }
    HICON LoadIcon(UINT nIDResource) const { return AfxLoadCursor(nIDResource); }
    void DoWaitCursor(int nCode);

    // The standard file commands.
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);

    // Runs the idle pass now (the layer calls it when the event queue has drained).
    void RunIdle();

protected:
    // Asks for a file name with the file dialog; the filter comes from the templates.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);

    // What ExitInstance returns: the code the message loop ended with, or a failed print of
    // the command line's.
    int m_nExitCode = 0;

private:
    // Opens the design, prints it on the printer the command line gives and closes it; the
    // exit code says whether it printed.
    void PrintFromShell(CCommandLineInfo& rCmdInfo);

    std::vector<CDocTemplate*> m_templates; // owned
    int m_nShellJobsPrinted = 0;
    BOOL m_bShellJobFailed = FALSE;
    std::unique_ptr<AppIdleHook> m_idleHook;
    friend class AppIdleHook;
    friend int AfxWinMain(int argc, char** argv);
    void ConnectToQt();

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's name for message box captions.
LPCSTR AfxGetAppName();
// Offers a message to the application (and through it the windows) before it is handled.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Ends the message loop with the code once the current event is done.
void AfxPostQuitMessage(int nExitCode);
// Runs the application object: makes the Qt application, InitInstance, the loop, ExitInstance.
int AfxWinMain(int argc, char** argv);
