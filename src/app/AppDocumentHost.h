// The document's host in the running program: it keeps the sheets of the open design and
// answers the document's requests through the main frame and its views. While the frame or one
// of its views does not exist, what needs it is not done and the questions answer no.
#pragma once

#include "document/DocumentHost.h"

#include <memory>

class CMainFrame;
class CTabCtrlView;
class HostedSheetView;
class CWaitDlg;
class CVexaroView;

class AppDocumentHost : public IDocumentHost {
public:
    // Installs itself as the document host for its lifetime.
    AppDocumentHost();
    ~AppDocumentHost() override;
    AppDocumentHost(const AppDocumentHost&) = delete;
    AppDocumentHost& operator=(const AppDocumentHost&) = delete;

    DocumentAppData& AppData() override { return m_data; }
    bool HasMainWindow() override;
    bool GetFrameFigureDefaults(FigureDefaults& out) override;
    void InsertSheet(int index, const CString& name) override;
    void RemoveSheetTabs() override;
    bool HasBlockEditorView() override;
    bool HasSheetView() override;
    int GetSheetViewLabelIndex() override;
    void ClearEditorSelection() override;
    void EndEditorTyping() override;
    void SetEditorPage(CVxPartsList* page, PageHandOver how) override;
    void SetSheetViewPage(CVxPartsList* page) override;
    CVxEventDefine* GetEditorEnvironment() override;
    void BeginWait(const CString& text) override;
    void EndWait() override;
    void SelectDocumentPrinter() override;
    void UpdatePrinterMetrics(int refresh) override;

    // Frees every sheet of the design.
    void FreeSheets();

private:
    static CMainFrame* Frame();
    static CVexaroView* EditorView();
    // The sheet tab view while its window exists, and the view it hosts.
    static CTabCtrlView* TabView();
    static HostedSheetView* SheetView();

    DocumentAppData m_data;
    std::unique_ptr<CWaitDlg> m_wait;
    IDocumentHost* m_previous;
};
