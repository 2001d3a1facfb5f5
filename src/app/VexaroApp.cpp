/*
 * Runs the program from start-up to exit and turns the file commands into documents. InitInstance
 * installs process-wide services that point into this object, sets the folders that later steps
 * read, registers the document templates and then carries out the command line; the destructor
 * withdraws what still points here. The open and sample commands meet in OpenDocumentFile, which
 * opens a design directly and sends other files through the paper dialog of NewDocument.
 * m_pCurrentDoc is the state they share: a successful open or creation replaces it, and a
 * cancelled dialog leaves it as it was.
 */
#include "app/VexaroApp.h"

#include "app/DisplayDepth.h"
#include "app/MainFrame.h"
#include "app/OpenKinds.h"
#include "app/OpeningDlg.h"
#include "app/SDIDocTemplate.h"
#include "app/TabCtrlView.h"
#include "browser/ViewerFileOpenSheet.h"
#include "controls/ColourTable.h"
#include "document/HostedSheetView.h"
#include "document/VexaroDoc.h"
#include "engine/ProgramFolders.h"
#include "engine/RenderSettings.h"
#include "engine/VxPartsList.h"
#include "images/Twain.h"
#include "platform/base/CodePage.h"
#include "platform/base/FilePath.h"
#include "platform/base/HeldFileVersion.h"
#include "platform/base/Profile.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureCache.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/View.h"
#include "print/PrintSetupDlg.h"
#include "print/PrinterMediaSource.h"
#include "print/SelectForm.h"
#include "resources/ShellIds.h"
#include "resources/ShellResources.h"
#include "shapes/VxBackGround.h"
#include "view/EditingTools.h"
#include "view/VexaSheetView.h"
#include "view/VexaroView.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CVexaroApp, CSDIWinApp)

BEGIN_MESSAGE_MAP(CVexaroApp, CSDIWinApp)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_SAMPLE, OnFileSample)
ON_COMMAND(ID_OPENING_DIALOG, OnOpeningDialog)
ON_COMMAND(ID_SHOW_MANUAL, OnShowManual)
ON_UPDATE_COMMAND_UI(ID_SHOW_MANUAL, OnUpdateShowManual)
ON_COMMAND(ID_MAKER_WEB_PAGE, OnMakerWebPage)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_FILE_PRINT_SETUP_SHELL, OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {

constexpr const char* kCompanyKey = "HALVEK CORPORATION";
// The program's section in the profile, which names it to the scanners too.
constexpr const char* kAppSection = "Vexarin";
constexpr const char* kSampleDesign = "sample2010.mv1";
constexpr int kRecentFiles = 4;
// The maker's web page is a setting of the installation; only web addresses are opened.
constexpr const char* kMakerPageKey = "MakerWebPage";
constexpr const char* kMakerPageDefault = "https://www.halvek.example/";

// The shell reports success with a value above 32.
bool Opened(HINSTANCE__* result) {
    return reinterpret_cast<INT_PTR>(result) > 32;
}

CString ModulePath() {
    std::error_code error;
    // The link under /proc names the running program whatever the working directory is. The
    // error_code form reports failure without throwing, and the caller then gets an empty path.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString() : PathFromNative(exe.string());
}

// Start-up goes on without a data file whose table the program can do without; the user
// learns of it on the terminal the program was started from.
void ReportMissingDataFile(const CString& path) {
    if (!FileExists(path)) {
        std::fprintf(stderr, "Vexarin: data file missing: %s\n", PathToNative(path).c_str());
    }
}

} // namespace

CVexaroApp* GetVexaroApp() {
    return dynamic_cast<CVexaroApp*>(AfxGetApp());
}

CVexaroApp::CVexaroApp() {
    RegisterShellResources();
    SetEditingToolMaker(MakeStandardEditingTools);
    m_strAppName.LoadString(IDS_APP_TITLE);
    m_strModulePath = ModulePath();
    m_folderBases = XdgFolderBases();
    m_colorScheme = ColorSchemePreset(0);
    // Outside a read the held version has to be the current one, because GetReadingVersion passes
    // it on unchanged.
    SetHeldFileVersion(kCurrentFileVersion);
}

