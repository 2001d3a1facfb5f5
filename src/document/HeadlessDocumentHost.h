// The document's host while no window exists: it keeps the application's sheet data and does
// the data half of the shell's requests; everything that needs a window or a printer is absent.
// Tools that read and write designs without the user interface (and the tests) use it.
#pragma once

#include "document/DocumentHost.h"

class HeadlessDocumentHost : public IDocumentHost {
public:
    // Installs itself as the document host for its lifetime.
    HeadlessDocumentHost();
    ~HeadlessDocumentHost() override;
    HeadlessDocumentHost(const HeadlessDocumentHost&) = delete;
    HeadlessDocumentHost& operator=(const HeadlessDocumentHost&) = delete;

    DocumentAppData& AppData() override { return data; }
    bool HasMainWindow() override { return false; }
    bool GetFrameFigureDefaults(FigureDefaults&) override { return false; }
    void InsertSheet(int index, const CString& name) override;
    void RemoveSheetTabs() override {}
    bool HasBlockEditorView() override { return false; }
    bool HasSheetView() override { return false; }
    int GetSheetViewLabelIndex() override { return 0; }
    void ClearEditorSelection() override {}
    void EndEditorTyping() override {}
    void SetEditorPage(CVxPartsList*, PageHandOver) override {}
    void SetSheetViewPage(CVxPartsList*) override {}
    CVxEventDefine* GetEditorEnvironment() override { return nullptr; }
    void BeginWait(const CString&) override {}
    void EndWait() override {}
    void SelectDocumentPrinter() override {}
    void UpdatePrinterMetrics(int) override {}

    DocumentAppData data;

private:
    IDocumentHost* m_previous;
};
