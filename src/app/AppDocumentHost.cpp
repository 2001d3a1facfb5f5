#include "app/AppDocumentHost.h"

#include "app/MainFrame.h"
#include "app/WaitDlg.h"
#include "document/ChildDoc.h"
#include "document/ChildView.h"
#include "document/SheetInsertion.h"
#include "engine/VxPartsList.h"
#include "platform/base/CException.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WinApp.h"
#include "print/AppPrinters.h"
#include "view/VexaroView.h"

AppDocumentHost::AppDocumentHost() : m_previous(GetDocumentHost()) {
    SetDocumentHost(this);
}

AppDocumentHost::~AppDocumentHost() {
    FreeSheets();
    if (GetDocumentHost() == this) {
        SetDocumentHost(m_previous);
    }
}

CMainFrame* AppDocumentHost::Frame() {
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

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
    // The sheet tab view, when it exists, adds the tab to the data kept here.
    InsertSheetObject(*m_data.document, index, name);
}

void AppDocumentHost::RemoveSheetTabs() {
    // No sheet tab view exists yet: there are no tabs to remove.
}

void AppDocumentHost::ClearUndoRedo() {
    // The block editor view keeps no undo lists yet.
}

CVexaroView* AppDocumentHost::EditorView() {
    CMainFrame* frame = Frame();
    return frame ? frame->GetLayoutView() : nullptr;
}

bool AppDocumentHost::HasBlockEditorView() {
    return EditorView() != nullptr;
}

bool AppDocumentHost::HasSheetView() {
    return false;
}

int AppDocumentHost::GetSheetViewLabelIndex() {
    return 0;
}

void AppDocumentHost::ClearEditorSelection() {
    CVexaroView* view = EditorView();
    if (view && view->GetCurrentBlock()) {
        view->GetCurrentBlock()->Deselect(nullptr);
    }
}

void AppDocumentHost::SetEditorPage(CVxPartsList* page) {
    if (CVexaroView* view = EditorView()) {
        view->SetCurrentBlock(page);
    }
}

void AppDocumentHost::SetSheetViewPage(CVxPartsList*) {}

CVxEventDefine* AppDocumentHost::GetEditorEnvironment() {
    CVexaroView* view = EditorView();
    return view ? &view->GetEvent() : nullptr;
}

void AppDocumentHost::BeginWait(const CString& text) {
    AfxDoWaitCursor(1);
    m_wait = std::make_unique<CWaitDlg>(AfxGetMainWnd());
    m_wait->ShowMessage(text);
}

void AppDocumentHost::EndWait() {
    if (m_wait) {
        m_wait->ShowMessage(CString());
        m_wait.reset();
    }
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