CVexaroApp::~CVexaroApp() {
    // The installed source is this object, so it must be withdrawn before the object is gone.
    OutputGammaSource::Install(nullptr);
    // The folders this application installed go with it.
    if (!m_strSettingsFolder.IsEmpty() && GetSettingsFolder() == m_strSettingsFolder &&
        GetProgramFolder() == m_strExeFolder) {
        SetProgramFolders("", "");
        SetBorderFolder("");
    }
    // The printers and the media data are members. The check leaves the pointers alone when
    // another application object has installed its own printers since.
    if (GetAppPrinters() == &m_printers) {
        SetAppPrinters(nullptr);
        SetPrinterMediaData(nullptr);
    }
}

BOOL CVexaroApp::InitInstance() {
    OutputGammaSource::Install(this);
    // The key decides where profile values are kept, so it comes before the recent files are read
    // here and before LoadColorScheme asks for its setting.
    SetRegistryKey(kCompanyKey);
    LoadStdProfileSettings(kRecentFiles);

    // The steps below depend on this folder: the banner file, the user folders, the working
    // directory and both copies are derived from it. CreateUserFolders must also precede the
    // copies, since it sets m_strUserFolder, their destination.
    m_strExeFolder = ProgramFolderFromModulePath(m_strModulePath);
    SetAppPrinters(&m_printers);
    SetPrinterMediaData(&m_mediaData);
    m_printers.bannerFile = JoinPath(m_strExeFolder, "Banner.dat");
    CreateUserFolders();
    SetExeFolderCurrent();
    LoadColorScheme(-1);
    CopyUserPaperFile();
    CopySampleDesign();

    // Tested before a template is registered or a window made, so giving up here leaves no
    // document behind.
    if (!ScreenHasEnoughColours()) {
        ShowAppMessage(IDS_NEEDS_16BIT_COLOUR, MB_OK | MB_ICONERROR);
        return FALSE;
    }

    // Kept in a member as well as registered: NewDocument and CreateNewDocument call this template
    // directly, so their designs open in the layout view and not in the tab view.
    m_pLayoutTemplate = new CSDIDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVexaroDoc),
                                            RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVexaroView));
    AddDocTemplate(m_pLayoutTemplate);
    // The sheet tab view's template shares the document and the frame; its tabs host the sheet
    // view, unless another view was installed in its place.
    if (GetHostedSheetViewClass() == nullptr) {
        SetHostedSheetViewClass(RUNTIME_CLASS(CVexaSheetView));
    }
    AddDocTemplate(new CSDIDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVexaroDoc),
                                       RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTabCtrlView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        // The printer is measured once the opening dialog is answered (a new design measures
        // it itself): asking the print system for it would hold up the window's first paint.
        m_nPendingCommand = ID_OPENING_DIALOG;
    } else {
        // A design opened from the command line prints with the printer known from the start.
        m_documentHost.UpdatePrinterMetrics(0);
    }
    // A print from the command line prints before the run would go on to read the media and
    // the calendars' tables: it needs them already (a calendar marks its holidays).
    const bool printing = cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint ||
                          cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo;
    if (printing) {
        LoadDataTables();
    }
    // m_bOpenDirect is still TRUE here, so a file named on the command line goes straight to the
    // base class, without being sorted by kind and without the paper dialog.
    if (!ProcessShellCommand(cmdInfo)) {
        return FALSE;
    }
    m_bTwainPresent = CTwain::IsAvailable();
    CTwain::SetIdentity(kAppSection, m_pMainWnd);
    // Covers a shell command that made a document without passing through the methods that record
    // it; the layout template's first document is then taken as the current one.
    if (!m_pCurrentDoc && !m_pLayoutTemplate->GetDocuments().empty()) {
        m_pCurrentDoc = dynamic_cast<CVexaroDoc*>(m_pLayoutTemplate->GetDocuments().front());
    }
    // The counterpart of the early load above: whichever way the program was started, the tables
    // are read once, and without a print job only after the shell command has been carried out.
    if (!printing) {
        LoadDataTables();
    }
    // From here on OpenDocumentFile sorts paths by kind. Clearing m_bOpenDirect before the shell
    // command would send a picture from the command line into the paper question.
    m_bStarting = FALSE;
    m_bOpenDirect = FALSE;
    return TRUE;
}

