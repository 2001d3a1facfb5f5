// The frame's help. The manual is one HTML file beside the program that the desktop opens;
// a topic opens it at its section, the contents, index and search at its start.
#include "app/MainFrame.h"
#include "app/VexaroApp.h"
#include "engine/UserFolders.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ArrangeDialogTemplate.h"
#include "resources/DecoSelectDialogTemplate.h"
#include "resources/GradientDialogTemplates.h"
#include "resources/GridDialogTemplate.h"
#include "resources/PaletteResources.h"
#include "resources/ScheduleDialogTemplates.h"
#include "resources/ShellIds.h"

namespace {

// The manual's section of each topic: commands by their id, the frame and the dialogs by their
// resource.
struct HelpTopic {
    DWORD first;
    DWORD last;
    const char* anchor;
};

constexpr HelpTopic kTopics[] = {
    {HID_BASE_COMMAND + ID_FILE_NEW, HID_BASE_COMMAND + ID_FILE_SAVE_AS, "file"},
    {HID_BASE_COMMAND + ID_FILE_MRU_FILE1, HID_BASE_COMMAND + ID_FILE_MRU_FILE16, "file"},
    {HID_BASE_COMMAND + ID_FILE_SAMPLE, HID_BASE_COMMAND + ID_FILE_SAMPLE, "file"},
    {HID_BASE_COMMAND + ID_OPENING_DIALOG, HID_BASE_COMMAND + ID_OPENING_DIALOG, "start"},
    {HID_BASE_COMMAND + ID_FILE_PRINT, HID_BASE_COMMAND + ID_FILE_PRINT_PREVIEW, "print"},
    {HID_BASE_COMMAND + ID_HELP_FINDER, HID_BASE_COMMAND + ID_DEFAULT_HELP, "help"},
    {HID_BASE_COMMAND + ID_SHOW_MANUAL, HID_BASE_COMMAND + ID_SHOW_MANUAL, "help"},
    {HID_BASE_RESOURCE + IDR_MAINFRAME, HID_BASE_RESOURCE + IDR_MAINFRAME, "window"},
    {HID_BASE_RESOURCE + IDD_GRID, HID_BASE_RESOURCE + IDD_GRID, "grid"},
    {HID_BASE_RESOURCE + IDD_ARRANGE, HID_BASE_RESOURCE + IDD_ARRANGE, "align"},
    {HID_BASE_RESOURCE + IDD_PALETTE_CONFIG, HID_BASE_RESOURCE + IDD_PALETTE_CONFIG, "palette"},
    {HID_BASE_RESOURCE + IDD_GRADIENT_SETTINGS, HID_BASE_RESOURCE + IDD_GRADIENT_SETTINGS,
     "gradient"},
    {HID_BASE_RESOURCE + IDD_DECO_SELECT, HID_BASE_RESOURCE + IDD_DECO_SELECT, "decoration"},
    {HID_BASE_RESOURCE + IDD_SCHEDULE, HID_BASE_RESOURCE + IDD_SCHEDULE, "schedule"},
};

const char* TopicAnchor(DWORD_PTR context) {
    for (const HelpTopic& topic : kTopics) {
        if (context >= topic.first && context <= topic.last) {
            return topic.anchor;
        }
    }
    return nullptr;
}

} // namespace

void CMainFrame::WinHelp(DWORD_PTR data, UINT command) {
    CWaitCursor wait;
    // Whatever the frame was in the middle of (help mode, a drag with the capture) ends.
    m_bHelpMode = FALSE;
    SendMessage(WM_CANCELMODE);
    SendMessageToDescendants(WM_CANCELMODE);
    if (CWnd* capture = CWnd::GetCapture()) {
        capture->SendMessage(WM_CANCELMODE);
    }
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
    if (command != HELP_CONTEXT && command != HELP_INDEX && command != HELP_HELPONHELP &&
        command != HELP_FINDER) {
        return;
    }
    // A topic without a section of its own, or one the desktop would not show, gives the
    // contents.
    const char* anchor = command == HELP_CONTEXT ? TopicAnchor(data) : nullptr;
    if (anchor != nullptr && AfxOpenDocumentAt(path, anchor)) {
        return;
    }
    if (!app->OpenManual()) {
        AfxMessageBox(IDS_MANUAL_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CMainFrame::OnHelpFinder() {
    WinHelp(0, HELP_FINDER);
}

// F1 in the frame: the topic of the frame itself.
void CMainFrame::OnHelp() {
    WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

void CMainFrame::OnHelpIndex() {
    WinHelp(0, HELP_INDEX);
}
