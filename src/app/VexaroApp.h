// The application object: start-up (profile, user folders and their seeding, the document
// template, the command line, the process-wide tables), the end of the run, the file commands
// (new design, open, sample, the opening dialog, recent files, opening by extension), help, and
// the settings every part reads through it.
#pragma once

#include "app/AppDocumentHost.h"
#include "app/AppInsertKinds.h"
#include "app/AppPaperFormHost.h"
#include "app/AppPartKinds.h"
#include "app/AppViewHost.h"
#include "app/ColorScheme.h"
#include "app/SDIWinApp.h"
#include "calendar/Holiday.h"
#include "calendar/Kyuureki.h"
#include "engine/UserFolders.h"
#include "imageadjust/BackgroundPageKinds.h"
#include "imageadjust/DibPageKinds.h"
#include "imageadjust/FigureImageSheet.h"
#include "images/OutputGammaSource.h"
#include "platform/ui/FrameWnd.h"
#include "print/AppPrinters.h"
#include "print/MediaDataList.h"
#include "print/PaperFormFiles.h"

#include <memory>

class CCmdUI;
class CDC;
class CScheduleDataArray;
class CSDIDocTemplate;
class CSelectForm;
class CVexaroDoc;
class CVxBackGround;

class CVexaroApp : public CSDIWinApp, public OutputGammaSource {
    DECLARE_DYNAMIC(CVexaroApp)

public:
    CVexaroApp();
    ~CVexaroApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Sorted by extension once start-up is over: designs open, pictures become the background
    // of a new design, anything else is refused after a new design was made.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;
    // Sheet template files stay out of the list.
    void AddToRecentFileList(LPCSTR lpszPathName) override;
    double GetOutputGamma() const override { return m_dOutputGamma; }

    // Start-up pieces.
    void LoadColorScheme(int preset);
    void SetExeFolderCurrent() const;
    void CreateUserFolders();
    BOOL CopyUserPaperFile() const;
    BOOL CopySampleDesign() const;
    // The media definitions, the holidays and the eras, from the program folder.
    void LoadDataTables();
    BOOL GetUserFilePath(CString& path) const;

    // Services of the application to the other subsystems.
    const CList<int, int>* FindMediaData(int number) const;
    // The main frame's current schedule; null without a main frame.
    CScheduleDataArray* GetSchedule() const;
    // The process-wide render settings (engine/RenderSettings.h), reached through the
    // application as the parts expect.
    static BOOL IsBitmapRendering(CDC* pDC);
    static int GetPrintResolution(int fallback);
    static BOOL IsPrintingSheets();
    static void SetPrintingSheets(BOOL printing);
    // The version of the design file being read; the current version outside a read.
    static int GetReadingVersion();

    // File commands.
    // Paper choice and a new design with a main window; without one an empty document of the
    // layout template. TRUE when a document was made.
    BOOL NewDocument();
    // The paper-form dialog over every form read; Cancel makes no design.
    BOOL ChoosePaperAndCreate();
    // Reads every form into the paper-form dialog and starts it at the current design's paper;
    // FALSE, after telling the user, when the forms cannot be read.
    BOOL PreparePaperDialog(CSelectForm& dialog);
    BOOL CreateNewDocument(const NewDesignPaper& paper);

    // The file-open sheet's place: a file dialog over design files, in the documents folder.
    BOOL PromptDesignFile(UINT nIDCaption, CString& path);
    // Opens a chosen file at its first sheet, sorted by extension.
    void OpenChosenFile(const CString& path);

    DocumentAppData& Sheets() { return m_documentHost.AppData(); }
    CVexaroDoc* GetCurrentDocument() const { return m_pCurrentDoc; }

    // Where start-up finds the program file and makes the user folders. The constructor takes
    // the running program and the XDG folders; tests point them elsewhere before InitInstance.
    CString m_strModulePath;
    FolderBases m_folderBases;

    // Settings the parts read.
    CString m_strExeFolder;
    CString m_strSettingsFolder;
    CString m_strUserFolder;
    CString m_strBorderFolder;
    double m_dOutputGamma = 1.0;

    BOOL m_bStarting = TRUE;
    BOOL m_bOpenDirect = TRUE;
    BOOL m_bPrintFrame = FALSE;
    BOOL m_bMessageUp = FALSE;
    BOOL m_bTwainPresent = FALSE;
    UINT m_nPendingCommand = 0;
    ColorScheme m_colorScheme{};
    WINDOWPLACEMENT m_placement{};
    CSDIDocTemplate* m_pLayoutTemplate = nullptr;
    CVexaroDoc* m_pCurrentDoc = nullptr;
    MediaDataList m_mediaData;
    CHoliday m_holidays;
    CKyuureki m_oldCalendar;
    // The printer holders, the printer's metrics and the banner mode.
    AppPrinters m_printers;

    // The HTML manual beside the program; OpenManual is false when the desktop cannot open it.
    CString ManualPath() const;
    bool OpenManual();

protected:
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFileSample();
    afx_msg void OnOpeningDialog();
    afx_msg void OnShowManual();
    afx_msg void OnUpdateShowManual(CCmdUI* pCmdUI);
    afx_msg void OnMakerWebPage();
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg void OnFilePrintSetup();

private:
    void ShowAppMessage(UINT nIDText, UINT nType);
    // A background part holding the picture file's picture; null when it cannot be read.
    static std::unique_ptr<CVxBackGround> LoadPictureBackground(const CString& path);
    // Makes the background the current page's of the design's first view.
    BOOL TakePictureAsBackground(std::unique_ptr<CVxBackGround> background);

    AppDocumentHost m_documentHost;
    AppPaperFormHost m_paperFormHost;
    AppViewHost m_viewHost{*this};
    AppPartKinds m_partKinds;
    AppInsertKinds m_insertKinds;
    // The image adjustment sheet's pages, installed while the application runs.
    DibPageKinds m_imagePages;
    // The background sheet's pages, installed while the application runs.
    BackgroundPageKinds m_backgroundPages;
    // The sheet the figure sheet's fill page opens for a palette figure's picture.
    FigureImageSheet m_figureImageSheet;
    int m_nSavedTabPage = 0;

    DECLARE_MESSAGE_MAP()
};

// The running application object, or null.
CVexaroApp* GetVexaroApp();