void CVexaroApp::LoadDataTables() {
    const CString media = JoinPath(m_strExeFolder, "MEDIADATA.DAI");
    ReportMissingDataFile(media);
    // Loading is attempted even after a missing file was reported: the report informs the user and
    // does not stop start-up.
    m_mediaData.LoadFromFolder(m_strExeFolder);
    if (m_mediaData.CompiledFileWasDamaged()) {
        std::fprintf(stderr, "Vexarin: damaged data file compiled anew: %s\n",
                     PathToNative(m_mediaData.DamagedFile()).c_str());
    }
    const CString holidays = JoinPath(m_strExeFolder, "Holiday.ini");
    ReportMissingDataFile(holidays);
    LoadHolidayFile(PathToNative(holidays).c_str());
    // "Wareki.ini" only overrides tables that are built in: it may well be absent.
    m_oldCalendar.LoadTables(PathToNative(JoinPath(m_strExeFolder, "Wareki.ini")).c_str());
}

int CVexaroApp::ExitInstance() {
    SetPictureCacheFolder(CString());
    SaveColourTable(nullptr);
    CTwain().CloseAll();
    // The sheets are freed before the base class ends the run, and the base class's result becomes
    // the exit code.
    m_documentHost.FreeSheets();
    return CSDIWinApp::ExitInstance();
}

BOOL CVexaroApp::PreTranslateMessage(MSG* pMsg) {
    // Runs for messages of the main loop, so a command left by InitInstance waits until messages
    // flow and the main window exists. It is posted, not sent: the opening dialog then starts from
    // ordinary command handling and not from inside this call. Zeroing the member makes it happen
    // once.
    if (m_nPendingCommand != 0 && m_pMainWnd) {
        m_pMainWnd->PostMessage(WM_COMMAND, m_nPendingCommand, 0);
        m_nPendingCommand = 0;
    }
    return CSDIWinApp::PreTranslateMessage(pMsg);
}

// Start-up pieces --------------------------------------------------------------------------

void CVexaroApp::LoadColorScheme(int preset) {
    // Preset -1 stands for "the one in the profile", which falls back to 0 when nothing is stored;
    // other values are used as given, without being written back.
    if (preset == -1) {
        preset = static_cast<int>(GetProfileInt("Config", "ColorPattern", 0));
    }
    m_colorScheme = ColorSchemePreset(preset);
}

void CVexaroApp::SetExeFolderCurrent() const {
    std::error_code error;
    // A folder that cannot be entered leaves the working directory as it was, and the error is
    // dropped on purpose of the non-throwing form: the method has no result to report it with.
    std::filesystem::current_path(PathToNative(m_strExeFolder), error);
}

void CVexaroApp::CreateUserFolders() {
    // The :: is needed: inside the class the plain name means this method, which takes no
    // arguments and hides the free function.
    const UserFolders folders = ::CreateUserFolders(m_folderBases, m_strAppName, m_strExeFolder);
    m_strSettingsFolder = folders.settings;
    SetPictureCacheFolder(JoinPath(m_strSettingsFolder, "pictures"));
    m_strUserFolder = folders.documents;
    m_strBorderFolder = folders.border;
    // The same folders are handed to the document data and the process-wide settings, so a change
    // to one of these members later does not reach them by itself.
    Sheets().documentsFolder = m_strUserFolder;
    SetProgramFolders(m_strExeFolder, m_strSettingsFolder);
    SetBorderFolder(m_strBorderFolder);
}

BOOL CVexaroApp::CopyUserPaperFile() const {
    CString name;
    if (name.LoadString(IDS_USER_FORM_FILE)) {
        const CString source = JoinPath(m_strExeFolder, name);
        if (FileExists(source)) {
            CopyFileIfMissing(source, JoinPath(m_strUserFolder, name));
        }
    }
    // TRUE whether or not a copy was made: neither a missing resource string nor a missing source
    // file counts as a failure.
    return TRUE;
}

BOOL CVexaroApp::CopySampleDesign() const {
    const CString source = JoinPath(m_strExeFolder, kSampleDesign);
    if (!FileExists(source)) {
        return FALSE;
    }
    // The result tells only that the program folder holds the sample; whether the user's folder
    // needed a copy is not reported.
    CopyFileIfMissing(source, JoinPath(m_strUserFolder, kSampleDesign));
    return TRUE;
}

