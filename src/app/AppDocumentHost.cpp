/*
 * Carries the document's requests to the main frame, its views, the wait box and the printers.
 * View requests look the frame up afresh and test for null, so no view pointer is kept that could
 * go stale, and a request with no view to serve it does nothing or gives a neutral answer. The
 * sheets live in one data block that the document also reads and changes. Beginning and ending a
 * wait must be paired, because both move the same wait cursor count.
 */
#include "app/AppDocumentHost.h"

#include "app/MainFrame.h"
#include "app/TabCtrlView.h"
#include "app/WaitDlg.h"
#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/HostedSheetView.h"
#include "document/SheetInsertion.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/base/CodePage.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WinApp.h"
#include "print/AppPrinters.h"
#include "view/VexaroView.h"

// The previous host is read in the initialiser, before this one takes its place; read after
// SetDocumentHost it would be this object itself.
AppDocumentHost::AppDocumentHost() : m_previous(GetDocumentHost()) {
    SetDocumentHost(this);
}

AppDocumentHost::~AppDocumentHost() {
    FreeSheets();
    // If another host was installed later and is still current, it stays; only this object's own
    // registration is handed back.
    if (GetDocumentHost() == this) {
        SetDocumentHost(m_previous);
    }
}

// No main window and a main window of another class both give null, so callers need one test.
CMainFrame* AppDocumentHost::Frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// The count and the current index go to zero with the lists, so neither refers to a sheet that is
// gone.
void AppDocumentHost::FreeSheets() {
    m_data.sheets.clear();
    m_data.sheetViews.clear();
    m_data.sheetNames.clear();
    m_data.sheetCount = 0;
    m_data.currentSheet = 0;
}

bool AppDocumentHost::HasMainWindow() {
    return Frame() != nullptr;
}

bool AppDocumentHost::GetFrameFigureDefaults(FigureDefaults&) {
    // The frame keeps no figure defaults of its own: the document reads them from the profile.
    return false;
}

void AppDocumentHost::InsertSheet(int index, const CString& name) {
    if (!m_data.document) {
        AfxThrowInvalidArgException();
    }
    // A sheet is never left without a name: the tab and the name lists agree.
    const CString named = name.IsEmpty() ? "ｼｰﾄ1"_sj : name;
    // The document takes the sheet first, then the tab is added at the same index so that both
    // orders match. Without a tab view only the document changes.
    InsertSheetObject(*m_data.document, index, named);
    if (CTabCtrlView* tabs = TabView()) {
        tabs->InsertTab(index, named, GetHostedSheetViewClass());
    }
}

CTabCtrlView* AppDocumentHost::TabView() {
    CMainFrame* frame = Frame();
    CTabCtrlView* tabs = frame ? frame->GetTabView() : nullptr;
    // The view object can exist while its window does not, and the tab calls need the window.
    return tabs && tabs->GetSafeHwnd() ? tabs : nullptr;
}

void AppDocumentHost::RemoveSheetTabs() {
    if (CTabCtrlView* tabs = TabView()) {
        tabs->DeleteAllTabs();
        tabs->CreateSheetView(nullptr);
    }
}

CVexaroView* AppDocumentHost::EditorView() {
    CMainFrame* frame = Frame();
    return frame ? frame->GetLayoutView() : nullptr;
}

bool AppDocumentHost::HasBlockEditorView() {
    return EditorView() != nullptr;
}

HostedSheetView* AppDocumentHost::SheetView() {
    CMainFrame* frame = Frame();
    return frame ? frame->GetSheetView() : nullptr;
}

bool AppDocumentHost::HasSheetView() {
    return SheetView() != nullptr;
}

int AppDocumentHost::GetSheetViewLabelIndex() {
    HostedSheetView* view = SheetView();
    return view ? view->GetLabelIndex() : 0;
}

// A view with no current block is left alone, its typing included; EndEditorTyping makes no such
// test and keeps the selection.
void AppDocumentHost::ClearEditorSelection() {
    CVexaroView* view = EditorView();
    if (view && view->GetCurrentBlock()) {
        // What is being typed is not in the part until the typing ends; the page written and
        // the page shown after it are copies.
        view->EndTextEditing();
        view->GetCurrentBlock()->Deselect(nullptr);
    }
}

void AppDocumentHost::EndEditorTyping() {
    if (CVexaroView* view = EditorView()) {
        view->EndTextEditing();
    }
}

void AppDocumentHost::SetEditorPage(CVxPartsList* page, PageHandOver how) {
    if (CVexaroView* view = EditorView()) {
        view->ShowBlock(page, how);
    }
}

void AppDocumentHost::SetSheetViewPage(CVxPartsList* page) {
    if (HostedSheetView* view = SheetView()) {
        view->SetCurrentPage(page);
    }
}

CVxEventDefine* AppDocumentHost::GetEditorEnvironment() {
    CVexaroView* view = EditorView();
    return view ? &view->GetEvent() : nullptr;
}

void AppDocumentHost::BeginWait(const CString& text) {
    AfxDoWaitCursor(1);
    // A second call before EndWait replaces the box but raises the cursor count again.
    m_wait = std::make_unique<CWaitDlg>(AfxGetMainWnd());
    m_wait->ShowMessage(text);
}

void AppDocumentHost::EndWait() {
    if (m_wait) {
        m_wait->ShowMessage(CString());
        m_wait.reset();
    }
    // The count drops even when no box is open, so call this once for each BeginWait.
    AfxDoWaitCursor(-1);
}

void AppDocumentHost::SelectDocumentPrinter() {
    if (AppPrinters* printers = GetAppPrinters()) {
        printers->SelectDocumentPrinter();
    }
}

void AppDocumentHost::UpdatePrinterMetrics(int refresh) {
    if (AppPrinters* printers = GetAppPrinters()) {
        printers->UpdatePrinterMetrics(refresh);
    }
}