BOOL CVexaroApp::GetUserFilePath(CString& path) const {
    CString name;
    if (!name.LoadString(IDS_USER_FORM_FILE)) {
        return FALSE;
    }
    path = JoinPath(m_strUserFolder, name);
    return TRUE;
}

// Services -------------------------------------------------------------------------------------

const CList<int, int>* CVexaroApp::FindMediaData(int number) const {
    return m_mediaData.Find(static_cast<DWORD>(number));
}

CScheduleDataArray* CVexaroApp::GetSchedule() const {
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return frame ? frame->GetSchedule() : nullptr;
}

void CVexaroApp::OnFilePrintSetup() {
    // The flags grey out the page range and the selection and hide printing to a file, since this
    // dialog only chooses the printer and its set-up.
    CPrintSetupDlg dialog(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                    PD_HIDEPRINTTOFILE | PD_NOSELECTION);
    if (dialog.DoModal() == IDOK) {
        m_printers.UpdatePrinterMetrics(FALSE);
    }
}

BOOL CVexaroApp::IsBitmapRendering(CDC* pDC) {
    // Without the :: the call would find this static method again and never end; the same holds
    // for GetPrintResolution below.
    return ::IsBitmapRendering(pDC);
}

int CVexaroApp::GetPrintResolution(int fallback) {
    return ::GetPrintResolution(fallback);
}

BOOL CVexaroApp::IsPrintingSheets() {
    return IsPrintJobRunning();
}

void CVexaroApp::SetPrintingSheets(BOOL printing) {
    SetPrintJobRunning(printing);
}

int CVexaroApp::GetReadingVersion() {
    return GetHeldFileVersion();
}

// File commands --------------------------------------------------------------------------------

void CVexaroApp::ShowAppMessage(UINT nIDText, UINT nType) {
    CString text;
    text.LoadString(nIDText);
    AfxShowMessageBox(m_pMainWnd, text, m_strAppName, nType);
}

void CVexaroApp::OnFileNew() {
    NewDocument();
}

BOOL CVexaroApp::NewDocument() {
    // During start-up there is no main window to own a dialog, so the template makes an empty
    // document without asking for paper. A null path is what tells OpenDocumentFile to create
    // instead of read.
    if (m_pMainWnd) {
        return ChoosePaperAndCreate();
    }
    CDocument* doc = m_pLayoutTemplate ? m_pLayoutTemplate->OpenDocumentFile(nullptr) : nullptr;
    if (doc) {
        m_pCurrentDoc = dynamic_cast<CVexaroDoc*>(doc);
    }
    return doc != nullptr;
}

BOOL CVexaroApp::PreparePaperDialog(CSelectForm& dialog) {
    // Relative file names resolve against the working directory, which a file dialog may have
    // moved, so the program folder is made current again before the forms are read.
    SetExeFolderCurrent();
    BOOL userFileIntact = TRUE;
    if (!LoadPaperFormFiles(dialog.forms, m_paperFormHost, &userFileIntact)) {
        ShowAppMessage(IDS_FORMS_UNREADABLE, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    dialog.userFormFile = m_paperFormHost.GetUserFormFile();
    dialog.userFileIntact = userFileIntact;
    // Without a main window, or with no design open, the dialog keeps its own starting values.
    if (CVexaroDoc* doc = m_pMainWnd ? m_pCurrentDoc : nullptr) {
        dialog.currentForm.CopyFrom(doc->form);
        dialog.portrait = doc->upright;
        dialog.sameLayout = doc->groupDesign;
    }
    return TRUE;
}

BOOL CVexaroApp::ChoosePaperAndCreate() {
    CSelectForm dialog(m_pMainWnd);
    // The order matters: when the forms cannot be read the user has already been told, and the
    // dialog is not shown.
    if (!PreparePaperDialog(dialog) || dialog.DoModal() != IDOK) {
        return FALSE;
    }
    NewDesignPaper paper;
    paper.form.CopyFrom(dialog.chosenForm);
    paper.upright = dialog.resultPortrait;
    paper.groupDesign = dialog.resultSameLayout;
    return CreateNewDocument(paper);
}

BOOL CVexaroApp::CreateNewDocument(const NewDesignPaper& paper) {
    DocumentAppData& data = Sheets();
    const int savedPage = data.shownPageIndex;
    // The paper reaches the new document through the shared data, because OpenDocumentFile has no
    // parameter for it. The pointer refers to the caller's object, so it must be cleared again
    // before returning, on success and failure alike; left set, it would dangle and also affect
    // the next document.
    data.newDesignPaper = &paper;
    data.shownPageIndex = 0;
    CDocument* doc = m_pLayoutTemplate ? m_pLayoutTemplate->OpenDocumentFile(nullptr) : nullptr;
    data.newDesignPaper = nullptr;
    if (!doc) {
        // The old design is still the current one, so its shown page is put back: with page 3
        // shown, a failed creation goes from 3 to 0 and back to 3.
        data.shownPageIndex = savedPage;
        return FALSE;
    }
    m_pCurrentDoc = dynamic_cast<CVexaroDoc*>(doc);
    return TRUE;
}

CDocument* CVexaroApp::OpenDocumentFile(LPCSTR lpszFileName) {
    const CString path(lpszFileName ? lpszFileName : "");
    const OpenKind kind = ClassifyOpenPath(path);
    // Direct opening covers designs at any time and, until start-up is over, every path. A failed
    // open returns null and leaves m_pCurrentDoc alone.
    if (m_bOpenDirect || kind == OpenKind::document) {
        CDocument* doc = CSDIWinApp::OpenDocumentFile(path);
        auto* design = dynamic_cast<CVexaroDoc*>(doc);
        if (design) {
            m_pCurrentDoc = design;
            if (!IsCurrentFormPath(path)) {
                // Older forms and templates are read, then saved only under a new name.
                if (CDocTemplate* t = design->GetDocTemplate()) {
                    t->SetDefaultTitle(design);
                }
                design->MakeUntitled();
            }
        }
        return doc;
    }
    // The picture is read before the paper question: one that cannot be read leaves the
    // current design alone.
    std::unique_ptr<CVxBackGround> background;
    if (kind == OpenKind::picture) {
        background = LoadPictureBackground(path);
        if (!background) {
            ShowAppMessage(IDS_PICTURE_IMPORT_FAILED, MB_OK | MB_ICONWARNING | MB_TOPMOST);
            return m_pCurrentDoc;
        }
    }
    // Cancelling the paper question returns the design that is already open, not null, so the
    // result does not tell a caller whether something new was made.
    if (!NewDocument()) {
        return m_pCurrentDoc;
    }
    // The background is still null here for a file that is neither a design nor a picture. The
    // message is then shown over the new design, which stays open and empty.
    if (!background || !TakePictureAsBackground(std::move(background))) {
        ShowAppMessage(IDS_PICTURE_IMPORT_FAILED, MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
    if (m_pCurrentDoc) {
        // Setting the background is part of making the design, not an edit by the user, so the
        // design starts out unmodified.
        m_pCurrentDoc->SetModifiedFlag(FALSE);
    }
    return m_pCurrentDoc;
}

std::unique_ptr<CVxBackGround> CVexaroApp::LoadPictureBackground(const CString& path) {
    auto background = std::make_unique<CVxBackGround>();
    int photoCdResolution = 3;
    int photoCdFormat = 11;
    if (!background->LoadImageFile(path, &photoCdResolution, &photoCdFormat)) {
        return nullptr;
    }
    return background;
}

BOOL CVexaroApp::TakePictureAsBackground(std::unique_ptr<CVxBackGround> background) {
    if (!m_pCurrentDoc) {
        return FALSE;
    }
    CVxPartsList* page = m_pCurrentDoc->GetCurrentPage();
    POSITION pos = m_pCurrentDoc->GetFirstViewPosition();
    // The page shown by the first view wins over the document's own current page; the latter
    // serves when that view is not a layout view.
    if (auto* view = dynamic_cast<CVexaroView*>(pos ? m_pCurrentDoc->GetNextView(pos) : nullptr)) {
        page = view->GetCurrentPage();
    }
    if (!page) {
        return FALSE;
    }
    const DRect cell = m_pCurrentDoc->GetCellRect(page);
    // Ownership passes to the page only at this release. On the earlier returns the unique_ptr
    // still holds the background and deletes it.
    page->SetBackground(background.release());
    page->SetBackgroundRect(cell);
    return TRUE;
}

void CVexaroApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (!IsTemplatePath(CString(lpszPathName ? lpszPathName : ""))) {
        CSDIWinApp::AddToRecentFileList(lpszPathName);
    }
}

BOOL CVexaroApp::PromptDesignFile(UINT nIDCaption, CString& path) {
    // The samples are shown alone; opening a design offers the user's folders beside them.
    const int templatesOnly = nIDCaption == IDS_OPEN_SAMPLE_CAPTION ? 1 : 0;
    CViewerFileOpenSheet sheet(nIDCaption, m_pMainWnd, templatesOnly);
    sheet.m_filePage.m_folders.push_back(m_strUserFolder);
    // On Cancel the caller's path is left untouched, and the commands open nothing.
    if (sheet.DoModal() != IDOK) {
        return FALSE;
    }
    path = sheet.m_strResultPath;
    return TRUE;
}

void CVexaroApp::OpenChosenFile(const CString& path) {
    Sheets().startPageNumber = 0;
    // The single-document template reads the file again even when it is the open design's.
    m_bOpenDirect = FALSE;
    // The result is not used. The views and the frame are refreshed in either case, so after a
    // cancelled paper question they simply redraw the design that stayed open.
    OpenDocumentFile(path);
    if (m_pCurrentDoc) {
        m_pCurrentDoc->UpdateAllViews(nullptr);
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) {
        frame->ReshowSheetView();
        frame->RefreshObjectList();
    }
}

void CVexaroApp::OnFileOpen() {
    CString path;
    if (PromptDesignFile(IDS_OPEN_CAPTION, path)) {
        OpenChosenFile(path);
    }
}

void CVexaroApp::OnFileSample() {
    CString path;
    if (PromptDesignFile(IDS_OPEN_SAMPLE_CAPTION, path)) {
        OpenChosenFile(path);
    }
}

void CVexaroApp::OnOpeningDialog() {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (!frame) {
        return;
    }
    COpeningDlg dialog(*this, frame);
    dialog.DoModal();
    // InitInstance put this off for a start without a file. It is skipped when creating a design
    // in the dialog has already made the metrics valid.
    if (!m_printers.printerMetricsValid) {
        m_documentHost.UpdatePrinterMetrics(0);
    }
    if (dialog.m_nCommand == ID_APP_EXIT) {
        // Posted, so that this handler has returned before the frame begins to close. Returning
        // here also spares the placement and the sheet view a pointless update.
        frame->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return;
    }
    // A minimised placement is not applied: the frame would otherwise shrink away just after the
    // user answered the dialog.
    if (m_placement.showCmd != SW_SHOWMINIMIZED) {
        frame->SetWindowPlacement(&m_placement);
    }
    if (auto* main = dynamic_cast<CMainFrame*>(frame)) {
        main->ReshowSheetView();
    }
}

CString CVexaroApp::ManualPath() const {
    CString name;
    name.LoadString(IDS_MANUAL_FILE);
    return JoinPath(m_strExeFolder, name);
}

bool CVexaroApp::OpenManual() {
    return Opened(ShellExecute(nullptr, "open", ManualPath(), nullptr, nullptr, SW_SHOWNORMAL));
}

void CVexaroApp::OnShowManual() {
    if (!OpenManual()) {
        ShowAppMessage(IDS_MANUAL_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVexaroApp::OnUpdateShowManual(CCmdUI* pCmdUI) {
    // Looked up at each update, so the command turns grey when the manual is missing and returns
    // when the file does.
    pCmdUI->Enable(FileExists(ManualPath()));
}

void CVexaroApp::OnMakerWebPage() {
    const CString address = GetProfileString("Config", kMakerPageKey, kMakerPageDefault);
    // The shell opens web addresses only; a path or another scheme in the profile is refused.
    const bool web = address.Left(7).CompareNoCase("http://") == 0 ||
                     address.Left(8).CompareNoCase("https://") == 0;
    // The || keeps ShellExecute from being called for a refused address; a refusal and a failed
    // start give the same message.
    if (!web || !Opened(ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL))) {
        ShowAppMessage(IDS_BROWSER_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVexaroApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList) {
        m_pRecentFileList->UpdateMenu(pCmdUI);
    }
}
